// Every refusal of an image loader says its cause: one row per cause, the smallest file that shows it.
#include "tests/support/TestPaths.h"
#include "tests/unit/texture/TextureFiles.h"
#include "texture/DataBuffer.h"
#include "texture/DdsVolumeReader.h"
#include "texture/Texture.h"
#include "texture/TextureLoader.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

namespace {

using texturetest::BmpFields;
using texturetest::bmpFile;
using texturetest::bytes;
using texturetest::ddsFile;
using texturetest::tgaFile;

// "volume" reads with the DDS volume reader; any other kind is a file extension.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters that gtest accepts there.
    const char* name;
    const char* kind;
    // The rows for cut-off headers build a file and shorten it with substr to just below the
    // limit: 53 of 54 bytes for BMP, 17 of 18 for TGA and 127 of 128 for DDS.
    std::string bytes;
    // Compared as a whole, numbers included. For BMP the headers are 14 bytes of file header plus
    // the info header: 14 + 40 = 54, or 14 + 124 = 138. Three bit-field masks of 4 bytes after the
    // short header make 54 + 12 = 66.
    std::string reason;
};

// gtest finds this function through the parameter's type, so it must stay in the same namespace as
// RefusalCase. Without it a failure would show the row as raw bytes.
void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

std::string codecFile(const char* name) {
    return testsupport::readFile(testsupport::dataPath(std::string("codecs/") + name));
}

// Like the two helpers below, it takes the fields by value and returns the changed copy, so a
// table row can list the usual fields in braces and override a single one within the same
// expression.
BmpFields withHeader(BmpFields fields, uint32_t headerSize) {
    fields.headerSize = headerSize;
    return fields;
}

// The BMP format fixes the number of planes at 1, so any other value makes an otherwise complete
// file invalid.
BmpFields withPlanes(BmpFields fields, uint16_t planes) {
    fields.planes = planes;
    return fields;
}

// Masks stand in the order red, green, blue, alpha. A mask must be one unbroken run of bits:
// 0xFF00 is, but 0xF0F has four zero bits between its two groups, which the row BmpMaskWithAGap
// relies on.
BmpFields withMasks(BmpFields fields, std::array<uint32_t, 4> masks) {
    fields.masks = masks;
    return fields;
}

// Complete pixel data for a 1 x 1 BMP: at 24 bits the row has 3 bytes and is padded to 4, at 32
// bits the pixel fills all 4. Rows that use it are thus not refused for missing pixels.
const std::string kOnePixel(4, '\0');

class Refusal : public testing::TestWithParam<RefusalCase> {};

// A refusal has two halves: the reader returns false or null, and it leaves the cause in the
// buffer it read from. Both are checked, so a silent failure does not pass.
TEST_P(Refusal, SaysWhy) {
    const RefusalCase& row = GetParam();
    const std::string kind = row.kind;
    // The length is passed explicitly because the files contain zero bytes, at which a C string
    // would end.
    DataBuffer buffer(("refused." + kind).c_str(), row.bytes.data(), static_cast<int32_t>(row.bytes.size()));
    if (kind == "volume") {
        DdsVolume volume;
        EXPECT_FALSE(readDdsVolume(buffer, volume));
    } else {
        TextureLoader* loader = loaderFor(("refused." + kind).c_str());
        ASSERT_NE(loader, nullptr);
        // The unique_ptr takes ownership, so a texture that is returned against expectation is
        // still freed when the check fails.
        EXPECT_EQ(std::unique_ptr<Texture>(loader->load(buffer)), nullptr);
    }
    EXPECT_EQ(buffer.refusal, row.reason);
}

// Oversized rows carry few or no pixels yet must report their size, so that check has to come
// before the one for missing pixels. Decoded sizes: 16384 x 16384 x 3 bytes is 768 MiB and x 4 is
// 1024 MiB. DXT5 takes one byte per texel, so its first level is exactly the permitted 256 MiB,
// and only the second, 8192 x 8192 or 64 MiB, brings it to 320. A height of INT32_MIN must be
// reported as 2147483648, which does not fit in int32_t, so it cannot be negated in that type.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusal,
    testing::Values(
        RefusalCase{"BmpNotBM", "bmp", "BA" + bmpFile({1, 1, 24, 0, "", kOnePixel}).substr(2), "not a BMP file"},
        RefusalCase{"BmpShorterThanItsHeaders", "bmp", bmpFile({1, 1, 24, 0, "", ""}).substr(0, 53),
                    "truncated (the headers need 54 bytes, 53 are left)"},
        RefusalCase{"BmpOs2Header", "bmp", bmpFile(withHeader({1, 1, 24, 0, "", kOnePixel}, 12)),
                    "BMP info header of 12 bytes"},
        RefusalCase{"BmpOs2SecondHeader", "bmp", bmpFile(withHeader({1, 1, 24, 0, "", kOnePixel}, 64)),
                    "BMP info header of 64 bytes"},
        RefusalCase{"BmpHeaderCutOff", "bmp", bmpFile(withHeader({1, 1, 24, 0, "", ""}, 124)).substr(0, 100),
                    "truncated (the headers need 138 bytes, 100 are left)"},
        RefusalCase{"BmpTwoPlanes", "bmp", bmpFile(withPlanes({1, 1, 24, 0, "", kOnePixel}, 2)),
                    "BMP of 2 planes"},
        RefusalCase{"BmpSevenBits", "bmp", bmpFile({1, 1, 7, 0, "", kOnePixel}), "BMP of 7 bits per pixel"},
        RefusalCase{"BmpJpegInside", "bmp", bmpFile({1, 1, 0, 4, "", kOnePixel}),
                    "BMP compression 4 (JPEG)"},
        RefusalCase{"BmpPngInside", "bmp", bmpFile({1, 1, 0, 5, "", kOnePixel}), "BMP compression 5 (PNG)"},
        RefusalCase{"BmpAlphaBitFields", "bmp", bmpFile({1, 1, 32, 6, "", kOnePixel}), "BMP compression 6"},
        RefusalCase{"BmpBitFieldsAt24Bits", "bmp", bmpFile({1, 1, 24, 3, "", kOnePixel}),
                    "BMP compression 3 at 24 bits per pixel"},
        RefusalCase{"BmpRunLengthAt24Bits", "bmp", bmpFile({1, 1, 24, 1, "", bytes({0, 1})}),
                    "BMP compression 1 at 24 bits per pixel"},
        RefusalCase{"BmpMaskWithAGap", "bmp",
                    bmpFile(withMasks({1, 1, 32, 3, "", kOnePixel, 124}, {0xFF0000, 0xFF00, 0xF0F, 0})),
                    "BMP bit-field mask 0xF0F is not contiguous"},
        RefusalCase{"BmpMasksCutOff", "bmp", bmpFile({1, 1, 16, 3, "", ""}).substr(0, 60),
                    "truncated (the bit-field masks need 66 bytes, 60 are left)"},
        RefusalCase{"BmpPaletteCutOff", "bmp", bmpFile({1, 1, 8, 0, std::string(400, '\0'), ""}),
                    "truncated (the palette needs 1024 bytes, 400 are left)"},
        RefusalCase{"BmpWidthZero", "bmp", bmpFile({0, 1, 24, 0, "", kOnePixel}), "empty image of 0 × 1"},
        RefusalCase{"BmpSideAbove16384", "bmp", bmpFile({16385, 1, 24, 0, "", ""}),
                    "image of 16385 × 1 (sides up to 16 384)"},
        RefusalCase{"BmpMostNegativeHeight", "bmp", bmpFile({1, INT32_MIN, 24, 0, "", ""}),
                    "image of 1 × 2147483648 (sides up to 16 384)"},
        RefusalCase{"BmpDecodedSizeAbove256MiB", "bmp", bmpFile({16384, 16384, 24, 0, "", ""}),
                    "needs 768 MiB decoded (up to 256 MiB)"},
        RefusalCase{"BmpPixelsCutOff", "bmp", bmpFile({1000, 1000, 24, 0, "", std::string(100, '\0')}),
                    "truncated (the pixels need 3000000 bytes, 100 are left)"},
        RefusalCase{"BmpRunLengthWithoutEnd", "bmp", bmpFile({2, 1, 8, 1, std::string(1024, '\0'), bytes({2, 1})}),
                    "truncated run-length data (no end of bitmap)"},
        RefusalCase{"TgaShorterThanItsHeader", "tga", tgaFile(2, 1, 1, 24, "").substr(0, 17),
                    "truncated (the header needs 18 bytes, 17 are left)"},
        RefusalCase{"TgaTypeZero", "tga", tgaFile(0, 1, 1, 24, bytes({1, 2, 3})), "TGA image type 0"},
        RefusalCase{"TgaTwelveBits", "tga", tgaFile(2, 1, 1, 12, bytes({1, 2, 3})), "TGA pixels of 12 bits"},
        RefusalCase{"TgaMapOfEightBitEntries", "tga", tgaFile(1, 1, 1, 8, bytes({0, 0}), 1, 8, 0, 0, 1),
                    "TGA colour-map entries of 8 bits"},
        RefusalCase{"TgaMapCutOff", "tga", tgaFile(9, 1, 1, 8, bytes({0, 0, 0}), 2, 24, 0, 0, 1),
                    "truncated (the colour map needs 6 bytes, 3 are left)"},
        RefusalCase{"TgaPixelsCutOff", "tga", tgaFile(2, 2, 1, 24, bytes({1, 2, 3, 4, 5})),
                    "truncated (the pixels need 6 bytes, 5 are left)"},
        RefusalCase{"TgaRunLengthCutOff", "tga", tgaFile(10, 2, 1, 24, bytes({0x80, 1, 2, 3})),
                    "truncated run-length data"},
        RefusalCase{"TgaDecodedSizeAbove256MiB", "tga", tgaFile(10, 16384, 16384, 32, bytes({0xFF, 1, 2, 3, 4})),
                    "needs 1024 MiB decoded (up to 256 MiB)"},
        RefusalCase{"DdsWrongMagic", "dds", "DDS!" + ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, kOnePixel).substr(4),
                    "not a DDS file"},
        RefusalCase{"DdsShorterThanItsHeader", "dds", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, "").substr(0, 127),
                    "truncated (the header needs 128 bytes, 127 are left)"},
        RefusalCase{"DdsOtherFourCC", "dds", ddsFile(4, 4, 0x4, "DXT2", 0, {}, std::string(16, '\0')),
                    "DDS compression 'DXT2'"},
        RefusalCase{"DdsUnprintableFourCC", "dds", ddsFile(4, 4, 0x4, "\x01\x02\x03\x04", 0, {}, ""),
                    "DDS compression 0x01020304"},
        RefusalCase{"DdsTwelveBits", "dds", ddsFile(1, 1, 0x40, "\0\0\0\0", 12, {}, kOnePixel),
                    "DDS of 12 bits per pixel"},
        RefusalCase{"DdsHugeSides", "dds", ddsFile(0xFFFFFFFF, 0xFFFFFFFF, 0x40, "\0\0\0\0", 24, {}, ""),
                    "image of 4294967295 × 4294967295 (sides up to 16 384)"},
        RefusalCase{"DdsCompressedAbove256MiB", "dds", ddsFile(16384, 16384, 0x4, "DXT5", 0, {}, "", 2),
                    "needs 320 MiB decoded (up to 256 MiB)"},
        RefusalCase{"VolumeWithoutDepth", "volume", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, kOnePixel),
                    "DDS without the depth flag (not a volume)"},
        RefusalCase{"VolumeCompressed", "volume",
                    ddsFile(4, 4, 0x4, "DXT1", 0, {}, std::string(8, '\0'), 0, 0x801007, 1), "compressed DDS volume"},
        RefusalCase{"VolumeDepthZero", "volume",
                    ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, kOnePixel, 0, 0x801007, 0), "empty volume of 1 × 1 × 0"},
        RefusalCase{"JpegInCmyk", "jpg", codecFile("cmyk.jpg"), "JPEG in CMYK"},
        RefusalCase{"JpegHoldingPng", "jpg", codecFile("png-data.jpg"),
                    "libjpeg: Not a JPEG file: starts with 0x89 0x50"},
        RefusalCase{"PngWrongSignature", "png", codecFile("wrong-signature.png"), "not a PNG file"},
        RefusalCase{"PngCutAfterItsHeader", "png", codecFile("cut-after-header.png"), "libpng: Read error"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
