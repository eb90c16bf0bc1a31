#include "objects/AntialiasOffsets.h"
#include "objects/txObj_Antialias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class SupportedCount : public ::testing::TestWithParam<int32_t> {};

TEST_P(SupportedCount, MakesABracketingObjectWithItsTable) {
    const int32_t count = GetParam();
    txObj_Antialias antialias(count);
    EXPECT_EQ(antialias.mode, 1);
    EXPECT_EQ(antialias.count, count);
    ASSERT_NE(antialias.offsets, nullptr);
    EXPECT_EQ(antialias.offsets, antialiasOffsets(count));
    EXPECT_EQ(antialias.prev, nullptr);
    EXPECT_EQ(antialias.next, nullptr);
    // Every table holds sub-pixel offsets around 0.
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_TRUE(std::fabs(antialias.offsets[i]) < 0.5f) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SupportedCount, ::testing::Values(2, 3, 4, 8, 15, 16, 24, 66));

class UnsupportedCount : public ::testing::TestWithParam<int32_t> {};

TEST_P(UnsupportedCount, MakesAnInactiveObject) {
    txObj_Antialias antialias(GetParam());
    EXPECT_EQ(antialias.mode, 5);
    EXPECT_EQ(antialias.offsets, nullptr);
    EXPECT_EQ(antialias.count, 0);
    EXPECT_EQ(antialiasOffsets(GetParam()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, UnsupportedCount, ::testing::Values(-4, 0, 1, 5, 6, 12, 32, 65, 67));

TEST(AntialiasOffsets, TwoSamplesAreADiagonalPair) {
    const float* offsets = antialiasOffsets(2);
    ASSERT_NE(offsets, nullptr);
    EXPECT_FLOAT_EQ(offsets[0], 0.246490f);
    EXPECT_FLOAT_EQ(offsets[1], -0.246490f);
}

// Sixteen distinct steps of 1/16 pixel around the centre, ordered so that every even prefix
// averages to the centre and the first 4 and 8 samples already span the pixel.
TEST(AntialiasOffsets, SixteenSamplesAreDistinctStepsInACentredOrder) {
    const float* offsets = antialiasOffsets(16);
    ASSERT_NE(offsets, nullptr);
    std::vector<float> sorted(offsets, offsets + 16);
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(sorted[k], (k + 0.5f) / 16 - 0.5f) << "step " << k;
    float sum = 0;
    for (int i = 0; i < 16; ++i) {
        sum += offsets[i];
        if (i % 2) {
            EXPECT_NEAR(sum, 0.0f, 1e-6f) << "after " << i + 1 << " samples";
        }
    }
    // Gaps of the sorted prefix: 1/4 for the first 4 samples and 1/8 for the first 8, with 3/16 across
    // the centre (the steps are symmetric, so 0 itself is not among them).
    for (int prefix : {4, 8}) {
        std::vector<float> first(offsets, offsets + prefix);
        std::sort(first.begin(), first.end());
        for (int i = 1; i < prefix; ++i) {
            float gap = first[i] - first[i - 1];
            float expected = i == prefix / 2 ? 0.1875f : 1.0f / prefix;
            EXPECT_FLOAT_EQ(gap, expected) << prefix << " samples, gap " << i;
        }
    }
}

TEST(AntialiasOffsets, LastEntriesOfTheLongTables) {
    struct Row {
        int32_t count;
        float last;
    };
    for (const Row& row : {Row{3, 0.117148f}, Row{4, 0.296924f}, Row{8, 0.164216f}, Row{15, -0.370610f},
                           Row{24, 0.297997f}, Row{66, 0.145087f}}) {
        const float* offsets = antialiasOffsets(row.count);
        ASSERT_NE(offsets, nullptr) << row.count;
        EXPECT_FLOAT_EQ(offsets[row.count - 1], row.last) << row.count;
    }
}

}  // namespace
