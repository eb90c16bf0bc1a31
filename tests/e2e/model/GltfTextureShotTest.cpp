// A .glb made here, with a texture red in its top half and blue in its bottom half on a quad, through
// the real viewer's --screenshot: the red half shows above the blue one.
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"
#include "tests/unit/model/GltfBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using testsupport::Image;

std::string quadGlb() {
    testsupport::GltfBuilder b;
    b.accessor(testsupport::floatBytes({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}), 4, "VEC3", 5126);
    // glTF's v runs down the image: the quad's top corners take its top row.
    b.accessor(testsupport::floatBytes({0, 1, 1, 1, 1, 0, 0, 0}), 4, "VEC2", 5126);
    b.accessor(testsupport::u16Bytes({0, 1, 2, 0, 2, 3}), 6, "SCALAR", 5123);
    const int image = b.view(testsupport::pngTwoByTwo({255, 0, 0, 255, 0, 0}, {0, 0, 255, 0, 0, 255}));
    b.member("images", "[{\"bufferView\":" + std::to_string(image) + ",\"mimeType\":\"image/png\"}]");
    b.member("samplers", "[{\"minFilter\":9728,\"magFilter\":9728}]");
    b.member("textures", "[{\"source\":0,\"sampler\":0}]");
    b.member("materials", "[{\"doubleSided\":true,\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}]");
    b.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"indices\":2,\"material\":0}]");
    return b.glb();
}

// The mean row of the pixels where one channel stands well above the other two.
double meanRowWhere(const Image& image, int channel, int& count) {
    double rows = 0;
    count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto rgb = image.at(x, y);
            const int own = rgb[channel], other = std::max(rgb[(channel + 1) % 3], rgb[(channel + 2) % 3]);
            if (own > other + 40) rows += y, ++count;
        }
    return count ? rows / count : 0;
}

TEST(GltfTextureShot, TheTextureShowsTheRightWayUp) {
    const std::string folder = testsupport::makeScratchDir("gltf-shot");
    ASSERT_TRUE(testsupport::writeFile(folder + "/quad.glb", quadGlb()));
    testsupport::ViewerSetup setup;
    setup.arguments = {folder + "/quad.glb", "--backdrop", "plain",        "--window",   "320x240",
                       "--frames",           "5",          "--screenshot", "../shot.png"};
    testsupport::ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.launch());
    const testsupport::ViewerOutcome outcome = viewer.waitForExit(std::chrono::seconds(120));
    EXPECT_EQ(0, outcome.exitStatus) << outcome.standardError;
    Image picture;
    ASSERT_TRUE(testsupport::readImage(viewer.root() + "/shot.png", picture));
    int red = 0, blue = 0;
    const double redRow = meanRowWhere(picture, 0, red);
    const double blueRow = meanRowWhere(picture, 2, blue);
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
    EXPECT_LT(redRow, blueRow);
}

}  // namespace
