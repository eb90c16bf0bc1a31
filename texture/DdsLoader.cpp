// DirectDraw Surface files, 2D (a volume yields its first slice).
// Decodes: DXT1, DXT3 and DXT5 blocks with the file's mip levels as a CompressedTexture;
// uncompressed 32-bit with or without alpha, 24-bit, 16-bit through the masks (with alpha when the
// file says so), 8-bit single channel, alpha or luminance.
// Uncompressed rows are tight when the pitch flag says so, else padded to 4 bytes.
// Refuses, saying why: other FourCCs, other bit counts, sizes beyond the image limits.
#include "texture/DdsLoader.h"

#include "texture/DataBuffer.h"
#include "texture/DdsFormat.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

Texture* refuse(DataBuffer& buffer, std::string reason) {
    buffer.refuse(std::move(reason));
    return nullptr;
}

// The FourCC as text when it is printable, else in hexadecimal.
std::string fourCCText(const char (&code)[4]) {
    bool printable = true;
    for (char c : code) printable = printable && c >= 0x20 && c < 0x7F;
    if (printable) return "'" + std::string(code, 4) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X%02X%02X%02X", static_cast<uint8_t>(code[0]), static_cast<uint8_t>(code[1]),
                  static_cast<uint8_t>(code[2]), static_cast<uint8_t>(code[3]));
    return text;
}

// Levels past 1 x 1 are not images GL takes; a larger count is cut to the full chain.
int fullChainLevels(uint32_t width, uint32_t height) {
    uint32_t side = width > height ? width : height;
    int levels = 1;
    while (side > 1) {
        side /= 2;
        ++levels;
    }
    return levels;
}

Texture* decodeCompressed(DataBuffer& buffer, const DdsHeader& header, int components) {
    int format;
    if (std::memcmp(header.fourCC, "DXT1", 4) == 0)
        format = components == 4 ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    else if (std::memcmp(header.fourCC, "DXT3", 4) == 0)
        format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    else if (std::memcmp(header.fourCC, "DXT5", 4) == 0)
        format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    else
        return refuse(buffer, "DDS compression " + fourCCText(header.fourCC));
    if (imageBytesWithinLimits(header.width, header.height, 1, 1) == 0)
        return refuse(buffer, imageLimitRefusal(header.width, header.height, 1, 1));

    const int chain = fullChainLevels(header.width, header.height);
    const int levels = header.mipMapCount < 1 ? 1 : static_cast<int>(std::min<uint32_t>(header.mipMapCount, chain));
    size_t bytes = 0;
    int w = static_cast<int>(header.width);
    int h = static_cast<int>(header.height);
    for (int level = 0; level < levels; ++level) {
        bytes += compressedLevelSize(format, w, h);
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (bytes > kMaxImageBytes)
        return refuse(buffer, "needs " + std::to_string((bytes + (size_t(1) << 20) - 1) >> 20) +
                                  " MiB decoded (up to 256 MiB)");

    bool dxt1 = format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    std::unique_ptr<Texture> image(new CompressedTexture(
        static_cast<int>(header.width), static_cast<int>(header.height), dxt1 ? 3 : 4, format, levels, bytes));
    if (!image->pixels) return refuse(buffer, "memory ran out");
    // Blocks a short file does not hold stay 0.
    buffer.read(image->pixels, static_cast<int32_t>(bytes));
    return image.release();
}

Texture* decodePlain(DataBuffer& buffer, const DdsHeader& header, DdsLayout layout) {
    const int components = ddsComponents(layout);
    if (imageBytesWithinLimits(header.width, header.height, 1, components) == 0)
        return refuse(buffer, imageLimitRefusal(header.width, header.height, 1, components));
    std::unique_ptr<Texture> image(
        new Texture(static_cast<int>(header.width), static_cast<int>(header.height), components));
    if (!image->pixels) return refuse(buffer, "memory ran out");
    decodeDdsRows(buffer, header, layout, header.height, image->pixels);
    return image.release();
}

}  // namespace

Texture* DdsLoader::load(DataBuffer& buffer) {
    DdsHeader header;
    if (!readDdsHeader(buffer, header)) return nullptr;
    const uint32_t bits = header.bitsPerPixel;
    int components = 0;
    DdsLayout layout = DdsLayout::None;
    if (header.pixelFlags & kDdsAlphaPixels) {
        components = 4;
        layout = bits == 16 ? DdsLayout::Masked16Alpha : DdsLayout::Bgra32;
    } else if (bits == 24) {
        components = 3;
        layout = DdsLayout::Bgr24;
    } else if (bits == 8) {
        DdsLayout single = ddsEightBitLayout(header, false);
        if (single != DdsLayout::None) return decodePlain(buffer, header, single);
        components = 1;
        layout = DdsLayout::Grey8;
    } else if (bits == 16) {
        return decodePlain(buffer, header, DdsLayout::Masked16);
    } else if (bits == 32) {
        layout = DdsLayout::Bgrx32;
    }
    if (header.pixelFlags & kDdsFourCC) return decodeCompressed(buffer, header, components);
    if (layout == DdsLayout::None) return refuse(buffer, "DDS of " + std::to_string(bits) + " bits per pixel");
    return decodePlain(buffer, header, layout);
}
