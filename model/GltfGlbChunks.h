#pragma once
#include <cstdint>
#include <string>

// The JSON chunk's text begins after the 12-byte header and its own 8-byte chunk header.
constexpr int kGlbJsonOffset = 20;

// Where a GLB file's two chunks lie, from its 12-byte header and the chunk headers.
struct GlbChunks {
    uint32_t jsonLength = 0;
    uint32_t binLength = 0;  // 0 when the file has no BIN chunk
};

// Checks a GLB's header and chunk lengths against the bytes there are, before any parser sees them:
// magic, version 2, a total length within the file, a JSON chunk first, then an optional BIN chunk
// that ends within the total. False with the reason otherwise.
bool readGlbChunks(const uint8_t* bytes, int32_t length, GlbChunks& chunks, std::string& reason);
