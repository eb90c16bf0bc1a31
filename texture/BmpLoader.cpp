// Windows bitmaps with information headers of 40, 52, 56, 108 or 124 bytes, read alike: the fields
// past the first 40 bytes are colour masks and colour-space data, and the pixels start where the file
// header says.
// Decodes: uncompressed 1, 2, 4, 8 (palette), 16 (5-5-5), 24 and 32 bits; bit fields (compression 3)
// at 16 and 32 bits, each channel widened from its mask to 8 bits, with alpha when its mask is set;
// run-length 8-bit (compression 1) and 4-bit (compression 2); top-down files (negative height) into
// the same bottom-first rows.
// Refuses, saying why: other header sizes (OS/2), other compressions (JPEG, PNG inside), masks that
// are not contiguous, run-length files above 8 bits, a palette or an uncompressed payload cut off by
// the end of the file, sizes beyond the image limits.
#include "texture/BmpLoader.h"

#include "texture/DataBuffer.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

#pragma pack(push, 1)
struct BmpHeader {
    uint16_t type;
    uint32_t fileSize;
    uint32_t reserved;
    uint32_t pixelOffset;
    uint32_t headerSize;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitsPerPixel;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xResolution;
    int32_t yResolution;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
};
#pragma pack(pop)
static_assert(sizeof(BmpHeader) == 54, "file header and information header");

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr int64_t kFileHeaderBytes = 14;

// Bytes red, green, blue, alpha in memory order.
uint32_t pixelOf(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    uint8_t bytes[4] = {red, green, blue, alpha};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

bool acceptedHeaderSize(uint32_t size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

bool contiguous(uint32_t mask) {
    if (mask == 0) return true;
    while (!(mask & 1)) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// One channel of a bit-field pixel, widened to 8 bits by repeating its bits (31 of 5 bits gives 255,
// 16 gives 132); fields wider than 8 bits keep their top 8.
struct ChannelMask {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    explicit ChannelMask(uint32_t fieldMask) : mask(fieldMask) {
        if (!mask) return;
        while (!(mask >> shift & 1)) ++shift;
        while (shift + width < 32 && (mask >> (shift + width) & 1)) ++width;
    }
    uint8_t widen(uint32_t pixel) const {
        if (width == 0) return 0;
        uint32_t field = (pixel & mask) >> shift;
        if (width >= 8) return static_cast<uint8_t>(field >> (width - 8));
        uint32_t repeated = 0;
        int bits = 0;
        for (; bits < 8; bits += width) repeated = repeated << width | field;
        return static_cast<uint8_t>(repeated >> (bits - 8));
    }
};

// Red, green, blue and alpha of 16- and 32-bit pixels; without an alpha mask, alpha is 255.
struct PixelMasks {
    ChannelMask red, green, blue, alpha;

    uint32_t pixelOf(uint32_t value) const {
        return ::pixelOf(red.widen(value), green.widen(value), blue.widen(value),
                         alpha.width ? alpha.widen(value) : 255);
    }
};

// The decoder's state: the palette (unread entries 0), the row being built and where it goes.
struct BmpDecode {
    DataBuffer& buffer;
    Texture& image;
    bool topDown;
    PixelMasks masks;  // 16-bit pixels and bit fields
    bool bitFields;
    uint32_t palette[256] = {};
    std::vector<uint32_t> row;

    void clearRow() { std::fill(row.begin(), row.end(), 0u); }
    // File row k is image row k, or height - 1 - k for a top-down file.
    void storeRow(int64_t fileRow) {
        if (fileRow < 0 || fileRow >= image.height) return;
        int imageRow = static_cast<int>(topDown ? image.height - 1 - fileRow : fileRow);
        image.setRow(imageRow, row.data());
    }
    void put(int64_t x, uint32_t pixel) {
        if (x >= 0 && x < image.width) row[static_cast<size_t>(x)] = pixel;
    }
};

int64_t paddedRowBytes(int64_t width, int bits) { return ((width * bits + 7) / 8 + 3) / 4 * 4; }

bool decodeUncompressed(BmpDecode& d, int bits) {
    const int64_t rowBytes = paddedRowBytes(d.image.width, bits);
    std::vector<uint8_t> bytes(static_cast<size_t>(rowBytes));
    for (int64_t k = 0; k < d.image.height; ++k) {
        if (d.buffer.read(bytes.data(), static_cast<int32_t>(rowBytes)) != rowBytes) return false;
        d.clearRow();
        for (int x = 0; x < d.image.width; ++x) {
            const uint8_t* p = bytes.data();
            switch (bits) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    // Indices are packed most significant first.
                    int64_t bit = static_cast<int64_t>(x) * bits;
                    int index = (p[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                    d.row[x] = d.palette[index];
                    break;
                }
                case 16: d.row[x] = d.masks.pixelOf(p[2 * x] | p[2 * x + 1] << 8); break;
                case 24: d.row[x] = pixelOf(p[3 * x + 2], p[3 * x + 1], p[3 * x], 255); break;
                default:
                    if (d.bitFields) {
                        uint32_t value;
                        std::memcpy(&value, p + 4 * x, 4);
                        d.row[x] = d.masks.pixelOf(value);
                    } else {
                        d.row[x] = pixelOf(p[4 * x + 2], p[4 * x + 1], p[4 * x], p[4 * x + 3]);
                    }
                    break;
            }
        }
        d.storeRow(k);
    }
    return true;
}

// Compression 1 takes a palette index per pixel, compression 2 a nibble, high first.
bool decodeRunLength(BmpDecode& d, bool fourBit) {
    int64_t x = 0;
    int64_t r = 0;
    d.clearRow();
    for (;;) {
        int count = d.buffer.readByte();
        int second = d.buffer.readByte();
        if (count < 0 || second < 0) return false;
        if (count > 0) {
            uint32_t first = d.palette[fourBit ? second >> 4 : second];
            uint32_t other = d.palette[fourBit ? second & 0x0F : second];
            for (int i = 0; i < count; ++i) d.put(x + i, i % 2 ? other : first);
            x += count;
        } else if (second == 0) {
            d.storeRow(r);
            d.clearRow();
            x = 0;
            ++r;
        } else if (second == 1) {
            return true;
        } else if (second == 2) {
            int dx = d.buffer.readByte();
            int dy = d.buffer.readByte();
            if (dx < 0 || dy < 0) return false;
            if (dy != 0) {
                d.storeRow(r);
                d.clearRow();
                r += dy;
            }
            x += dx;
        } else {
            int n = second;
            int byteCount = fourBit ? (n + 1) / 2 : n;
            for (int i = 0; i < byteCount; ++i) {
                int value = d.buffer.readByte();
                if (value < 0) return false;
                if (fourBit) {
                    d.put(x + 2 * i, d.palette[value >> 4]);
                    if (2 * i + 1 < n) d.put(x + 2 * i + 1, d.palette[value & 0x0F]);
                } else {
                    d.put(x + i, d.palette[value]);
                }
            }
            // Absolute runs end on a 16-bit boundary.
            if (byteCount % 2 && d.buffer.readByte() < 0) return false;
            x += n;
        }
    }
}

std::string compressionRefusal(uint32_t compression) {
    std::string text = "BMP compression " + std::to_string(compression);
    if (compression == 4) return text + " (JPEG)";
    if (compression == 5) return text + " (PNG)";
    return text;
}

Texture* refuse(DataBuffer& buffer, std::string reason) {
    buffer.refuse(std::move(reason));
    return nullptr;
}

}  // namespace

Texture* BmpLoader::load(DataBuffer& buffer) {
    // Offsets in the file count from where the loader starts reading.
    const int32_t start = buffer.position;
    const int64_t size = buffer.remaining();
    const uint8_t* file = buffer.data + start;
    if (size < 2 || file[0] != 'B' || file[1] != 'M') return refuse(buffer, "not a BMP file");
    if (size < kFileHeaderBytes + 4) return refuse(buffer, truncatedRefusal("the headers need", 54, size));
    uint32_t headerSize;
    std::memcpy(&headerSize, file + kFileHeaderBytes, 4);
    if (!acceptedHeaderSize(headerSize))
        return refuse(buffer, "BMP info header of " + std::to_string(headerSize) + " bytes");
    const int64_t headersEnd = kFileHeaderBytes + headerSize;
    if (size < headersEnd) return refuse(buffer, truncatedRefusal("the headers need", headersEnd, size));
    BmpHeader header;
    std::memcpy(&header, file, sizeof header);
    const int bits = header.bitsPerPixel;
    const uint32_t compression = header.compression;
    if (header.planes != 1) return refuse(buffer, "BMP of " + std::to_string(header.planes) + " planes");
    // Before the bit count: JPEG and PNG inside give 0 bits per pixel.
    if (compression > kBitFields) return refuse(buffer, compressionRefusal(compression));
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return refuse(buffer, "BMP of " + std::to_string(bits) + " bits per pixel");
    if ((compression == kRle8 || compression == kRle4) && bits > 8)
        return refuse(buffer, compressionRefusal(compression) + " at " + std::to_string(bits) + " bits per pixel");
    if (compression == kBitFields && bits != 16 && bits != 32)
        return refuse(buffer, compressionRefusal(compression) + " at " + std::to_string(bits) + " bits per pixel");

    // Bit-field masks: in the header from 52 bytes on (alpha from 56), else three after it.
    uint32_t masks[4] = {0x7C00, 0x03E0, 0x001F, 0};  // 16-bit pixels without bit fields
    int64_t paletteStart = headersEnd;
    if (compression == kBitFields) {
        const int64_t maskStart = headerSize >= 52 ? int64_t(sizeof header) : headersEnd;
        const int64_t maskCount = headerSize >= 56 ? 4 : 3;
        if (size < maskStart + 4 * maskCount)
            return refuse(buffer, truncatedRefusal("the bit-field masks need", maskStart + 4 * maskCount, size));
        std::memcpy(masks, file + maskStart, static_cast<size_t>(4 * maskCount));
        if (headerSize == 40) paletteStart += 12;
        for (uint32_t mask : masks)
            if (!contiguous(mask)) {
                char text[64];
                std::snprintf(text, sizeof text, "BMP bit-field mask 0x%X is not contiguous", mask);
                return refuse(buffer, text);
            }
    }

    const bool topDown = header.height < 0;
    const int64_t height = topDown ? -static_cast<int64_t>(header.height) : header.height;
    const bool alphaMask = compression == kBitFields && masks[3] != 0;
    const int components = (bits == 32 && compression != kBitFields) || alphaMask ? 4 : 3;
    if (imageBytesWithinLimits(header.width, height, 1, components) == 0)
        return refuse(buffer, imageLimitRefusal(header.width, height, 1, components));

    // The 40-byte header's palette always has 2^bits entries, as designed; the later headers' palettes
    // hold the colours-used count when it is smaller (entries past it stay 0).
    int64_t paletteEntries = bits <= 8 ? int64_t(1) << bits : 0;
    if (headerSize > 40 && header.coloursUsed > 0 && header.coloursUsed < paletteEntries)
        paletteEntries = header.coloursUsed;
    if (paletteStart + 4 * paletteEntries > size)
        return refuse(buffer, truncatedRefusal("the palette needs", 4 * paletteEntries, size - paletteStart));
    if (compression == kUncompressed || compression == kBitFields) {
        const int64_t payload = paddedRowBytes(header.width, bits) * height;
        const int64_t left = header.pixelOffset > size ? 0 : size - header.pixelOffset;
        if (payload > left) return refuse(buffer, truncatedRefusal("the pixels need", payload, left));
    }

    std::unique_ptr<Texture> image(new Texture(header.width, static_cast<int>(height), components));
    if (!image->pixels) return refuse(buffer, "memory ran out");
    BmpDecode decode{buffer,
                     *image,
                     topDown,
                     {ChannelMask(masks[0]), ChannelMask(masks[1]), ChannelMask(masks[2]), ChannelMask(masks[3])},
                     compression == kBitFields,
                     {},
                     {}};
    for (int64_t i = 0; i < paletteEntries; ++i) {
        const uint8_t* entry = file + paletteStart + 4 * i;
        decode.palette[i] = pixelOf(entry[2], entry[1], entry[0], 255);
    }
    decode.row.assign(static_cast<size_t>(header.width), 0u);
    buffer.seek(header.pixelOffset > size ? buffer.length : static_cast<int32_t>(start + header.pixelOffset));

    if (compression == kRle8 || compression == kRle4) {
        if (!decodeRunLength(decode, compression == kRle4))
            return refuse(buffer, "truncated run-length data (no end of bitmap)");
    } else if (!decodeUncompressed(decode, bits)) {
        return refuse(buffer, "truncated pixel rows");
    }
    return image.release();
}
