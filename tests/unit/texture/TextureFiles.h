#pragma once
// Tiny image files built byte by byte, for the cases no tool writes.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace texturetest {

std::string bytes(std::initializer_list<int> values);

struct BmpFields {
    int32_t width;
    int32_t height;
    int bits;
    uint32_t compression;
    std::string palette;  // 4 bytes per entry: blue, green, red, reserved
    std::string pixels;
    uint32_t headerSize = 40;
    std::array<uint32_t, 4> masks = {};  // red, green, blue, alpha: bit fields
    uint16_t planes = 1;
};

// The two headers, the palette and the pixels; the pixel data follows the palette. Headers past 40
// bytes carry the masks (alpha from 56 bytes on), then zeros; a 40-byte header with bit fields
// (compression 3) is followed by the red, green and blue masks.
std::string bmpFile(const BmpFields& fields);

// The 18-byte header, then data: identification, map and pixels as they follow it.
std::string tgaFile(int type, int width, int height, int depth, const std::string& data, int mapLength = 0,
                    int entrySize = 0, int descriptor = 0, int idLength = 0, int mapType = 0);

// The 128 header bytes, then data. Masks: red, green, blue, alpha.
std::string ddsFile(uint32_t width, uint32_t height, uint32_t pixelFlags, const char* fourCC, uint32_t bits,
                    std::array<uint32_t, 4> masks, const std::string& data, uint32_t mipMapCount = 0,
                    uint32_t flags = 0x1007, uint32_t depth = 0, uint32_t pitch = 0);

}  // namespace texturetest
