/*
 * TGA files are decoded from memory and their pixels compared, in two tables. The first takes
 * fixture files and uses ImageMagick's decoding as the reference, so it needs the convert program.
 * The second builds each file with tgaFile to reach packet borders, colour maps and refusals. Both
 * go through load, where a null result means that the loader refused the file. Images keep the
 * bottom row first, so the first table reverses the rows before comparing, while the second spells
 * out the stored order.
 */
#include "tests/unit/texture/TextureFiles.h"
#include "tests/unit/texture/ToolDecoding.h"
#include "texture/DataBuffer.h"
#include "texture/Texture.h"
#include "texture/TgaLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using texturetest::bytes;
using texturetest::fixture;
using texturetest::fixtureBytes;
using texturetest::imageMagickPixels;
using texturetest::pixelsOf;
using texturetest::tgaFile;
using texturetest::topRowFirst;

// The buffer is gone when this returns, so the texture must have pixels of its own. The name given
// to the buffer is only a label here; no such file is opened.
std::unique_ptr<Texture> load(const std::string& file) {
    DataBuffer buffer("test.tga", file.data(), static_cast<int32_t>(file.size()));
    return std::unique_ptr<Texture>(TgaLoader().load(buffer));
}

struct FixtureCase {
    const char* file;
    // The channel order asked of ImageMagick. It must yield as many samples per pixel as
    // components says, or the two strings differ in length.
    const char* map;
    int components;
};

class TgaFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(TgaFixture, DecodesAsImageMagickDoes) {
    const FixtureCase& row = GetParam();
    std::unique_ptr<Texture> image = load(fixtureBytes(std::string("tga/") + row.file));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 13);
    EXPECT_EQ(image->height, 7);
    EXPECT_EQ(image->components, row.components);
    // If convert cannot be started, the reference is empty and the comparison fails instead of
    // passing unnoticed.
    EXPECT_EQ(topRowFirst(*image), imageMagickPixels(fixture(std::string("tga/") + row.file), row.map));
}

// Grey and mapped files are compared as rgb because the loader widens their single byte per pixel
// to three components.
INSTANTIATE_TEST_SUITE_P(Files, TgaFixture,
                         testing::Values(FixtureCase{"rgb24.tga", "rgb", 3}, FixtureCase{"rgb24-rle.tga", "rgb", 3},
                                         FixtureCase{"rgba32.tga", "rgba", 4},
                                         FixtureCase{"rgb24-topleft.tga", "rgb", 3}, FixtureCase{"grey8.tga", "rgb", 3},
                                         FixtureCase{"grey8-rle.tga", "rgb", 3}, FixtureCase{"mapped8.tga", "rgb", 3},
                                         FixtureCase{"mapped8-rle.tga", "rgb", 3},
                                         FixtureCase{"mapped8-netpbm.tga", "rgb", 3},
                                         FixtureCase{"mapped8-rle-netpbm.tga", "rgb", 3}));

struct DecodeCase {
    const char* name;
    std::string file;
    // Not looked at when the file is to be refused.
    int components;
    std::string pixels;  // image bytes, row 0 first; empty: refused
};

class TgaDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(TgaDecode, GivesTheImageBytes) {
    const DecodeCase& row = GetParam();
    std::unique_ptr<Texture> image = load(row.file);
    // A refused file has no image to look into, so the case ends before the pointer is used.
    if (row.pixels.empty()) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->components, row.components);
    // The rows are not reversed here. In TopFirstRowsAreTurned the file starts with pixels 1 and
    // 2, and they must end up in the second stored row, after 3 and 4.
    EXPECT_EQ(pixelsOf(*image), row.pixels);
}

// Map of three 24-bit entries: red, green, blue (stored blue, green, red).
const std::string kMap24 = bytes({0, 0, 255, 0, 255, 0, 255, 0, 0});

// Colours are stored blue first, so 1, 2, 3 becomes 3, 2, 1. A packet byte with the high bit set
// repeats one pixel, and its low seven bits hold the count less one: 0x84 is a run of five, which
// fills a row of three and two pixels of the next. 16-bit pixels have five bits per colour, scaled
// by 255/31 and rounded: 0x041F has red 1 and blue 31, giving 8, 0, 255. In the map of 300, index
// 255 finds the last entry kept, and the 44 after it must be skipped to reach the indices.
INSTANTIATE_TEST_SUITE_P(
    Table, TgaDecode,
    testing::Values(
        DecodeCase{"TopFirstRowsAreTurned",
                   tgaFile(2, 2, 2, 24, bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), 0, 0, 0x20), 3,
                   bytes({3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2})},
        DecodeCase{"BottomFirstRowsStay", tgaFile(2, 1, 2, 24, bytes({1, 1, 1, 2, 2, 2})), 3,
                   bytes({1, 1, 1, 2, 2, 2})},
        DecodeCase{"RunPacketCrossesRows", tgaFile(10, 3, 2, 24, bytes({0x84, 9, 8, 7, 0x00, 6, 5, 4})), 3,
                   bytes({7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 4, 5, 6})},
        DecodeCase{"RawPacketCrossesRows", tgaFile(10, 1, 3, 24, bytes({0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3})), 3,
                   bytes({1, 1, 1, 2, 2, 2, 3, 3, 3})},
        DecodeCase{"LastRowEndsTheDecodeInsideAPacket", tgaFile(10, 2, 1, 24, bytes({0x85, 1, 2, 3})), 3,
                   bytes({3, 2, 1, 3, 2, 1})},
        DecodeCase{"RunLengthCutShortFails", tgaFile(10, 2, 2, 24, bytes({0x81, 1, 2, 3, 0x01, 4})), 3, ""},
        DecodeCase{"ThirtyTwoBitsKeepAlpha", tgaFile(2, 1, 1, 32, bytes({1, 2, 3, 4})), 4, bytes({3, 2, 1, 4})},
        DecodeCase{"MappedWith24BitEntries", tgaFile(1, 3, 1, 8, kMap24 + bytes({2, 1, 0}), 3, 24, 0, 0, 1), 3,
                   bytes({0, 0, 255, 0, 255, 0, 255, 0, 0})},
        DecodeCase{"MappedWith32BitEntriesKeepsMapAlpha",
                   tgaFile(1, 1, 1, 8, bytes({10, 20, 30, 40, 1, 2, 3, 4, 1}), 2, 32, 0, 0, 1), 4, bytes({3, 2, 1, 4})},
        DecodeCase{"MappedRunLength", tgaFile(9, 4, 1, 8, kMap24 + bytes({0x83, 1}), 3, 24, 0, 0, 1), 3,
                   bytes({0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0})},
        DecodeCase{"IndexPastTheMapIsBlack", tgaFile(1, 2, 1, 8, kMap24 + bytes({7, 0}), 3, 24, 0, 0, 1), 3,
                   bytes({0, 0, 0, 255, 0, 0})},
        DecodeCase{
            "MapOf300KeepsTheFirst256AndSkipsAll",
            tgaFile(1, 2, 1, 8,
                    std::string(255 * 3, '\0') + bytes({9, 8, 7}) + std::string(44 * 3, '\x11') + bytes({255, 0}), 300,
                    24, 0, 0, 1),
            3, bytes({7, 8, 9, 0, 0, 0})},
        DecodeCase{"MappedWith16BitEntriesWidens",
                   tgaFile(1, 2, 1, 8, bytes({0xFF, 0x7F, 0x1F, 0x04, 0, 1}), 2, 16, 0, 0, 1), 3,
                   bytes({255, 255, 255, 8, 0, 255})},
        DecodeCase{"IdentificationIsSkipped", tgaFile(3, 1, 1, 8, bytes({'i', 'd', 77}), 0, 0, 0, 2), 3,
                   bytes({77, 77, 77})},
        DecodeCase{"GreyUsesTheRamp", tgaFile(3, 2, 1, 8, bytes({0, 200})), 3, bytes({0, 0, 0, 200, 200, 200})},
        DecodeCase{"GreyRunLength", tgaFile(11, 3, 1, 8, bytes({0x82, 9})), 3, bytes({9, 9, 9, 9, 9, 9, 9, 9, 9})},
        DecodeCase{"GreyWithAMapSkipsIt", tgaFile(3, 1, 1, 8, kMap24 + bytes({5}), 3, 24, 0, 0, 1), 3,
                   bytes({5, 5, 5})},
        DecodeCase{"EightBitGreyWithAnEntrySizeGetsTheRamp", tgaFile(3, 1, 1, 8, bytes({6}), 0, 24), 3,
                   bytes({6, 6, 6})},
        DecodeCase{"TrueColourWithAMapSkipsIt", tgaFile(2, 1, 1, 24, kMap24 + bytes({1, 2, 3}), 3, 24, 0, 0, 1), 3,
                   bytes({3, 2, 1})},
        DecodeCase{"SixteenBitPixelsWiden", tgaFile(2, 2, 1, 16, bytes({0x1F, 0x00, 0x00, 0x7C})), 3,
                   bytes({0, 0, 255, 255, 0, 0})},
        DecodeCase{"FifteenBitRunLengthWidens", tgaFile(10, 2, 1, 15, bytes({0x81, 0xE0, 0x03})), 3,
                   bytes({0, 255, 0, 0, 255, 0})},
        DecodeCase{"FiveBitValuesRound", tgaFile(2, 1, 1, 16, bytes({0x21, 0x04})), 3, bytes({8, 8, 8})},
        DecodeCase{"TypeZeroIsRefused", tgaFile(0, 1, 1, 24, bytes({1, 2, 3})), 3, ""},
        DecodeCase{"UnknownTypeIsRefused", tgaFile(4, 1, 1, 24, bytes({1, 2, 3})), 3, ""},
        DecodeCase{"OtherDepthIsRefused", tgaFile(2, 1, 1, 12, bytes({1, 2, 3})), 3, ""},
        DecodeCase{"MapOfEightBitEntriesIsRefused", tgaFile(1, 1, 1, 8, bytes({0, 0}), 1, 8, 0, 0, 1), 3, ""},
        DecodeCase{"CarriedMapOfOtherSizeIsRefused", tgaFile(2, 1, 1, 24, bytes({0, 1, 2, 3}), 1, 8, 0, 0, 1), 3, ""},
        DecodeCase{"OneByteShortIsRefused", tgaFile(2, 2, 1, 24, bytes({1, 2, 3, 4, 5})), 3, ""},
        DecodeCase{"WidthZeroIsRefused", tgaFile(2, 0, 1, 24, bytes({1, 2, 3})), 3, ""},
        DecodeCase{"DecodedSizeAbove256MiBIsRefused", tgaFile(10, 16384, 16384, 32, bytes({0xFF, 1, 2, 3, 4})), 4, ""},
        DecodeCase{"MissingPayloadIsRefused", tgaFile(2, 1000, 1000, 24, bytes({1, 2, 3})), 3, ""},
        DecodeCase{"ShorterThanTheHeaderIsRefused", tgaFile(2, 1, 1, 24, ""), 3, ""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// Without data tgaFile gives just the 18-byte header, and cutting it to 17 leaves the last field
// missing.
TEST(TgaLoader, ShortHeaderIsRefused) { EXPECT_EQ(load(tgaFile(2, 1, 1, 24, "").substr(0, 17)), nullptr); }

}  // namespace
