/*
 * Runs BMP bytes through BmpLoader and compares the Texture that comes back, byte for byte, with
 * pixels known beforehand. The bytes are either a fixture on disk, checked against what
 * ImageMagick decodes from the same file, or a small file that bmpFile builds from a BmpFields.
 * Both kinds go through load, where a null result means that the loader refused the file. The
 * loader's pixels are red, green, blue and perhaps alpha with the bottom row first, so the written
 * expectations start at the bottom and the fixture comparison reorders the rows first. Palette
 * tests share palette and expectedPixels, whose colours must stay in step.
 */
#include "tests/unit/texture/TextureFiles.h"
#include "tests/unit/texture/ToolDecoding.h"
#include "texture/BmpLoader.h"
#include "texture/DataBuffer.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using texturetest::BmpFields;
using texturetest::bmpFile;
using texturetest::bytes;
using texturetest::fixture;
using texturetest::fixtureBytes;
using texturetest::imageMagickPixels;
using texturetest::pixelsOf;
using texturetest::topRowFirst;

// The loader returns a raw pointer, which is owned from here on, so a test that stops at a failed
// ASSERT still frees the texture. A refused file becomes an empty unique_ptr, which compares equal
// to nullptr.
std::unique_ptr<Texture> load(const std::string& bytes) {
    DataBuffer buffer("test.bmp", bytes.data(), static_cast<int32_t>(bytes.size()));
    return std::unique_ptr<Texture>(BmpLoader().load(buffer));
}

// Palette entry i is red 10 i + 5, green 100, blue 200.
std::string palette(int entries) {
    std::string out;
    // Entries are stored blue, green, red, 0 as in the file. Red wraps past entry 25 (entry 26
    // gives 265, stored as 9), so the tests keep to the single digits 0 to 9, whose reds run from
    // 5 to 95.
    for (int i = 0; i < entries; ++i) out += std::string{char(200), char(100), char(10 * i + 5), 0};
    return out;
}

// One character per pixel, bottom row first: '.' for a pixel left 0, a digit for that palette entry.
std::string expectedPixels(const std::vector<std::string>& rows) {
    std::string out;
    // Colours come out in the texture's order, the reverse of what palette writes: '3' gives 35,
    // 100, 200. A change to the formula in one of the two functions has to be made in the other.
    for (const std::string& row : rows)
        for (char c : row)
            out += c == '.' ? std::string(3, '\0') : std::string{char(10 * (c - '0') + 5), 100, char(200)};
    return out;
}

struct FixtureCase {
    const char* file;
    // Channel order asked of ImageMagick; its letters must match components in number, or the size
    // check in the test fails.
    const char* map;
    int components;
    // Widths of the fields, in map order, that ImageMagick widens by shifting alone (1 bit set gives
    // 128, 4 bits set 240), where we repeat the bits (255); 0 where it widens as we do.
    std::array<int, 4> shiftedWidths = {};
};

// GoogleTest finds this by argument type and names the file in its output in place of a dump of
// the struct's bytes.
void PrintTo(const FixtureCase& row, std::ostream* out) { *out << row.file; }

// ImageMagick's bytes with the top bits of each shifted field repeated, as we widen them.
std::string widenedAsWeDo(std::string pixels, const std::array<int, 4>& widths, int channels) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Pixels are interleaved, so the index modulo the channel count gives the channel. With
        // three channels the fourth width is not read.
        const int width = widths[i % channels];
        // The skip also keeps the loop below finite: a width of 0 would leave bits at 0 for good.
        if (width == 0) continue;
        // ImageMagick left the field in the top bits, so shifting down recovers it: 240 at width 4
        // gives 15.
        const int field = static_cast<uint8_t>(pixels[i]) >> (8 - width);
        int repeated = 0;
        int bits = 0;
        // Copies of the field are appended until there are at least 8 bits, and the surplus is
        // shifted off the bottom. Width 4 with 15 gives 0xFF after two copies; width 1 with 1
        // takes eight. A width of 5 would reach 10 bits and drop 2.
        for (; bits < 8; bits += width) repeated = repeated << width | field;
        pixels[i] = static_cast<char>(repeated >> (bits - 8));
    }
    return pixels;
}

class BmpFixture : public testing::TestWithParam<FixtureCase> {};

// The fixtures share one size, 13 x 7. The odd width makes row padding count: at 24 bits a row has
// 39 bytes and is padded to 40.
TEST_P(BmpFixture, DecodesAsImageMagickDoes) {
    const FixtureCase& row = GetParam();
    std::unique_ptr<Texture> image = load(fixtureBytes(std::string("bmp/") + row.file));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 13);
    EXPECT_EQ(image->height, 7);
    EXPECT_EQ(image->components, row.components);
    std::string theirs = imageMagickPixels(fixture(std::string("bmp/") + row.file), row.map);
    // Checked before the comparison, so that a failed conversion or a wrong map shows up as a size
    // and not as differing pixels.
    ASSERT_EQ(theirs.size(), 13u * 7u * row.components);
    EXPECT_EQ(topRowFirst(*image), widenedAsWeDo(theirs, row.shiftedWidths, row.components));
}

// The 40-byte header's files (BMP3:), then ImageMagick's 108- and 124-byte ones (BMP:), then the
// layouts a script wrote (make-bmp-fixtures.py).
INSTANTIATE_TEST_SUITE_P(
    Files, BmpFixture,
    testing::Values(FixtureCase{"rgb24.bmp", "rgb", 3}, FixtureCase{"rgba32.bmp", "rgba", 4},
                    FixtureCase{"pal8.bmp", "rgb", 3}, FixtureCase{"pal4.bmp", "rgb", 3},
                    FixtureCase{"rle8.bmp", "rgb", 3}, FixtureCase{"mono1-white-first.bmp", "rgb", 3},
                    FixtureCase{"mono1-netpbm.bmp", "rgb", 3},
                    FixtureCase{"v4-rgb24.bmp", "rgb", 3}, FixtureCase{"v5-rgb24.bmp", "rgb", 3},
                    FixtureCase{"v4-argb32.bmp", "rgba", 4}, FixtureCase{"v5-argb32.bmp", "rgba", 4},
                    FixtureCase{"v4-rgb565.bmp", "rgb", 3}, FixtureCase{"v5-rgb565.bmp", "rgb", 3},
                    FixtureCase{"v4-rgb555.bmp", "rgb", 3}, FixtureCase{"v5-rgb555.bmp", "rgb", 3},
                    FixtureCase{"v4-argb1555.bmp", "rgba", 4, {0, 0, 0, 1}},
                    FixtureCase{"v5-argb1555.bmp", "rgba", 4, {0, 0, 0, 1}},
                    FixtureCase{"v4-argb4444.bmp", "rgba", 4, {4, 4, 4, 4}},
                    FixtureCase{"v5-argb4444.bmp", "rgba", 4, {4, 4, 4, 4}},
                    FixtureCase{"v4-pal8.bmp", "rgb", 3}, FixtureCase{"v5-pal8.bmp", "rgb", 3},
                    FixtureCase{"v4-rle8.bmp", "rgb", 3}, FixtureCase{"v5-rle8.bmp", "rgb", 3},
                    FixtureCase{"v3-rgb555-no-bitfields.bmp", "rgb", 3},
                    FixtureCase{"v3-bitfields-rgb565.bmp", "rgb", 3},
                    FixtureCase{"v3-bitfields-xrgb32.bmp", "rgb", 3},
                    FixtureCase{"h52-bitfields-rgb565.bmp", "rgb", 3},
                    FixtureCase{"h56-bitfields-argb32.bmp", "rgba", 4},
                    FixtureCase{"v4-bitfields-xrgb32.bmp", "rgb", 3},
                    FixtureCase{"v5-bitfields-xrgb32.bmp", "rgb", 3},
                    FixtureCase{"v5-bitfields-bgr565.bmp", "rgb", 3},
                    FixtureCase{"v5-top-down-argb1555.bmp", "rgba", 4, {0, 0, 0, 1}}));

// Every accepted header size reads the same 32-bit bit-field pixel, masks in the header from 52 bytes
// on (alpha from 56) and after it for 40.
TEST(BmpLoader, HeaderSizesReadAlike) {
    const std::string pixel = bytes({0x11, 0x22, 0x33, 0x44});  // 0x44332211
    for (uint32_t size : {40u, 52u, 56u, 108u, 124u}) {
        // The fields are width, height, bits per pixel, compression, palette and pixels;
        // compression 3 selects the bit fields.
        BmpFields fields{1, 1, 32, 3, "", pixel};
        fields.headerSize = size;
        fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        std::unique_ptr<Texture> image = load(bmpFile(fields));
        ASSERT_NE(image, nullptr) << size;
        // A header of 52 bytes has room for the red, green and blue masks, and 56 adds the alpha
        // mask. Below that the fourth mask set above must have no effect, and the pixel's 0x44 is
        // dropped.
        const bool alpha = size >= 56;
        EXPECT_EQ(image->components, alpha ? 4 : 3) << size;
        EXPECT_EQ(pixelsOf(*image), alpha ? bytes({0x33, 0x22, 0x11, 0x44}) : bytes({0x33, 0x22, 0x11}))
            << size;
    }
}

// One 32-bit pixel and the red byte it must give. The value is the whole pixel, not the field
// moved down to bit 0, so it can also carry bits outside the mask.
struct FieldCase {
    const char* name;
    uint32_t mask;
    uint32_t value;
    int expected;
};

class BmpBitField : public testing::TestWithParam<FieldCase> {};

// A field is widened to 8 bits by repeating its bits; a wider one keeps its top 8.
TEST_P(BmpBitField, WidensTheRedField) {
    const FieldCase& row = GetParam();
    std::string pixel;
    // Writes the value lowest byte first, the order in which the file stores a pixel.
    for (int i = 0; i < 4; ++i) pixel += static_cast<char>(row.value >> (8 * i) & 0xFF);
    BmpFields fields{1, 1, 32, 3, "", pixel};
    fields.masks = {row.mask, 0, 0, 0};
    std::unique_ptr<Texture> image = load(bmpFile(fields));
    ASSERT_NE(image, nullptr);
    // Red is the first byte of the pixel. The cast makes a failure print a number and not a
    // character.
    EXPECT_EQ(static_cast<int>(image->pixels[0]), row.expected);
}

// Two bits 01 repeat to 01010101, 0x55. Five bits 10000 double to 1000010000, whose top 8 bits are
// 132. Six bits 000001 double to 65 in 12 bits, and 65 >> 4 is 4. The ten-bit field holds 0x201,
// and 0x201 >> 2 is 0x80.
INSTANTIATE_TEST_SUITE_P(
    Table, BmpBitField,
    testing::Values(FieldCase{"OneBitSet", 0x80000000, 0x80000000, 255},
                    FieldCase{"TwoBitsOfValueOne", 0x3, 0x1, 0x55},
                    FieldCase{"FourBitsOfValueNine", 0xF0, 0x90, 0x99},
                    FieldCase{"FiveBitsOfValueSixteen", 0x7C00, 0x4000, 132},
                    FieldCase{"FiveBitsAllSet", 0x7C00, 0x7C00, 255},
                    FieldCase{"SixBitsOfValueOne", 0x07E0, 0x0020, 4},
                    FieldCase{"TenBitsKeepTheirTopEight", 0x3FF00000, 0x20100000, 0x80},
                    FieldCase{"BitsOutsideTheMaskAreIgnored", 0x00FF0000, 0xFF12FFFF, 0x12}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// Without bit fields, 16-bit pixels are x-5-5-5 (the top bit unused) and there is no alpha.
TEST(BmpLoader, SixteenBitsWithoutBitFieldsAreFiveFiveFive) {
    // 0x7FFF white, 0x801F blue with the unused bit set; 4 bytes: no padding.
    std::unique_ptr<Texture> image = load(bmpFile({2, 1, 16, 0, "", bytes({0xFF, 0x7F, 0x1F, 0x80})}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->components, 3);
    EXPECT_EQ(pixelsOf(*image), bytes({255, 255, 255, 0, 0, 255}));
}

TEST(BmpLoader, PaddingOfEveryRowMustBePresent) {
    // 3 x 2 at 24 bits: rows of 9 bytes padded to 12.
    std::string rows;
    // The length is given because the padding zeros would otherwise end the literal.
    for (int i = 0; i < 2; ++i) rows += std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0", 12);
    BmpFields fields{3, 2, 24, 0, "", rows};
    std::unique_ptr<Texture> image = load(bmpFile(fields));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9) +
                                    std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9));
    // Takes one padding byte off the last row. All the pixel bytes are still there, yet the file
    // must be refused.
    fields.pixels.pop_back();
    EXPECT_EQ(load(bmpFile(fields)), nullptr);
}

// Here alpha is 0 and has to stay 0: the loader may not take a zero fourth byte for "no alpha" and
// make the pixel opaque.
TEST(BmpLoader, ThirtyTwoBitsKeepTheFileAlpha) {
    std::unique_ptr<Texture> image = load(bmpFile({1, 1, 32, 0, "", std::string("\x10\x20\x30\x00", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\x30\x20\x10\x00", 4));
}

TEST(BmpLoader, OneBitTakesItsColoursFromThePalette) {
    std::string twoColours = std::string("\0\0\xFF\0", 4) + std::string("\0\xFF\0\0", 4);  // red, green
    // 0xA0 is 10100000 and the leftmost pixel sits in the highest bit, so the three pixels are 1,
    // 0, 1: green, red, green. Three zero bytes pad the row to 4.
    std::unique_ptr<Texture> image = load(bmpFile({3, 1, 1, 0, twoColours, std::string("\xA0\0\0\0", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\0\xFF\0\xFF\0\0\0\xFF\0", 9));
}

// 0x1B is 00 01 10 11 and the top two bits of 0xC0 are 11. Five pixels need 10 bits, so the row
// takes two bytes and two of padding.
TEST(BmpLoader, TwoBitRowsUseThePalette) {
    // Indices 0 1 2 3 3, most significant first.
    std::unique_ptr<Texture> image = load(bmpFile({5, 1, 2, 0, palette(4), std::string("\x1B\xC0\0\0", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), expectedPixels({"01233"}));
}

// The first row in the file, of 1s, is the top one. The texture keeps its usual order with the
// bottom row first, so the 2s lead, and its height is positive.
TEST(BmpLoader, NegativeHeightIsATopDownFile) {
    std::string rows = std::string("\x01\x01\x01\0", 4) + std::string("\x02\x02\x02\0", 4);
    std::unique_ptr<Texture> image = load(bmpFile({1, -2, 24, 0, "", rows}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(pixelsOf(*image), std::string("\x02\x02\x02\x01\x01\x01", 6));
}

struct RunLengthCase {
    const char* name;
    int width;
    int height;
    bool fourBit;
    // Byte pairs: a count and a value for a run; 0, 0 ends the row; 0, 1 ends the bitmap; 0, 2 is
    // followed by a move right and up; 0 with a count of 3 or more is followed by that many
    // literal pixels.
    std::string stream;
    std::vector<std::string> rows;  // bottom first; empty: the decode fails
};

class BmpRunLength : public testing::TestWithParam<RunLengthCase> {};

TEST_P(BmpRunLength, DecodesRunsAndDeltas) {
    const RunLengthCase& row = GetParam();
    // Compression 2 is the four-bit run-length form and 1 the eight-bit one. The palette is given
    // in full, 16 or 256 entries, to suit the index size.
    BmpFields fields{row.width, row.height, row.fourBit ? 4 : 8, row.fourBit ? 2u : 1u, palette(row.fourBit ? 16 : 256),
                     row.stream};
    std::unique_ptr<Texture> image = load(bmpFile(fields));
    // An empty list stands for a refused stream, so an image that is merely blank has to be
    // written with dots.
    if (row.rows.empty()) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), expectedPixels(row.rows));
}

// The first case moves to x = 60 and runs 10 pixels, of which 4 fit in 64. DeltaDown writes x = 0,
// then moves by 1 and 2 from x = 1 and lands at x = 2 of the third row. Literal data is padded to
// an even number of bytes: 3 eight-bit pixels take 4 bytes, and 5 four-bit ones take 3 and a pad.
// MissingEndOfBitmap has its whole row and still fails, because the end mark is required.
INSTANTIATE_TEST_SUITE_P(
    Table, BmpRunLength,
    testing::Values(
        RunLengthCase{"RunPastTheRowEndIsDropped",
                      64,
                      1,
                      false,
                      bytes({0, 2, 60, 0, 10, 5, 0, 0, 0, 1}),
                      {std::string(60, '.') + "5555"}},
        RunLengthCase{
            "EndOfBitmapLeavesAnUnendedRowUnwritten", 2, 2, false, bytes({2, 1, 0, 0, 2, 2, 0, 1}), {"11", ".."}},
        RunLengthCase{
            "DeltaOnTheSameRowKeepsItsPixels", 8, 1, false, bytes({2, 1, 0, 2, 5, 0, 1, 2, 0, 0, 0, 1}), {"11.....2"}},
        RunLengthCase{
            "DeltaDownPassesRowsOver", 3, 3, false, bytes({1, 1, 0, 2, 1, 2, 1, 2, 0, 0, 0, 1}), {"1..", "...", "..2"}},
        RunLengthCase{"OddAbsoluteRunIsPadded", 3, 1, false, bytes({0, 3, 1, 2, 3, 0, 0, 0, 0, 1}), {"123"}},
        RunLengthCase{"EvenAbsoluteRunIsNotPadded", 4, 1, false, bytes({0, 4, 1, 2, 3, 4, 0, 0, 0, 1}), {"1234"}},
        RunLengthCase{"FourBitRunAlternatesNibbles", 5, 1, true, bytes({5, 0x12, 0, 0, 0, 1}), {"12121"}},
        RunLengthCase{
            "FourBitAbsoluteOfThreeTakesTwoBytes", 3, 1, true, bytes({0, 3, 0x12, 0x30, 0, 0, 0, 1}), {"123"}},
        RunLengthCase{
            "FourBitAbsoluteOfFiveIsPadded", 5, 1, true, bytes({0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 0, 1}), {"12345"}},
        RunLengthCase{"RowsPastTheImageAreIgnored", 1, 1, false, bytes({1, 1, 0, 0, 1, 2, 0, 0, 0, 1}), {"1"}},
        RunLengthCase{"MissingEndOfBitmapFails", 2, 1, false, bytes({2, 1, 0, 0}), {}},
        RunLengthCase{"CutDeltaFails", 2, 1, false, bytes({0, 2, 1}), {}},
        RunLengthCase{"CutAbsoluteRunFails", 4, 1, false, bytes({0, 4, 1, 2}), {}}),
    [](const testing::TestParamInfo<RunLengthCase>& info) { return info.param.name; });

}  // namespace
