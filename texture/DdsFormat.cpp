/*
 * Reads a DDS header and turns uncompressed file rows into tight red, green, blue, alpha bytes.
 * Callers run readDdsHeader first, which leaves the buffer at the pixels, then choose a layout,
 * check the size limits and pass the same header and layout to decodeDdsRows. The bytes per file
 * pixel set the row length and the component count sets the step through the output, so a new
 * layout needs both of those switches and the decoding switch to agree. Progress through the file
 * lives in the buffer's position.
 */
#include "texture/DdsFormat.h"

#include "texture/DataBuffer.h"
#include "texture/ImageLimits.h"

#include <cstring>
#include <vector>

namespace {

int filePixelBytes(DdsLayout layout) {
    switch (layout) {
        case DdsLayout::Bgra32:
        case DdsLayout::Bgrx32: return 4;
        case DdsLayout::Bgr24: return 3;
        case DdsLayout::Masked16:
        case DdsLayout::Masked16Alpha: return 2;
        default: return 1;
    }
}

// One mask's field: value = ((pixel & mask) >> shift) * 255 / (2^width - 1).
struct MaskField {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t maximum = 1;

    explicit MaskField(uint32_t fieldMask) : mask(fieldMask) {
        // A zero mask has no lowest set bit to search for; shift 0 and maximum 1 then make scale
        // give 0.
        if (!mask) return;
        while (!(mask >> shift & 1)) ++shift;
        int width = 0;
        while (shift + width < 32 && (mask >> (shift + width) & 1)) ++width;
        // Shifted in 64 bits because a full mask has width 32. Mask 0x07E0 gives shift 5, width 6,
        // maximum 63.
        maximum = (uint64_t(1) << width) - 1;
    }
    uint8_t scale(uint32_t pixel) const {
        // With mask 0x07E0 a field of 32 becomes 32 * 255 / 63 = 129, and 63 becomes 255.
        uint64_t value = uint64_t((pixel & mask) >> shift) * 255 / maximum;
        // Width stops at the first gap in a mask, so a split mask can exceed maximum: 0x5 has
        // maximum 1, and a field of 5 gives 1275, cut to 255.
        return static_cast<uint8_t>(value > 255 ? 255 : value);
    }
};

}  // namespace

int ddsComponents(DdsLayout layout) {
    switch (layout) {
        case DdsLayout::None: return 0;
        case DdsLayout::Alpha8: return 1;
        case DdsLayout::Bgra32:
        case DdsLayout::Masked16Alpha: return 4;
        default: return 3;
    }
}

DdsLayout ddsEightBitLayout(const DdsHeader& header, bool alphaFirst) {
    if (header.pixelFlags & kDdsLuminance) return DdsLayout::Grey8;
    // Matters when several masks are 0xFF: with alpha and red both set, alphaFirst gives Alpha8,
    // otherwise Red8.
    if (alphaFirst && header.alphaMask == 0xFF) return DdsLayout::Alpha8;
    if (header.redMask == 0xFF) return DdsLayout::Red8;
    if (header.greenMask == 0xFF) return DdsLayout::Green8;
    if (header.blueMask == 0xFF) return DdsLayout::Blue8;
    if (header.alphaMask == 0xFF) return DdsLayout::Alpha8;
    return DdsLayout::None;
}

bool readDdsHeader(DataBuffer& buffer, DdsHeader& header) {
    const int32_t left = buffer.remaining();
    if (left < 4 || std::memcmp(buffer.data + buffer.position, "DDS ", 4) != 0) {
        buffer.refuse("not a DDS file");
        return false;
    }
    // Tested after the magic, so a short file of another kind is called not a DDS file, while a
    // DDS file of 100 bytes is reported as truncated.
    if (left < static_cast<int32_t>(sizeof header)) {
        buffer.refuse(truncatedRefusal("the header needs", sizeof header, left));
        return false;
    }
    buffer.read(&header, sizeof header);
    return true;
}

int64_t ddsRowBytes(const DdsHeader& header, DdsLayout layout) {
    const int64_t tight = int64_t(header.width) * filePixelBytes(layout);
    if ((header.flags & kDdsPitchFlag) && header.pitchOrLinearSize == tight) return tight;
    // A pitch other than the tight width is ignored: 5 pixels of Bgr24 are 15 bytes, read as 15
    // when the pitch says so and as 16 otherwise.
    return (tight + 3) / 4 * 4;
}

void decodeDdsRows(DataBuffer& buffer, const DdsHeader& header, DdsLayout layout, int64_t rows, uint8_t* out) {
    const int64_t width = header.width;
    const int fileBytes = filePixelBytes(layout);
    const int components = ddsComponents(layout);
    const MaskField red(header.redMask), green(header.greenMask), blue(header.blueMask), alpha(header.alphaMask);
    std::vector<uint8_t> row(static_cast<size_t>(ddsRowBytes(header, layout)));
    for (int64_t k = 0; k < rows; ++k) {
        // Bytes of a row the file holds only in part decode as 0.
        std::fill(row.begin(), row.end(), 0);
        // Reads the padding along with the pixels, which keeps the position at the start of the
        // next row.
        if (buffer.read(row.data(), static_cast<int32_t>(row.size())) <= 0) return;
        for (int64_t x = 0; x < width; ++x, out += components) {
            const uint8_t* p = row.data() + x * fileBytes;
            // The low byte comes first: bytes 00 F8 make 0xF800, the form the masks apply to.
            uint32_t value = p[0] | uint32_t(fileBytes > 1 ? p[1] : 0) << 8;
            switch (layout) {
                case DdsLayout::Bgra32: out[3] = p[3]; [[fallthrough]];
                case DdsLayout::Bgrx32:
                case DdsLayout::Bgr24:
                    out[0] = p[2];
                    out[1] = p[1];
                    out[2] = p[0];
                    break;
                case DdsLayout::Red8: out[0] = p[0], out[1] = 0, out[2] = 0; break;
                case DdsLayout::Green8: out[0] = 0, out[1] = p[0], out[2] = 0; break;
                case DdsLayout::Blue8: out[0] = 0, out[1] = 0, out[2] = p[0]; break;
                case DdsLayout::Grey8: out[0] = out[1] = out[2] = p[0]; break;
                case DdsLayout::Alpha8: out[0] = p[0]; break;
                case DdsLayout::Masked16Alpha: out[3] = alpha.scale(value); [[fallthrough]];
                case DdsLayout::Masked16:
                    out[0] = red.scale(value);
                    out[1] = green.scale(value);
                    out[2] = blue.scale(value);
                    break;
                case DdsLayout::None: break;
            }
        }
    }
}
