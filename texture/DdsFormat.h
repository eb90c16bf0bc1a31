#pragma once
// The DirectDraw Surface header and the uncompressed pixel layouts, shared by the 2D loader and the
// volume reader.
#include <cstdint>

class DataBuffer;

#pragma pack(push, 1)
struct DdsHeader {
    char magic[4];
    uint32_t headerSize;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    uint32_t pitchOrLinearSize;
    uint32_t depth;
    uint32_t mipMapCount;
    uint32_t reserved[11];
    uint32_t pixelFormatSize;
    uint32_t pixelFlags;
    char fourCC[4];
    uint32_t bitsPerPixel;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
    uint32_t caps[4];
    uint32_t reserved2;
};
#pragma pack(pop)
static_assert(sizeof(DdsHeader) == 128, "magic, header and pixel format");

constexpr uint32_t kDdsPitchFlag = 0x8;
constexpr uint32_t kDdsVolumeFlag = 0x800000;
constexpr uint32_t kDdsAlphaPixels = 0x1;
constexpr uint32_t kDdsFourCC = 0x4;
constexpr uint32_t kDdsLuminance = 0x20000;

// How a file pixel becomes image bytes (red, green, blue, alpha order).
enum class DdsLayout {
    None,           // not decoded
    Bgra32,         // B, G, R, A -> 4 components
    Bgrx32,         // B, G, R, unused -> 3
    Bgr24,          // B, G, R -> 3
    Red8,           // the byte as red, green and blue 0 -> 3
    Green8,         // -> 3
    Blue8,          // -> 3
    Grey8,          // the byte three times -> 3
    Alpha8,         // the byte -> 1
    Masked16,       // red, green, blue through the masks -> 3
    Masked16Alpha,  // red, green, blue, alpha through the masks -> 4
};

int ddsComponents(DdsLayout layout);

// The 8-bit layout for a single-byte file: grey when it says luminance, else the first channel
// (in the given order of preference) whose mask is 0xFF; None when no mask is.
DdsLayout ddsEightBitLayout(const DdsHeader& header, bool alphaFirst);

// Copies the header from the buffer's position and leaves the position on the pixel data; false, with
// the buffer's refusal, for fewer than 128 bytes or no "DDS " magic.
bool readDdsHeader(DataBuffer& buffer, DdsHeader& header);

// Bytes of one file row: tight when the pitch flag is set and the pitch is width x bytes per pixel
// (what most writers do), else padded to 4 bytes.
int64_t ddsRowBytes(const DdsHeader& header, DdsLayout layout);

// Decodes rows of header.width pixels from the buffer's position into tight rows of
// ddsComponents(layout) bytes at out. File rows are ddsRowBytes long; file bytes past the end of the
// data decode as 0, and rows wholly past it leave out as it was.
void decodeDdsRows(DataBuffer& buffer, const DdsHeader& header, DdsLayout layout, int64_t rows, uint8_t* out);
