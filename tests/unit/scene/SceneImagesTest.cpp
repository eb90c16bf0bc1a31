// The demonstration scene's images decode through the texture library with the sizes they were made
// at, stay within their file budget, and have the properties the scene relies on.
#include "tests/support/TestPaths.h"
#include "texture/Texture.h"
#include "texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const std::string kImages = ORVALIS_SOURCE_DIR "/Resources/Images/";
constexpr size_t kFileBudget = 300 * 1024;

std::unique_ptr<Texture> load(const char* name) {
    return std::unique_ptr<Texture>(loadImage((kImages + name).c_str()));
}

int channel(const Texture& image, int x, int y, int c) {
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * image.components + c];
}

// Mean absolute difference, over all rows and channels, between two columns of the image.
double columnDifference(const Texture& image, int a, int b) {
    long total = 0;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < image.components; ++c) total += std::abs(channel(image, a, y, c) - channel(image, b, y, c));
    return static_cast<double>(total) / (image.height * image.components);
}

// The same between two rows.
double rowDifference(const Texture& image, int a, int b) {
    long total = 0;
    for (int x = 0; x < image.width; ++x)
        for (int c = 0; c < image.components; ++c) total += std::abs(channel(image, x, a, c) - channel(image, x, b, c));
    return static_cast<double>(total) / (image.width * image.components);
}

struct ImageRow {
    const char* name;
    int width;
    int height;
};

class SceneImage : public ::testing::TestWithParam<ImageRow> {};

TEST_P(SceneImage, DecodesAtItsSizeWithinBudget) {
    const ImageRow& row = GetParam();
    std::unique_ptr<Texture> image = load(row.name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, row.width);
    EXPECT_EQ(image->height, row.height);
    EXPECT_EQ(image->components, 3);
    EXPECT_FALSE(image->compressed);
    EXPECT_LT(testsupport::readFile(kImages + row.name).size(), kFileBudget);
}

INSTANTIATE_TEST_SUITE_P(Resources, SceneImage,
                         ::testing::Values(ImageRow{"Sky5.jpg", 1024, 1024}, ImageRow{"Kernel.jpg", 512, 512},
                                           ImageRow{"Fog1.jpg", 256, 256}, ImageRow{"Flower.jpg", 512, 512},
                                           ImageRow{"Skin.jpg", 512, 512}),
                         [](const ::testing::TestParamInfo<ImageRow>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

// Textures that the scene repeats (the ground's, the sofa's, the drifting fog) meet themselves
// without a seam: across each edge they change no more than between neighbouring texels inside
// that, like the edge, straddle a boundary of the JPEG's 8 x 8 blocks.
class RepeatedImage : public ::testing::TestWithParam<const char*> {};

TEST_P(RepeatedImage, TilesWithoutSeams) {
    std::unique_ptr<Texture> image = load(GetParam());
    ASSERT_NE(image, nullptr);
    const int w = image->width, h = image->height;
    EXPECT_LT(columnDifference(*image, 0, w - 1), 2.0 * columnDifference(*image, w / 2 - 1, w / 2));
    EXPECT_LT(rowDifference(*image, 0, h - 1), 2.0 * rowDifference(*image, h / 2 - 1, h / 2));
}

INSTANTIATE_TEST_SUITE_P(Resources, RepeatedImage, ::testing::Values("Flower.jpg", "Skin.jpg", "Fog1.jpg"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Looking level the sky shows the lower half of the picture, looking up the upper half: its
// bottom (row 0 of the image) is pale haze and the clear sky three quarters up is the deep blue
// overhead. Clouds are white, so a row's bluest texel tells its clear sky.
TEST(SkyImage, RisesFromHazeToBlue) {
    std::unique_ptr<Texture> sky = load("Sky5.jpg");
    ASSERT_NE(sky, nullptr);
    auto clearBlueness = [&](int y) {
        int most = -255;
        for (int x = 0; x < sky->width; ++x) most = std::max(most, channel(*sky, x, y, 2) - channel(*sky, x, y, 0));
        return most;
    };
    EXPECT_LT(clearBlueness(0), 45);
    EXPECT_GT(clearBlueness(sky->height * 3 / 4), 100);
}

}  // namespace
