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
    std::string file = "BM";
    putLittle(file, 54 + static_cast<uint32_t>(fields.palette.size() + fields.pixels.size()), 4);
    putLittle(file, 0, 4);
    putLittle(file, 54 + static_cast<uint32_t>(fields.palette.size()), 4);
    putLittle(file, fields.headerSize, 4);
    putLittle(file, static_cast<uint32_t>(fields.width), 4);
    putLittle(file, static_cast<uint32_t>(fields.height), 4);
    putLittle(file, 1, 2);
    putLittle(file, fields.bits, 2);
    putLittle(file, fields.compression, 4);
    file += std::string(20, '\0');
    return file + fields.palette + fields.pixels;
}

std::string tgaFile(int type, int width, int height, int depth, const std::string& data, int mapLength, int entrySize,
                    int descriptor, int idLength, int mapType) {
    return bytes({idLength, mapType, type, 0, 0, mapLength & 0xFF, mapLength >> 8, entrySize, 0, 0, 0, 0, width & 0xFF,
                  width >> 8, height & 0xFF, height >> 8, depth, descriptor}) +
           data;
}

std::string ddsFile(uint32_t width, uint32_t height, uint32_t pixelFlags, const char* fourCC, uint32_t bits,
                    std::array<uint32_t, 4> masks, const std::string& data, uint32_t mipMapCount, uint32_t flags,
                    uint32_t depth) {
    std::string file = "DDS ";
    for (uint32_t v : {124u, flags, height, width, 0u, depth, mipMapCount}) putLittle(file, v, 4);
    file += std::string(44, '\0');
    putLittle(file, 32, 4);
    putLittle(file, pixelFlags, 4);
    file += std::string(fourCC, 4);
    putLittle(file, bits, 4);
    for (uint32_t mask : masks) putLittle(file, mask, 4);
    file += std::string(20, '\0');
    return file + data;
}

}  // namespace texturetest
