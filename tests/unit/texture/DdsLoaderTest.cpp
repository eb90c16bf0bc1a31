/*
 * Feeds DDS files to the two readers, DdsLoader for textures and readDdsVolume for volumes, and
 * compares format, size and bytes with what is expected. Files come from fixtures or from ddsFile,
 * which builds a header from sides, flags, masks and pitch and puts the given bytes after it.
 * Compressed images must keep their blocks as they are in the file, with the mip levels one after
 * another. Uncompressed ones are unpacked to red, green, blue and alpha bytes without row padding,
 * in the file's row order. A null texture or a false result means that the file was refused.
 */
#include "tests/unit/texture/TextureFiles.h"
#include "tests/unit/texture/ToolDecoding.h"
#include "texture/DataBuffer.h"
#include "texture/DdsLoader.h"
#include "texture/DdsVolumeReader.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace {

using texturetest::bytes;
using texturetest::ddsFile;
using texturetest::fixture;
using texturetest::fixtureBytes;
using texturetest::imageMagickPixels;
using texturetest::pixelsOf;

constexpr uint32_t kAlphaPixels = 0x1;
constexpr uint32_t kFourCC = 0x4;
constexpr uint32_t kLuminance = 0x20000;
// Belongs to the header flags, unlike the three constants above, which go into the pixel format's
// flags.
constexpr uint32_t kVolume = 0x800000;

// A little-endian header field of a file made by ddsFile.
int headerField(const std::string& file, size_t offset) {
    // The casts keep bytes of 0x80 and more from being sign-extended and spoiling the bytes above
    // them. Bytes 01 02 00 00 give 513.
    return static_cast<uint8_t>(file[offset]) | static_cast<uint8_t>(file[offset + 1]) << 8 |
           static_cast<uint8_t>(file[offset + 2]) << 16 | static_cast<uint8_t>(file[offset + 3]) << 24;
}

// Takes over the raw pointer from the loader, so a refused file is an empty unique_ptr.
std::unique_ptr<Texture> load(const std::string& file) {
    DataBuffer buffer("test.dds", file.data(), static_cast<int32_t>(file.size()));
    return std::unique_ptr<Texture>(DdsLoader().load(buffer));
}

struct CompressedFixture {
    const char* file;
    int width;
    int height;
    // Code expected for the block format. Across the tables DXT1 gives 0x83F0, or 0x83F1 with the
    // alpha flag, DXT3 gives 0x83F2 and DXT5 0x83F3.
    int format;
    int levels;
    // Size of all the levels together, without the header.
    size_t bytes;
};

class DdsCompressedFixture : public testing::TestWithParam<CompressedFixture> {};

TEST_P(DdsCompressedFixture, KeepsTheFileBlocksAndLevels) {
    const CompressedFixture& row = GetParam();
    std::string file = fixtureBytes(std::string("dds/") + row.file);
    std::unique_ptr<Texture> image = load(file);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->compressed);
    EXPECT_EQ(image->width, row.width);
    EXPECT_EQ(image->height, row.height);
    EXPECT_EQ(image->format, row.format);
    EXPECT_EQ(image->levels, row.levels);
    // Both DXT1 codes count as three components, even the one for alpha; the other formats count
    // as four.
    EXPECT_EQ(image->components, row.format <= 0x83F1 ? 3 : 4);
    // The blocks begin at byte 128, after the 4-byte magic and the 124-byte header. Asserted first
    // because the next line reads row.bytes bytes from the texture.
    ASSERT_EQ(file.size() - 128, row.bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image->pixels), row.bytes), file.substr(128));
}

// A block covers 4 x 4 pixels and takes 8 bytes in DXT1, 16 in DXT5. So 64 x 32 in DXT1 is 16 x 8
// blocks, 1024 bytes; its seven levels are 1024 + 256 + 64 + 16 + 8 + 8 + 8 = 1384. Partial blocks
// count whole: 13 x 7 in DXT5 is 4 x 2 blocks, 128 bytes.
INSTANTIATE_TEST_SUITE_P(Files, DdsCompressedFixture,
                         testing::Values(CompressedFixture{"dxt1.dds", 64, 32, 0x83F0, 1, 1024},
                                         CompressedFixture{"dxt1-mips.dds", 64, 32, 0x83F0, 7, 1384},
                                         CompressedFixture{"dxt1-256-mips.dds", 256, 256, 0x83F0, 9, 43704},
                                         CompressedFixture{"dxt5.dds", 64, 32, 0x83F3, 1, 2048},
                                         CompressedFixture{"dxt5-mips.dds", 64, 32, 0x83F3, 4, 2720},
                                         CompressedFixture{"dxt5-13x7.dds", 13, 7, 0x83F3, 1, 128}));

struct PlainFixture {
    const char* file;
    const char* map;
    int components;
};

class DdsPlainFixture : public testing::TestWithParam<PlainFixture> {};

TEST_P(DdsPlainFixture, DecodesAsImageMagickDoesInFileRowOrder) {
    const PlainFixture& row = GetParam();
    std::unique_ptr<Texture> image = load(fixtureBytes(std::string("dds/") + row.file));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->components, row.components);
    // Compared without turning the rows round: the DDS loader leaves the top row first, where the
    // BMP loader gives the bottom one first.
    EXPECT_EQ(pixelsOf(*image), imageMagickPixels(fixture(std::string("dds/") + row.file), row.map));
}

INSTANTIATE_TEST_SUITE_P(Files, DdsPlainFixture,
                         testing::Values(PlainFixture{"bgra32.dds", "rgba", 4}, PlainFixture{"bgr24.dds", "rgb", 3},
                                         PlainFixture{"bgr24-13x7.dds", "rgb", 3}));

// The uncompressed layouts with their file pixel size, for files of odd width.
struct PitchCase {
    const char* name;
    uint32_t pixelFlags;
    uint32_t bits;
    std::array<uint32_t, 4> masks;
    int components;
};

void PrintTo(const PitchCase& row, std::ostream* out) { *out << row.name; }

constexpr uint32_t kPitch = 0x8;
// With 5 pixels a row has 5, 10 or 15 bytes at 8, 16 or 24 bits, and padding makes that 8, 12 or
// 16. At 32 bits it is 20 bytes, so there the tight and padded layouts are the same.
constexpr uint32_t kWidth = 5, kHeight = 3;

// kHeight rows of kWidth pixels of distinct bytes, each row followed by `padding` bytes of 0xEE.
std::string rowsOf(uint32_t bytesPerPixel, size_t padding) {
    std::string rows;
    // value runs on from row to row, so a row read from the wrong offset gives different pixels.
    // Multiplying by 7 keeps the bytes distinct modulo 256; the longest case has 60.
    for (uint32_t y = 0, value = 1; y < kHeight; ++y) {
        for (uint32_t i = 0; i < kWidth * bytesPerPixel; ++i) rows += static_cast<char>(value++ * 7);
        rows += std::string(padding, '\xEE');
    }
    return rows;
}

class DdsRowPitch : public testing::TestWithParam<PitchCase> {};

// Tight rows when the pitch flag gives width x bytes per pixel; rows padded to 4 bytes without the
// flag or with another pitch. 2D and volume alike.
TEST_P(DdsRowPitch, TightAndPaddedRowsGiveTheSamePixels) {
    const PitchCase& row = GetParam();
    const uint32_t bytesPerPixel = row.bits / 8;
    const uint32_t tight = kWidth * bytesPerPixel;
    // Rounds up to a multiple of 4: 15 gives 18 / 4 * 4 = 16.
    const uint32_t padded = (tight + 3) / 4 * 4;
    const std::string tightRows = rowsOf(bytesPerPixel, 0);
    const std::string paddedRows = rowsOf(bytesPerPixel, padded - tight);
    struct Layout {
        std::string rows;
        uint32_t flags;
        uint32_t pitch;
    };
    // The third layout has the tight pitch in its header but not the flag that makes it count, so
    // its rows must still be read as padded.
    const Layout layouts[] = {{tightRows, 0x1007 | kPitch, tight},
                              {paddedRows, 0x1007, 0},
                              {paddedRows, 0x1007, tight},
                              {paddedRows, 0x1007 | kPitch, padded}};
    std::string first;
    for (const Layout& layout : layouts) {
        std::unique_ptr<Texture> image =
            load(ddsFile(kWidth, kHeight, row.pixelFlags, "\0\0\0\0", row.bits, row.masks, layout.rows, 0,
                         layout.flags, 0, layout.pitch));
        ASSERT_NE(image, nullptr);
        // The tight layout's pixels become the reference for the other three and for the volumes.
        // The test shows that the layouts agree; the colours themselves are checked by the
        // DdsPlain table.
        if (first.empty()) first = pixelsOf(*image);
        EXPECT_EQ(pixelsOf(*image), first) << "flags " << layout.flags << ", pitch " << layout.pitch;

        // The same rows as two slices of a volume, the second one repeating the first.
        std::string volumeFile = ddsFile(kWidth, kHeight, row.pixelFlags, "\0\0\0\0", row.bits, row.masks,
                                         layout.rows + layout.rows, 0, layout.flags | kVolume, 2, layout.pitch);
        DataBuffer buffer("volume.dds", volumeFile.data(), static_cast<int32_t>(volumeFile.size()));
        DdsVolume volume;
        ASSERT_TRUE(readDdsVolume(buffer, volume));
        // The decoded slices must follow one another with no gap, so the volume is exactly the 2D
        // result twice.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(volume.pixels), 2 * first.size()), first + first)
            << "volume, flags " << layout.flags << ", pitch " << layout.pitch;
    }
    // Guards against layouts that agree on a wrong size. Bgr24 must give 5 x 3 x 3 = 45 bytes.
    EXPECT_EQ(first.size(), size_t(kWidth) * kHeight * row.components);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DdsRowPitch,
    testing::Values(PitchCase{"Bgr24", 0x40, 24, {}, 3},
                    PitchCase{"Bgra32", kAlphaPixels | 0x40, 32, {}, 4},
                    PitchCase{"Red8", 0x40, 8, {0xFF, 0, 0, 0}, 3},
                    PitchCase{"Luminance8", kLuminance, 8, {0xFF, 0, 0, 0}, 3},
                    PitchCase{"Rgb565", 0x40, 16, {0xF800, 0x07E0, 0x001F, 0}, 3},
                    PitchCase{"Argb1555", kAlphaPixels | 0x40, 16, {0x7C00, 0x03E0, 0x001F, 0x8000}, 4}),
    [](const testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

struct LevelCase {
    const char* fourCC;
    uint32_t pixelFlags;
    uint32_t width;
    uint32_t height;
    // Count as written in the header. It may be 0 or far too large, so the expected number of
    // levels is given on its own.
    uint32_t mipMapCount;
    int format;
    int levels;
    size_t bytes;
};

class DdsLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(DdsLevels, SumsTheLevelSizes) {
    const LevelCase& row = GetParam();
    std::unique_ptr<Texture> image =
        load(ddsFile(row.width, row.height, row.pixelFlags, row.fourCC, 0, {}, "", row.mipMapCount));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, row.format);
    EXPECT_EQ(image->levels, row.levels);
    size_t total = 0;
    // Integer halving takes a side down to 0 before the last level: 4 x 1 becomes 2 x 0 and then 1
    // x 0. compressedLevelSize has to count such a level as one block, or the totals in the table
    // would not be reached.
    for (int level = 0, w = row.width, h = row.height; level < image->levels; ++level, w /= 2, h /= 2)
        total += compressedLevelSize(image->format, w, h);
    EXPECT_EQ(total, row.bytes);
    // A file without its blocks gives blocks of 0.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image->pixels), row.bytes), std::string(row.bytes, '\0'));
}

// A count of 0 means one level. The count is also cut at the 1 x 1 level: 8 x 2 with a million
// levels keeps 4, for sides 8, 4, 2 and 1, of 16 + 8 + 8 + 8 = 40 bytes. DXT5 at 4 x 1 takes one
// 16-byte block for each of 3 levels, 48.
INSTANTIATE_TEST_SUITE_P(Table, DdsLevels,
                         testing::Values(LevelCase{"DXT1", kFourCC, 256, 256, 9, 0x83F0, 9, 43704},
                                         LevelCase{"DXT5", kFourCC, 20, 12, 0, 0x83F3, 1, 5 * 3 * 16},
                                         LevelCase{"DXT5", kFourCC, 4, 1, 3, 0x83F3, 3, 48},
                                         LevelCase{"DXT3", kFourCC, 8, 8, 1, 0x83F2, 1, 64},
                                         LevelCase{"DXT1", kFourCC | kAlphaPixels, 4, 4, 1, 0x83F1, 1, 8},
                                         LevelCase{"DXT1", kFourCC, 8, 2, 1000000, 0x83F0, 4, 40}));

// The alpha flag changes the format code but not the component count, so code that needs to know
// about alpha in DXT1 must look at the format.
TEST(DdsLoader, DxtOneWithAlphaPixelsKeepsThreeComponents) {
    std::unique_ptr<Texture> image = load(ddsFile(4, 4, kFourCC | kAlphaPixels, "DXT1", 0, {}, std::string(8, 'x')));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->components, 3);
    EXPECT_EQ(image->format, 0x83F1);
}

// A file built in memory and the bytes it must decode to. For a refused file components is not
// looked at.
struct PlainCase {
    const char* name;
    std::string file;
    int components;
    std::string pixels;  // empty: refused
};

class DdsPlain : public testing::TestWithParam<PlainCase> {};

TEST_P(DdsPlain, GivesTheImageBytes) {
    const PlainCase& row = GetParam();
    std::unique_ptr<Texture> image = load(row.file);
    if (row.pixels.empty()) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->compressed);
    EXPECT_EQ(image->components, row.components);
    EXPECT_EQ(pixelsOf(*image), row.pixels);
}

// Grey in R5G6B5 is 0x0841: red 1 of 31, green 2 of 63 and blue 1 of 31 all come to 8. In the
// four-mask case 0xA05F splits into alpha 10, red 0, green 5 and blue 15, which widen to 170, 0,
// 85 and 255. The 16-bit mask turns 0x7FFF into 127. The short file ends inside its second pixel,
// whose blue and green are present and whose red stays 0. At 16384 x 16384 each side is allowed,
// but four bytes a pixel make 1 GiB.
INSTANTIATE_TEST_SUITE_P(
    Table, DdsPlain,
    testing::Values(
        PlainCase{"Bgra32KeepsRowOrder",
                  ddsFile(1, 2, kAlphaPixels | 0x40, "\0\0\0\0", 32, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8})), 4,
                  bytes({3, 2, 1, 4, 7, 6, 5, 8})},
        PlainCase{"ThirtyTwoBitsWithoutAlphaFlagGiveThree",
                  ddsFile(2, 1, 0x40, "\0\0\0\0", 32, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8})), 3,
                  bytes({3, 2, 1, 7, 6, 5})},
        PlainCase{"Bgr24RowsArePadded", ddsFile(1, 2, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0})), 3,
                  bytes({3, 2, 1, 6, 5, 4})},
        PlainCase{"R5G6B5White",
                  ddsFile(1, 1, 0x40, "\0\0\0\0", 16, {0xF800, 0x07E0, 0x001F, 0}, bytes({0xFF, 0xFF, 0, 0})), 3,
                  bytes({255, 255, 255})},
        PlainCase{"R5G6B5Grey",
                  ddsFile(1, 1, 0x40, "\0\0\0\0", 16, {0xF800, 0x07E0, 0x001F, 0}, bytes({0x41, 0x08, 0, 0})), 3,
                  bytes({8, 8, 8})},
        PlainCase{"SixteenBitsWithAlphaUseFourMasks",
                  ddsFile(1, 1, 0x41, "\0\0\0\0", 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, bytes({0x5F, 0xA0, 0, 0})), 4,
                  bytes({0, 85, 255, 170})},
        PlainCase{"WideMasksScaleByTheirWidth",
                  ddsFile(1, 1, 0x40, "\0\0\0\0", 16, {0xFFFF, 0, 0, 0}, bytes({0xFF, 0x7F, 0, 0})), 3,
                  bytes({127, 0, 0})},
        PlainCase{"RedChannel", ddsFile(2, 1, 0x40, "\0\0\0\0", 8, {0xFF, 0, 0, 0}, bytes({9, 10, 0, 0})), 3,
                  bytes({9, 0, 0, 10, 0, 0})},
        PlainCase{"GreenChannel", ddsFile(1, 1, 0x40, "\0\0\0\0", 8, {0, 0xFF, 0, 0}, bytes({9, 0, 0, 0})), 3,
                  bytes({0, 9, 0})},
        PlainCase{"BlueChannel", ddsFile(1, 1, 0x40, "\0\0\0\0", 8, {0, 0, 0xFF, 0}, bytes({9, 0, 0, 0})), 3,
                  bytes({0, 0, 9})},
        PlainCase{"RedMaskWinsOverAlpha", ddsFile(1, 1, 0x40, "\0\0\0\0", 8, {0xFF, 0, 0, 0xFF}, bytes({9, 0, 0, 0})),
                  3, bytes({9, 0, 0})},
        PlainCase{"AlphaEightBitsGiveOneComponent",
                  ddsFile(3, 2, 0x2, "\0\0\0\0", 8, {0, 0, 0, 0xFF}, bytes({1, 2, 3, 0, 4, 5, 6, 0})), 1,
                  bytes({1, 2, 3, 4, 5, 6})},
        PlainCase{"EightBitsWithoutMasksAreGrey", ddsFile(2, 1, 0x40, "\0\0\0\0", 8, {}, bytes({7, 200, 0, 0})), 3,
                  bytes({7, 7, 7, 200, 200, 200})},
        PlainCase{"LuminanceFlagIsGreyWhateverTheMasks",
                  ddsFile(1, 1, kLuminance, "\0\0\0\0", 8, {0xFF, 0, 0, 0}, bytes({7, 0, 0, 0})), 3, bytes({7, 7, 7})},
        PlainCase{"ShortFileLeavesZeros", ddsFile(2, 2, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 4, 5})), 3,
                  bytes({3, 2, 1, 0, 5, 4, 0, 0, 0, 0, 0, 0})},
        PlainCase{"VolumeGivesItsFirstSlice",
                  ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0}), 0, 0x801007, 2), 3,
                  bytes({3, 2, 1})},
        PlainCase{"OtherFourCCIsRefused", ddsFile(4, 4, kFourCC, "DXT2", 0, {}, std::string(16, '\0')), 4, ""},
        PlainCase{"OtherBitCountIsRefused", ddsFile(1, 1, 0x40, "\0\0\0\0", 12, {}, bytes({1, 2, 3, 4})), 3, ""},
        PlainCase{"WidthZeroIsRefused", ddsFile(0, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 4})), 3, ""},
        PlainCase{"SideAbove16384IsRefused", ddsFile(16385, 1, kFourCC, "DXT1", 0, {}, ""), 3, ""},
        PlainCase{"HugeSidesAreRefused", ddsFile(0xFFFFFFFF, 0xFFFFFFFF, 0x40, "\0\0\0\0", 24, {}, ""), 3, ""},
        PlainCase{"DecodedSizeAbove256MiBIsRefused", ddsFile(16384, 16384, kAlphaPixels, "\0\0\0\0", 32, {}, ""), 4,
                  ""}),
    [](const testing::TestParamInfo<PlainCase>& info) { return info.param.name; });

TEST(DdsLoader, WrongMagicOrShortHeaderIsRefused) {
    std::string file = ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0}));
    // Replaces the four magic bytes and leaves a valid header behind them, so the magic alone
    // causes the refusal.
    EXPECT_EQ(load("DDS!" + file.substr(4)), nullptr);
    // One byte short of the 128 that the magic and header need.
    EXPECT_EQ(load(file.substr(0, 127)), nullptr);
}

struct VolumeCase {
    const char* name;
    std::string file;
    bool accepted;
    // Can be 0 for an accepted file: its header was read, but its pixel layout is not one the
    // reader decodes.
    int components;
    std::string pixels;
};

class DdsVolumeRead : public testing::TestWithParam<VolumeCase> {};

// A true result is not enough to use the pixels. With an unknown bit count the reader succeeds,
// sets the sides, and leaves components at 0 and pixels null, so a caller must check one of these
// as well.
TEST_P(DdsVolumeRead, DecodesSlicesInFileOrder) {
    const VolumeCase& row = GetParam();
    DataBuffer buffer("volume.dds", row.file.data(), static_cast<int32_t>(row.file.size()));
    DdsVolume volume;
    ASSERT_EQ(readDdsVolume(buffer, volume), row.accepted);
    if (!row.accepted) return;
    // The sides are read back from the file's own header, width at byte 16, height at 12 and depth
    // at 24, so a row of the table need not repeat them.
    EXPECT_EQ(volume.width, headerField(row.file, 16));
    EXPECT_EQ(volume.height, headerField(row.file, 12));
    EXPECT_EQ(volume.depth, headerField(row.file, 24));
    EXPECT_EQ(volume.components, row.components);
    if (row.components == 0) {
        EXPECT_EQ(volume.pixels, nullptr);
        return;
    }
    // The first factor is cast so that the whole product is worked out in size_t and not in int.
    size_t size = static_cast<size_t>(volume.width) * volume.height * volume.depth * volume.components;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(volume.pixels), size), row.pixels);
}

// Gives 0x801007, the value written out in the volume case of DdsPlain.
constexpr uint32_t kVolumeFlags = 0x1007 | kVolume;

// With both a red and an alpha mask at 8 bits this reader takes alpha and gives one component,
// where DdsLoader takes red and gives three; the two tables hold these rules apart. Bgrx32 drops
// the fourth byte, 9, because the alpha flag is not set. In the size case a slice is 4096 x 4096 x
// 4 bytes, 64 MiB, so four slices would come to exactly 256 MiB and the fifth goes over.
INSTANTIATE_TEST_SUITE_P(
    Table, DdsVolumeRead,
    testing::Values(
        VolumeCase{"Bgra32",
                   ddsFile(1, 1, kAlphaPixels, "\0\0\0\0", 32, {}, bytes({1, 2, 3, 4, 5, 6, 7, 8}), 0, kVolumeFlags, 2),
                   true, 4, bytes({3, 2, 1, 4, 7, 6, 5, 8})},
        VolumeCase{"Bgr24",
                   ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0}), 0, kVolumeFlags, 2), true,
                   3, bytes({3, 2, 1, 6, 5, 4})},
        VolumeCase{"Bgrx32",
                   ddsFile(1, 1, 0x40, "\0\0\0\0", 32, {}, bytes({1, 2, 3, 9, 4, 5, 6, 9}), 0, kVolumeFlags, 2), true,
                   3, bytes({3, 2, 1, 6, 5, 4})},
        VolumeCase{
            "AlphaMaskWins",
            ddsFile(2, 1, 0x40, "\0\0\0\0", 8, {0xFF, 0, 0, 0xFF}, bytes({1, 2, 0, 0, 3, 4, 0, 0}), 0, kVolumeFlags, 2),
            true, 1, bytes({1, 2, 3, 4})},
        VolumeCase{
            "GreenChannel",
            ddsFile(1, 1, 0x40, "\0\0\0\0", 8, {0, 0xFF, 0, 0}, bytes({1, 0, 0, 0, 2, 0, 0, 0}), 0, kVolumeFlags, 2),
            true, 3, bytes({0, 1, 0, 0, 2, 0})},
        VolumeCase{"NoMasksAreGrey",
                   ddsFile(1, 1, 0x40, "\0\0\0\0", 8, {}, bytes({1, 0, 0, 0, 2, 0, 0, 0}), 0, kVolumeFlags, 2), true, 3,
                   bytes({1, 1, 1, 2, 2, 2})},
        VolumeCase{"R5G6B5",
                   ddsFile(1, 1, 0x40, "\0\0\0\0", 16, {0xF800, 0x07E0, 0x001F, 0},
                           bytes({0xFF, 0xFF, 0, 0, 0x41, 0x08, 0, 0}), 0, kVolumeFlags, 2),
                   true, 3, bytes({255, 255, 255, 8, 8, 8})},
        VolumeCase{"OtherBitCountHasNoComponents", ddsFile(1, 1, 0x40, "\0\0\0\0", 12, {}, "", 0, kVolumeFlags, 2),
                   true, 0, ""},
        VolumeCase{"PlainTwoDimensionalFileIsRefused", ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0})),
                   false, 0, ""},
        VolumeCase{"CompressedVolumeIsRefused",
                   ddsFile(4, 4, kFourCC, "DXT1", 0, {}, std::string(16, '\0'), 0, kVolumeFlags, 2), false, 0, ""},
        VolumeCase{"DepthZeroIsRefused",
                   ddsFile(1, 1, 0x40, "\0\0\0\0", 24, {}, bytes({1, 2, 3, 0}), 0, kVolumeFlags, 0), false, 0, ""},
        VolumeCase{"DecodedSizeAbove256MiBIsRefused",
                   ddsFile(4096, 4096, kAlphaPixels, "\0\0\0\0", 32, {}, "", 0, kVolumeFlags, 5), false, 0, ""}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

}  // namespace
