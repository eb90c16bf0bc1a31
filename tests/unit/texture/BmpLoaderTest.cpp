#include "tests/unit/texture/TextureFiles.h"
#include "tests/unit/texture/ToolDecoding.h"
#include "texture/BmpLoader.h"
#include "texture/DataBuffer.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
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

std::unique_ptr<Texture> load(const std::string& bytes) {
    DataBuffer buffer("test.bmp", bytes.data(), static_cast<int32_t>(bytes.size()));
    return std::unique_ptr<Texture>(BmpLoader().load(buffer));
}

// Palette entry i is red 10 i + 5, green 100, blue 200.
std::string palette(int entries) {
    std::string out;
    for (int i = 0; i < entries; ++i) out += std::string{char(200), char(100), char(10 * i + 5), 0};
    return out;
}

// One character per pixel, bottom row first: '.' for a pixel left 0, a digit for that palette entry.
std::string expectedPixels(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows)
        for (char c : row)
            out += c == '.' ? std::string(3, '\0') : std::string{char(10 * (c - '0') + 5), 100, char(200)};
    return out;
}

struct FixtureCase {
    const char* file;
    const char* map;
    int components;
};

class BmpFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(BmpFixture, DecodesAsImageMagickDoes) {
    const FixtureCase& row = GetParam();
    std::unique_ptr<Texture> image = load(fixtureBytes(std::string("bmp/") + row.file));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 13);
    EXPECT_EQ(image->height, 7);
    EXPECT_EQ(image->components, row.components);
    EXPECT_EQ(topRowFirst(*image), imageMagickPixels(fixture(std::string("bmp/") + row.file), row.map));
}

INSTANTIATE_TEST_SUITE_P(Files, BmpFixture,
                         testing::Values(FixtureCase{"rgb24.bmp", "rgb", 3}, FixtureCase{"rgba32.bmp", "rgba", 4},
                                         FixtureCase{"pal8.bmp", "rgb", 3}, FixtureCase{"pal4.bmp", "rgb", 3},
                                         FixtureCase{"rle8.bmp", "rgb", 3},
                                         FixtureCase{"mono1-white-first.bmp", "rgb", 3},
                                         FixtureCase{"mono1-netpbm.bmp", "rgb", 3}));

TEST(BmpLoader, PaddingOfEveryRowMustBePresent) {
    // 3 x 2 at 24 bits: rows of 9 bytes padded to 12.
    std::string rows;
    for (int i = 0; i < 2; ++i) rows += std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0", 12);
    BmpFields fields{3, 2, 24, 0, "", rows};
    std::unique_ptr<Texture> image = load(bmpFile(fields));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9) +
                                    std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9));
    fields.pixels.pop_back();
    EXPECT_EQ(load(bmpFile(fields)), nullptr);
}

TEST(BmpLoader, ThirtyTwoBitsKeepTheFileAlpha) {
    std::unique_ptr<Texture> image = load(bmpFile({1, 1, 32, 0, "", std::string("\x10\x20\x30\x00", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\x30\x20\x10\x00", 4));
}

TEST(BmpLoader, OneBitTakesItsColoursFromThePalette) {
    std::string twoColours = std::string("\0\0\xFF\0", 4) + std::string("\0\xFF\0\0", 4);  // red, green
    std::unique_ptr<Texture> image = load(bmpFile({3, 1, 1, 0, twoColours, std::string("\xA0\0\0\0", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), std::string("\0\xFF\0\xFF\0\0\0\xFF\0", 9));
}

TEST(BmpLoader, TwoBitRowsUseThePalette) {
    // Indices 0 1 2 3 3, most significant first.
    std::unique_ptr<Texture> image = load(bmpFile({5, 1, 2, 0, palette(4), std::string("\x1B\xC0\0\0", 4)}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), expectedPixels({"01233"}));
}

TEST(BmpLoader, NegativeHeightIsATopDownFile) {
    std::string rows = std::string("\x01\x01\x01\0", 4) + std::string("\x02\x02\x02\0", 4);
    std::unique_ptr<Texture> image = load(bmpFile({1, -2, 24, 0, "", rows}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(pixelsOf(*image), std::string("\x02\x02\x02\x01\x01\x01", 6));
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

class BmpRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(BmpRefused, GivesNull) { EXPECT_EQ(load(GetParam().bytes), nullptr); }

std::string withHeaderSize(uint32_t size) {
    BmpFields fields{1, 1, 24, 0, "", std::string(4, '\0')};
    fields.headerSize = size;
    return bmpFile(fields);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BmpRefused,
    testing::Values(
        RefusedCase{"ShorterThanTheHeaders", bmpFile({1, 1, 24, 0, "", ""}).substr(0, 53)},
        RefusedCase{"NotBM", "BA" + bmpFile({1, 1, 24, 0, "", std::string(4, '\0')}).substr(2)},
        RefusedCase{"HeaderOf124Bytes", withHeaderSize(124)},
        RefusedCase{"SixteenBits", bmpFile({1, 1, 16, 0, "", std::string(4, '\0')})},
        RefusedCase{"BitFields", bmpFile({1, 1, 32, 3, "", std::string(4, '\0')})},
        RefusedCase{"RunLengthAboveEightBits", bmpFile({1, 1, 24, 1, "", std::string("\0\1", 2)})},
        RefusedCase{"PaletteCutOff", bmpFile({1, 1, 8, 0, palette(100), ""})},
        RefusedCase{"WidthZero", bmpFile({0, 1, 24, 0, "", std::string(4, '\0')})},
        RefusedCase{"HeightZero", bmpFile({1, 0, 24, 0, "", ""})},
        RefusedCase{"NegativeWidth", bmpFile({-4, 1, 24, 0, "", std::string(16, '\0')})},
        RefusedCase{"SideAbove16384", bmpFile({16385, 1, 8, 1, palette(256), std::string("\0\1", 2)})},
        RefusedCase{"MostNegativeHeight", bmpFile({1, INT32_MIN, 8, 1, palette(256), std::string("\0\1", 2)})},
        RefusedCase{"DecodedSizeAbove256MiB", bmpFile({16384, 16384, 8, 1, palette(256), std::string("\0\1", 2)})},
        RefusedCase{"PayloadMissing", bmpFile({1000, 1000, 24, 0, "", std::string(100, '\0')})}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct RunLengthCase {
    const char* name;
    int width;
    int height;
    bool fourBit;
    std::string stream;
    std::vector<std::string> rows;  // bottom first; empty: the decode fails
};

class BmpRunLength : public testing::TestWithParam<RunLengthCase> {};

TEST_P(BmpRunLength, DecodesRunsAndDeltas) {
    const RunLengthCase& row = GetParam();
    BmpFields fields{row.width, row.height, row.fourBit ? 4 : 8, row.fourBit ? 2u : 1u, palette(row.fourBit ? 16 : 256),
                     row.stream};
    std::unique_ptr<Texture> image = load(bmpFile(fields));
    if (row.rows.empty()) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelsOf(*image), expectedPixels(row.rows));
}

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
