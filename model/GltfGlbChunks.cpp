/*
 * Walks the headers of a GLB (a 12-byte file header, then a JSON chunk and an optional BIN chunk)
 * and yields the two chunk lengths. Each read is preceded by a check that its bytes are there.
 */
#include "model/GltfGlbChunks.h"

#include <cstring>

namespace {

constexpr uint32_t kHeaderBytes = 12;
constexpr uint32_t kChunkHeaderBytes = 8;
// Read as little-endian, the lowest byte is the first letter: 0x4A is 'J'.
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

uint32_t littleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

bool readGlbChunks(const uint8_t* bytes, int32_t length, GlbChunks& chunks, std::string& reason) {
    // These 20 bytes cover the fixed reads below, up to the chunk type at bytes 16 to 19.
    if (length < static_cast<int32_t>(kHeaderBytes + kChunkHeaderBytes)) {
        reason = "GLB of " + std::to_string(length) + " bytes, shorter than its headers (20 bytes)";
        return false;
    }
    if (std::memcmp(bytes, "glTF", 4) != 0) {
        reason = "GLB without the glTF magic";
        return false;
    }
    const uint32_t version = littleEndian32(bytes + 4);
    if (version != 2) {
        reason = "GLB version " + std::to_string(version) + " (only 2 is read)";
        return false;
    }
    const uint64_t total = littleEndian32(bytes + 8);
    // A total below the file's length is accepted; the later checks then go by total, so bytes
    // after it are ignored.
    if (total > static_cast<uint64_t>(length)) {
        reason = "GLB header says " + std::to_string(total) + " bytes, the file holds " + std::to_string(length);
        return false;
    }
    const uint64_t jsonLength = littleEndian32(bytes + 12);
    if (littleEndian32(bytes + 16) != kJsonChunk) {
        reason = "GLB whose first chunk is not JSON";
        return false;
    }
    // Summed in 64 bits, since a stored length near 4294967295 plus 20 would wrap in 32.
    const uint64_t jsonEnd = kHeaderBytes + kChunkHeaderBytes + jsonLength;
    if (jsonLength == 0 || jsonEnd > total) {
        // The message guards its subtraction because total itself may be below 20.
        reason =
            "GLB JSON chunk of " + std::to_string(jsonLength) + " bytes, " +
            std::to_string(total < kHeaderBytes + kChunkHeaderBytes ? 0 : total - kHeaderBytes - kChunkHeaderBytes) +
            " are there";
        return false;
    }
    chunks.jsonLength = static_cast<uint32_t>(jsonLength);
    chunks.binLength = 0;
    if (jsonEnd == total) return true;
    // With a total of 100 and 76 bytes of JSON, jsonEnd is 96 and the 4 bytes left cannot hold a
    // chunk header.
    if (jsonEnd + kChunkHeaderBytes > total) {
        reason = "GLB with " + std::to_string(total - jsonEnd) + " bytes after its JSON chunk, too few for a chunk";
        return false;
    }
    const uint64_t binLength = littleEndian32(bytes + jsonEnd);
    if (littleEndian32(bytes + jsonEnd + 4) != kBinChunk) {
        reason = "GLB whose second chunk is not BIN";
        return false;
    }
    // Bytes left after the BIN chunk are accepted, as is a BIN chunk of length 0.
    if (jsonEnd + kChunkHeaderBytes + binLength > total) {
        reason = "GLB BIN chunk of " + std::to_string(binLength) + " bytes, " +
                 std::to_string(total - jsonEnd - kChunkHeaderBytes) + " are there";
        return false;
    }
    chunks.binLength = static_cast<uint32_t>(binLength);
    return true;
}
