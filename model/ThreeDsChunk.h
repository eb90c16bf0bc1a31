#pragma once
#include <cstdint>
#include <functional>

class DataBuffer;

// One chunk of a 3DS file: a 2-byte id and a 4-byte length (header included), little-endian, then
// the payload: the chunk's own data, then its sub-chunks.
struct ChunkInfo {
    uint16_t id = 0;
    int32_t start = 0;  // first byte after the header
    int64_t end = 0;    // one past the chunk; below start when the length is under 6 or cut off
};

// The header at the buffer's position. A length that cannot be read counts as -1.
ChunkInfo readChunkHeader(DataBuffer& buffer);

// Moves to a chunk boundary (clamped to the buffer).
void seekTo(DataBuffer& buffer, int64_t offset);

// Searches the chunks from the buffer's position onwards, within parent, for the wanted id; on
// success the position is the found chunk's start. A chunk whose end does not lie beyond its header
// ends the search, so damaged lengths can never lead back to a header already read.
bool findChunk(DataBuffer& buffer, uint16_t wanted, const ChunkInfo& parent, ChunkInfo& found);

enum class WalkEnd {
    lastInside,     // stop at the first header that ends beyond the parent
    reachesParent,  // also stop after handling a chunk that reaches the parent's end
};

// Hands each sub-chunk of parent to handle, from the parent's start, continuing each time from the
// chunk's end, whatever the handler read. Stops at a header that ends beyond parent or inside itself.
void walkSubChunks(DataBuffer& buffer, const ChunkInfo& parent, WalkEnd walkEnd,
                   const std::function<void(const ChunkInfo&)>& handle);

// True when a walk inside parent may handle chunk.
bool liesWithin(const ChunkInfo& chunk, const ChunkInfo& parent);
