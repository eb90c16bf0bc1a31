/*
 * Builds BMP, TGA and DDS files in memory as byte strings, multi-byte header fields low byte
 * first. Arguments are not checked against each other, so a header can contradict the data
 * appended after it.
 */
#include "tests/unit/texture/TextureFiles.h"

namespace texturetest {
namespace {

void putLittle(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::string bmpFile(const BmpFields& fields) {
    std::string info;
    putLittle(info, fields.headerSize, 4);
    putLittle(info, static_cast<uint32_t>(fields.width), 4);
    // A negative height keeps its two's complement bits: -2 is written as FE FF FF FF.
    putLittle(info, static_cast<uint32_t>(fields.height), 4);
    putLittle(info, fields.planes, 2);
    putLittle(info, fields.bits, 2);
    putLittle(info, fields.compression, 4);
    info += std::string(20, '\0');
    if (fields.headerSize == 40 && fields.compression == 3) {
        for (int i = 0; i < 3; ++i) putLittle(info, fields.masks[i], 4);
    } else {
        // The size check stops at the header's end: 52 bytes take three masks, 56 take four, 108
        // take four and then 52 zeros.
        for (uint32_t i = 0; i < 4 && info.size() + 4 <= fields.headerSize; ++i) putLittle(info, fields.masks[i], 4);
        if (info.size() < fields.headerSize) info += std::string(fields.headerSize - info.size(), '\0');
    }
    // info already includes masks that follow a 40-byte header, so with bit fields and no palette
    // this is 14 + 52 = 66.
    const uint32_t pixelOffset = 14 + static_cast<uint32_t>(info.size() + fields.palette.size());
    std::string file = "BM";
    putLittle(file, pixelOffset + static_cast<uint32_t>(fields.pixels.size()), 4);
    putLittle(file, 0, 4);
    putLittle(file, pixelOffset, 4);
    return file + info + fields.palette + fields.pixels;
}

std::string tgaFile(int type, int width, int height, int depth, const std::string& data, int mapLength, int entrySize,
                    int descriptor, int idLength, int mapType) {
    return bytes({idLength, mapType, type, 0, 0, mapLength & 0xFF, mapLength >> 8, entrySize, 0, 0, 0, 0, width & 0xFF,
                  width >> 8, height & 0xFF, height >> 8, depth, descriptor}) +
           data;
}

std::string ddsFile(uint32_t width, uint32_t height, uint32_t pixelFlags, const char* fourCC, uint32_t bits,
                    std::array<uint32_t, 4> masks, const std::string& data, uint32_t mipMapCount, uint32_t flags,
                    uint32_t depth, uint32_t pitch) {
    std::string file = "DDS ";
    for (uint32_t v : {124u, flags, height, width, pitch, depth, mipMapCount}) putLittle(file, v, 4);
    // The magic and seven fields fill 32 bytes; these zeros put the pixel format at byte 76.
    file += std::string(44, '\0');
    putLittle(file, 32, 4);
    putLittle(file, pixelFlags, 4);
    // Copies exactly four chars, zeros included, so fourCC must point at four readable bytes.
    file += std::string(fourCC, 4);
    putLittle(file, bits, 4);
    for (uint32_t mask : masks) putLittle(file, mask, 4);
    file += std::string(20, '\0');
    return file + data;
}

}  // namespace texturetest
