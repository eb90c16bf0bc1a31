// Windows bitmaps with the 40-byte information header.
// Decodes: uncompressed 1, 2, 4, 8 (palette), 24 and 32 bits; run-length 8-bit (compression 1) and
// 4-bit (compression 2); top-down files (negative height) into the same bottom-first rows.
// Refuses: other header sizes, bit fields and other compressions, run-length files above 8 bits,
// a palette or an uncompressed payload cut off by the end of the file, sizes beyond the image limits.
#include "texture/BmpLoader.h"

#include "texture/DataBuffer.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <cstring>
#include <memory>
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

constexpr uint16_t kBmpType = 0x4D42;  // "BM"
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;

// Bytes red, green, blue, alpha in memory order.
uint32_t pixelOf(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    uint8_t bytes[4] = {red, green, blue, alpha};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

// The decoder's state: the palette (unread entries 0), the row being built and where it goes.
struct BmpDecode {
    DataBuffer& buffer;
    Texture& image;
    bool topDown;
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
                case 24: d.row[x] = pixelOf(p[3 * x + 2], p[3 * x + 1], p[3 * x], 255); break;
                default: d.row[x] = pixelOf(p[4 * x + 2], p[4 * x + 1], p[4 * x], p[4 * x + 3]); break;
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

}  // namespace

Texture* BmpLoader::load(DataBuffer& buffer) {
    if (buffer.length < static_cast<int32_t>(sizeof(BmpHeader))) return nullptr;
    BmpHeader header;
    std::memcpy(&header, buffer.data, sizeof header);
    const int bits = header.bitsPerPixel;
    if (header.type != kBmpType || header.headerSize != 40 || header.planes != 1) return nullptr;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    if (header.compression != kUncompressed && header.compression != kRle8 && header.compression != kRle4)
        return nullptr;
    if (header.compression != kUncompressed && bits > 8) return nullptr;

    const bool topDown = header.height < 0;
    const int64_t height = topDown ? -static_cast<int64_t>(header.height) : header.height;
    const int components = bits == 32 ? 4 : 3;
    if (imageBytesWithinLimits(header.width, height, 1, components) == 0) return nullptr;

    const int64_t paletteEntries = bits <= 8 ? int64_t(1) << bits : 0;
    if (static_cast<int64_t>(sizeof header) + 4 * paletteEntries > buffer.length) return nullptr;
    if (header.compression == kUncompressed) {
        int64_t payload = paddedRowBytes(header.width, bits) * height;
        if (header.pixelOffset > static_cast<uint32_t>(buffer.length) ||
            payload > buffer.length - static_cast<int64_t>(header.pixelOffset))
            return nullptr;
    }

    std::unique_ptr<Texture> image(new Texture(header.width, static_cast<int>(height), components));
    if (!image->pixels) return nullptr;
    BmpDecode decode{buffer, *image, topDown, {}, {}};
    for (int64_t i = 0; i < paletteEntries; ++i) {
        const uint8_t* entry = buffer.data + sizeof header + 4 * i;
        decode.palette[i] = pixelOf(entry[2], entry[1], entry[0], 255);
    }
    decode.row.assign(static_cast<size_t>(header.width), 0u);
    buffer.seek(header.pixelOffset > static_cast<uint32_t>(buffer.length) ? buffer.length
                                                                          : static_cast<int32_t>(header.pixelOffset));

    bool decoded = header.compression == kUncompressed ? decodeUncompressed(decode, bits)
                                                       : decodeRunLength(decode, header.compression == kRle4);
    return decoded ? image.release() : nullptr;
}
