// Truevision TGA files.
// Decodes: types 1 and 9 (colour-mapped, 8-bit indices, map entries of 15, 16, 24 or 32 bits),
// 2 and 10 (true colour of 15, 16, 24 or 32 bits), 3 and 11 (grey through a ramp), either row order.
// 15- and 16-bit values widen to 8-bit channels. A map carried by a file of another type is skipped.
// Refuses, saying why: type 0 and unknown types, other pixel depths, maps of other entry sizes, an uncompressed
// payload cut off by the end of the file, sizes beyond the image limits.
#include "texture/TgaLoader.h"

#include "texture/DataBuffer.h"
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

#pragma pack(push, 1)
struct TgaHeader {
    uint8_t idLength;
    uint8_t colourMapType;
    uint8_t imageType;
    uint16_t firstEntry;
    uint16_t mapLength;
    uint8_t entrySize;
    uint16_t xOrigin;
    uint16_t yOrigin;
    uint16_t width;
    uint16_t height;
    uint8_t pixelDepth;
    uint8_t descriptor;
};
#pragma pack(pop)
static_assert(sizeof(TgaHeader) == 18, "TGA header");

constexpr uint8_t kTopFirst = 0x20;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;  // bytes 0, 0, 0, 255

uint32_t pixelOf(int red, int green, int blue, int alpha) {
    uint8_t bytes[4] = {uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha)};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

// 5-bit channel to 8 bits, rounded.
int widen5(int value) { return (value * 255 + 15) / 31; }

bool isColourMapped(int type) { return type == 1 || type == 9; }

bool validEntrySize(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

int bytesFor(int bits) { return (bits + 7) / 8; }

// Reads one value of the given depth (15/16: little-endian x-RRRRR-GGGGG-BBBBB; 24: B, G, R;
// 32: B, G, R, A) as a 32-bit pixel; false when a byte is missing.
bool readColour(DataBuffer& buffer, int bits, uint32_t& pixel) {
    int b[4] = {0, 0, 0, 255};
    for (int i = 0; i < bytesFor(bits); ++i)
        if ((b[i] = buffer.readByte()) < 0) return false;
    if (bits == 15 || bits == 16) {
        int value = b[0] | b[1] << 8;
        pixel = pixelOf(widen5(value >> 10 & 31), widen5(value >> 5 & 31), widen5(value & 31), 255);
    } else {
        pixel = pixelOf(b[2], b[1], b[0], b[3]);
    }
    return true;
}

struct TgaDecode {
    DataBuffer& buffer;
    Texture& image;
    int depth;
    bool topFirst;
    uint32_t palette[256];
    std::vector<uint32_t> row;

    bool readPixel(uint32_t& pixel) {
        if (depth != 8) return readColour(buffer, depth, pixel);
        int index = buffer.readByte();
        if (index < 0) return false;
        pixel = palette[index];
        return true;
    }
    void storeRow(int fileRow) {
        image.setRow(topFirst ? image.height - 1 - fileRow : fileRow, row.data());
        std::fill(row.begin(), row.end(), 0u);
    }
};

bool decodeUncompressed(TgaDecode& d) {
    for (int k = 0; k < d.image.height; ++k) {
        for (int x = 0; x < d.image.width; ++x)
            if (!d.readPixel(d.row[x])) return false;
        d.storeRow(k);
    }
    return true;
}

// Packets run on across row ends; the decode ends as soon as the last row is stored.
bool decodeRunLength(TgaDecode& d) {
    int x = 0;
    int k = 0;
    for (;;) {
        int header = d.buffer.readByte();
        if (header < 0) return false;
        int count = (header & 0x7F) + 1;
        bool run = header & 0x80;
        uint32_t pixel = 0;
        if (run && !d.readPixel(pixel)) return false;
        for (int i = 0; i < count; ++i) {
            if (!run && !d.readPixel(pixel)) return false;
            d.row[x] = pixel;
            if (++x == d.image.width) {
                d.storeRow(k);
                x = 0;
                if (++k == d.image.height) return true;
            }
        }
    }
}

Texture* refuse(DataBuffer& buffer, std::string reason) {
    buffer.refuse(std::move(reason));
    return nullptr;
}

}  // namespace

Texture* TgaLoader::load(DataBuffer& buffer) {
    // Offsets in the file count from where the loader starts reading.
    const int32_t start = buffer.position;
    const int64_t size = buffer.remaining();
    if (size < static_cast<int64_t>(sizeof(TgaHeader)))
        return refuse(buffer, truncatedRefusal("the header needs", sizeof(TgaHeader), size));
    TgaHeader header;
    std::memcpy(&header, buffer.data + start, sizeof header);
    const int type = header.imageType;
    const int depth = header.pixelDepth;
    // The format has no signature: an unknown type is what tells another kind of file.
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return refuse(buffer, "TGA image type " + std::to_string(type));
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        return refuse(buffer, "TGA pixels of " + std::to_string(depth) + " bits");
    const bool mapped = isColourMapped(type);
    const bool carriesMap = mapped || header.colourMapType == 1;
    if (carriesMap && !validEntrySize(header.entrySize))
        return refuse(buffer, "TGA colour-map entries of " + std::to_string(header.entrySize) + " bits");

    const bool mapUsed = mapped && depth == 8;
    const int components = depth == 32 || (mapUsed && header.entrySize == 32) ? 4 : 3;
    if (imageBytesWithinLimits(header.width, header.height, 1, components) == 0)
        return refuse(buffer, imageLimitRefusal(header.width, header.height, 1, components));
    const int64_t mapStart = static_cast<int64_t>(sizeof header) + header.idLength;
    const int64_t mapBytes = carriesMap ? int64_t(header.mapLength) * bytesFor(header.entrySize) : 0;
    if (mapStart + mapBytes > size) {
        const int64_t left = size > mapStart ? size - mapStart : 0;
        return refuse(buffer, truncatedRefusal("the colour map needs", mapBytes, left));
    }
    if (type < 9) {
        int64_t payload = int64_t(header.width) * header.height * bytesFor(depth);
        if (mapStart + mapBytes + payload > size)
            return refuse(buffer, truncatedRefusal("the pixels need", payload, size - mapStart - mapBytes));
    }

    std::unique_ptr<Texture> image(new Texture(header.width, header.height, components));
    if (!image->pixels) return refuse(buffer, "memory ran out");
    TgaDecode decode{buffer, *image, depth, (header.descriptor & kTopFirst) != 0, {}, {}};
    decode.row.assign(header.width, 0u);
    buffer.seek(static_cast<int32_t>(start + mapStart));
    if (mapUsed) {
        // Indices past the stored map give black; only the first 256 entries can be addressed.
        std::fill(std::begin(decode.palette), std::end(decode.palette), kOpaqueBlack);
        int stored = header.mapLength < 256 ? header.mapLength : 256;
        for (int i = 0; i < stored; ++i)
            if (!readColour(buffer, header.entrySize, decode.palette[i]))
                return refuse(buffer, truncatedRefusal("the colour map needs", mapBytes, 0));
    } else if (depth == 8) {
        for (int i = 0; i < 256; ++i) decode.palette[i] = pixelOf(i, i, i, i);
    }
    buffer.seek(static_cast<int32_t>(start + mapStart + mapBytes));

    if (type < 9) {
        if (!decodeUncompressed(decode)) return refuse(buffer, "truncated pixel data");
    } else if (!decodeRunLength(decode)) {
        return refuse(buffer, "truncated run-length data");
    }
    return image.release();
}
