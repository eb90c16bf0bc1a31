/*
 * The tests cover how textures store their pixels and how image sizes are worked out. setRow packs
 * 32-bit source pixels into as many bytes as the image has components, compressedLevelSize counts
 * whole blocks, and imageBytesWithinLimits gives a byte count, or 0 as its refusal. Table rows
 * carry the inputs together with the expected result.
 */
#include "texture/ImageLimits.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RowCase {
    int components;
    int format;
    std::string row;  // the stored bytes of a 2-pixel row
};

class TextureSetRow : public testing::TestWithParam<RowCase> {};

// Source pixels: bytes 1 2 3 4 and 5 6 7 8 (red, green, blue, alpha).
const uint32_t kSource[2] = {0x04030201u, 0x08070605u};

TEST_P(TextureSetRow, KeepsTheLeadingBytesOfEachPixel) {
    const RowCase& row = GetParam();
    Texture image(2, 3, row.components);
    EXPECT_EQ(image.format, row.format);
    EXPECT_EQ(image.levels, 1);
    EXPECT_FALSE(image.compressed);
    // Only the middle of three rows is written. The zero rows around it show that new pixels start
    // as zero and that the write stays within its row.
    image.setRow(1, kSource);
    size_t rowBytes = 2 * static_cast<size_t>(row.components);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image.pixels), 3 * rowBytes),
              std::string(rowBytes, '\0') + row.row + std::string(rowBytes, '\0'));
}

// One component keeps the first byte of each pixel, 1 and 5. Two components have no format, so the
// row stays zero; its expected value is built by length because a literal would end at the first
// zero.
INSTANTIATE_TEST_SUITE_P(Table, TextureSetRow,
                         testing::Values(RowCase{4, 0x1908, "\x01\x02\x03\x04\x05\x06\x07\x08"},
                                         RowCase{3, 0x1907, "\x01\x02\x03\x05\x06\x07"}, RowCase{1, 0x1906, "\x01\x05"},
                                         RowCase{2, -1, std::string(4, '\0')}));

TEST(Texture, RowsOutsideTheImageAreIgnored) {
    Texture image(2, 1, 3);
    // With a height of 1, row 1 is already the first one past the end.
    for (int row : {-1, 1, 1000}) image.setRow(row, kSource);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image.pixels), 6), std::string(6, '\0'));
}

TEST(Texture, CompressedTextureHoldsItsBlocks) {
    // The 80 bytes hold both levels: four 16-byte blocks for 8 x 8, then one for 4 x 4.
    CompressedTexture image(8, 8, 4, 0x83F3, 2, 80);
    EXPECT_TRUE(image.compressed);
    EXPECT_EQ(image.levels, 2);
    EXPECT_EQ(image.format, 0x83F3);
    ASSERT_NE(image.pixels, nullptr);
}

struct LevelCase {
    int format;
    int width;
    int height;
    size_t bytes;
};

class CompressedLevelSize : public testing::TestWithParam<LevelCase> {};

TEST_P(CompressedLevelSize, CountsWholeBlocks) {
    EXPECT_EQ(compressedLevelSize(GetParam().format, GetParam().width, GetParam().height), GetParam().bytes);
}

// Sides are divided by 4 and rounded up, with at least one block: 13 x 7 gives 4 x 2 blocks of 16
// bytes, 128 in all, and 0 x 0 still gives one block of 8.
INSTANTIATE_TEST_SUITE_P(Table, CompressedLevelSize,
                         testing::Values(LevelCase{0x83F0, 256, 256, 32768}, LevelCase{0x83F1, 4, 4, 8},
                                         LevelCase{0x83F0, 1, 1, 8}, LevelCase{0x83F0, 0, 0, 8},
                                         LevelCase{0x83F2, 5, 5, 64}, LevelCase{0x83F3, 4, 1, 16},
                                         LevelCase{0x83F3, 13, 7, 128}));

struct LimitCase {
    int64_t width;
    int64_t height;
    int64_t depth;
    int64_t bytesPerPixel;
    size_t bytes;
};

class ImageLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(ImageLimits, RefusesEmptyHugeAndOverflowingSizes) {
    const LimitCase& row = GetParam();
    EXPECT_EQ(imageBytesWithinLimits(row.width, row.height, row.depth, row.bytesPerPixel), row.bytes);
}

// 16384 x 4096 x 4 is exactly 256 MiB and passes; one more row does not. Each factor needs its own
// check, since -5 x -5 has a positive product and INT64_MAX times 8 overflows.
INSTANTIATE_TEST_SUITE_P(Table, ImageLimits,
                         testing::Values(LimitCase{13, 7, 1, 3, 273}, LimitCase{16384, 4096, 1, 4, 256u << 20},
                                         LimitCase{16384, 4097, 1, 4, 0}, LimitCase{16385, 1, 1, 1, 0},
                                         LimitCase{1, 16385, 1, 1, 0}, LimitCase{0, 5, 1, 3, 0},
                                         LimitCase{5, 0, 1, 3, 0}, LimitCase{5, 5, 0, 3, 0}, LimitCase{5, 5, 1, 0, 0},
                                         LimitCase{-5, -5, 1, 3, 0}, LimitCase{16384, 16384, 16384, 4, 0},
                                         LimitCase{2, 2, 2, INT64_MAX, 0}, LimitCase{64, 64, 64, 4, 1u << 20}));

}  // namespace
