/*
 * Steps through the nested chunks of a 3DS file by their lengths. readChunkHeader turns a length
 * into an end offset, and findChunk and walkSubChunks seek from end to end, so a chunk's content
 * need not be understood to be passed.
 */
#include "model/ThreeDsChunk.h"

#include "texture/DataBuffer.h"

#include <algorithm>

ChunkInfo readChunkHeader(DataBuffer& buffer) {
    ChunkInfo chunk;
    chunk.id = static_cast<uint16_t>(buffer.readShort());
    int32_t length = buffer.readLong();
    chunk.start = buffer.position;
    // The length counts the 6 header bytes: a chunk at offset 100 of length 20 has start 106 and
    // end 120. The 64-bit sum cannot overflow.
    chunk.end = int64_t{chunk.start} + length - 6;
    return chunk;
}

void seekTo(DataBuffer& buffer, int64_t offset) {
    buffer.seek(static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX)));
}

bool liesWithin(const ChunkInfo& chunk, const ChunkInfo& parent) {
    return chunk.end >= chunk.start && chunk.end <= parent.end;
}

bool findChunk(DataBuffer& buffer, uint16_t wanted, const ChunkInfo& parent, ChunkInfo& found) {
    if (buffer.position >= parent.end) return false;
    ChunkInfo chunk = readChunkHeader(buffer);
    while (chunk.end >= chunk.start) {
        if (chunk.id == wanted) {
            found = chunk;
            return true;
        }
        // Tested after the id, so a wanted chunk is returned even if it ends beyond parent.
        if (chunk.end > parent.end) return false;
        seekTo(buffer, chunk.end);
        if (chunk.end >= parent.end) return false;
        chunk = readChunkHeader(buffer);
    }
    return false;
}

void walkSubChunks(DataBuffer& buffer, const ChunkInfo& parent, WalkEnd walkEnd,
                   const std::function<void(const ChunkInfo&)>& handle) {
    buffer.seek(parent.start);
    ChunkInfo chunk = readChunkHeader(buffer);
    while (liesWithin(chunk, parent)) {
        handle(chunk);
        seekTo(buffer, chunk.end);
        if (walkEnd == WalkEnd::reachesParent && chunk.end >= parent.end) return;
        chunk = readChunkHeader(buffer);
    }
}
