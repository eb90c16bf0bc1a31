// The user's model as its file colours it, on the plain backdrop through the real viewer: each
// fixture shows its colour; a white box shows three distinct greys from the start view and after
// orbiting, and a texture modulates those greys; the carved cube looks the same with any model.
#include "tests/e2e/objects/ModelPictures.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <algorithm>
#include <thread>

namespace {

using modelpictures::boxObj;
using modelpictures::kGreenBackdrop;
using modelpictures::kShadedNoAntialiasing;
using modelpictures::shoot;
using testsupport::Image;
using Pixel = std::array<uint8_t, 3>;

const std::array<Pixel, 2> kCheckerColours = {Pixel{200, 120, 60}, Pixel{60, 120, 200}};
const std::array<double, 3> kCheckerMean = {130, 120, 130};

bool backdrop(const Pixel& p) { return p[0] == 0 && p[1] == 255 && p[2] == 0; }

struct LookCase {
    const char* label;
    const char* settings;
    std::vector<std::string> arguments;  // after the model's name
    std::vector<std::pair<std::string, std::string>> files;
    std::string model;  // relative to bin/
    std::function<void(const Image&)> expectation;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c) { return out << c.label; }

void redBoxIsRed(const Image& image) {
    EXPECT_GT(modelpictures::share(image, [](const Pixel& p) { return p[0] > 90 && p[1] < 20 && p[2] < 20; }), 0.05);
    EXPECT_EQ(modelpictures::share(image, [](const Pixel& p) { return p[0] == p[1] && p[1] == p[2]; }), 0.0);
}

void checkerShows(const Image& image) {
    EXPECT_GT(modelpictures::share(image, [](const Pixel& p) { return p[0] > p[2] + 30 && !backdrop(p); }), 0.02);
    EXPECT_GT(modelpictures::share(image, [](const Pixel& p) { return p[2] > p[0] + 30; }), 0.02);
}

// Blended over the backdrop: its green shows through the red, and no pixel is of the opaque red.
void backdropShowsThrough(const Image& image) {
    EXPECT_GT(modelpictures::share(image, [](const Pixel& p) { return p[0] > 60 && p[1] > 30 && p[1] < 220; }), 0.05);
    EXPECT_EQ(modelpictures::share(image, [](const Pixel& p) { return p[0] > 60 && p[1] < 10; }), 0.0);
}

// Lit smooth from the file's normals: the sides are shaded in many greys (lit flat, a box shows three).
void smoothlyShaded(const Image& image) {
    std::map<int, int> greys;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = image.at(x, y);
            if (p[0] == p[1] && p[1] == p[2]) ++greys[p[0]];
        }
    const auto used = std::count_if(greys.begin(), greys.end(), [](const auto& grey) { return grey.second >= 20; });
    EXPECT_GT(used, 30);
}

// Not washed out: hardly a pixel of the model near white, and its sides in greys of their own.
void notWhite(const Image& image) {
    EXPECT_LT(modelpictures::share(image, [](const Pixel& p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }),
              0.005);
    EXPECT_GE(modelpictures::greyAreas(image, 0.005).size(), 2u);
}

const std::string kWhiteMtl = "newmtl m\nKd 1 1 1\n";
const std::string kRedMtl = "newmtl m\nKd 1 0 0\n";
const std::string kCheckerMtl = "newmtl m\nKd 1 1 1\nmap_Kd checker.tga\n";
const std::string kChecker = modelpictures::checkerTga(8, 8, kCheckerColours);

const LookCase kCases[] = {
    {"ObjDiffuseColour",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kRedMtl}},
     "../box.obj",
     redBoxIsRed},
    {"ObjDiffuseColourFixedPipeline",
     modelpictures::kFixedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kRedMtl}},
     "../box.obj",
     redBoxIsRed},
    {"ObjDiffuseMap",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kCheckerMtl}, {"checker.tga", kChecker}},
     "../box.obj",
     checkerShows},
    {"ObjDiffuseMapFixedPipeline",
     modelpictures::kFixedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kCheckerMtl}, {"checker.tga", kChecker}},
     "../box.obj",
     checkerShows},
    {"ZUpThreeDsUpright", kShadedNoAntialiasing, kGreenBackdrop, {}, "", notWhite},
    {"ObjHalfTransparent",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", boxObj("box.mtl")}, {"box.mtl", "newmtl m\nKd 1 0 0\nd 0.5\n"}},
     "../box.obj",
     backdropShowsThrough},
    {"ObjVertexColours",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", modelpictures::objBoxWithVertexColour("1 0 0")}},
     "../box.obj",
     redBoxIsRed},
    {"ObjNormalsSmooth",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.obj", modelpictures::objBoxWithNormals()}},
     "../box.obj",
     smoothlyShaded},
    {"ThreeDsDiffuseColour",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.3ds", modelpictures::threeDsBox({255, 0, 0}, 0)}},
     "../box.3ds",
     redBoxIsRed},
    {"ThreeDsHalfTransparent",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.3ds", modelpictures::threeDsBox({255, 0, 0}, 50)}},
     "../box.3ds",
     backdropShowsThrough},
    {"AseDiffuseColourWithoutTextureFaces",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ase", modelpictures::aseBox("1.0 0.0 0.0", "")}},
     "../box.ase",
     redBoxIsRed},
    {"AseDiffuseMap",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ase", modelpictures::aseBox("1.0 1.0 1.0", "checker.tga")}, {"checker.tga", kChecker}},
     "../box.ase",
     checkerShows},
    {"PlyVertexColours",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ply", modelpictures::plyBox({255, 0, 0, 255}, false)}},
     "../box.ply",
     redBoxIsRed},
    {"PlyVertexColoursFixedPipeline",
     modelpictures::kFixedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ply", modelpictures::plyBox({255, 0, 0, 255}, false)}},
     "../box.ply",
     redBoxIsRed},
    {"PlyHalfTransparent",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ply", modelpictures::plyBox({255, 0, 0, 128}, false)}},
     "../box.ply",
     backdropShowsThrough},
    {"PlyHalfTransparentFixedPipeline",
     modelpictures::kFixedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ply", modelpictures::plyBox({255, 0, 0, 128}, false)}},
     "../box.ply",
     backdropShowsThrough},
    {"PlyNormalsSmooth",
     kShadedNoAntialiasing,
     kGreenBackdrop,
     {{"box.ply", modelpictures::plyBox({255, 255, 255, 255}, true)}},
     "../box.ply",
     smoothlyShaded},
};

class ModelLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ModelLook, ShowsWhatTheFileSays) {
    const LookCase& c = GetParam();
    std::vector<std::string> arguments = {c.model.empty() ? testsupport::dataPath("app/figure.3ds") : c.model};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    modelpictures::Shot shot = shoot(c.settings, arguments, c.files);
    ASSERT_EQ(shot.picture.width, 640);
    c.expectation(shot.picture);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ModelLook, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The three greys of a white box's visible sides: each within 40-250, 20 levels apart at least.
void expectThreeDistinctSides(const Image& image, const char* view) {
    const std::vector<modelpictures::GreyArea> sides = modelpictures::greyAreas(image, 0.01);
    ASSERT_EQ(sides.size(), 3u) << view;
    for (size_t i = 0; i < sides.size(); ++i) {
        EXPECT_GE(sides[i].level, 40) << view;
        EXPECT_LE(sides[i].level, 250) << view;
        for (size_t j = i + 1; j < sides.size(); ++j)
            EXPECT_GE(std::fabs(sides[i].level - sides[j].level), 20) << view << ": sides " << i << " and " << j;
    }
}

// Through the X server: the start view, then left drags of 225 pixels (0.4 degree each) to the right.
TEST(ModelLight, WhiteBoxSidesDifferFromEveryOrbitView) {
    testsupport::ViewerSetup setup;
    setup.mainIni = kShadedNoAntialiasing;
    setup.screen = "640x480x24";
    setup.arguments = {"../box.obj"};
    setup.arguments.insert(setup.arguments.end(), kGreenBackdrop.begin(), kGreenBackdrop.end());
    testsupport::ViewerRun viewer(setup);
    ASSERT_TRUE(testsupport::writeFile(viewer.root() + "/box.obj", boxObj("box.mtl")));
    ASSERT_TRUE(testsupport::writeFile(viewer.root() + "/box.mtl", kWhiteMtl));
    ASSERT_TRUE(viewer.start());
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); };
    const auto dragQuarterTurn = [&] {
        std::vector<std::array<int, 2>> points;
        for (int x = 200; x <= 425; x += 15) points.push_back({x, 300});
        ASSERT_TRUE(viewer.drag(points));
    };
    Image start, quarter, half;
    settle();
    ASSERT_TRUE(viewer.grab(start));
    expectThreeDistinctSides(start, "start view");
    dragQuarterTurn();
    settle();
    ASSERT_TRUE(viewer.grab(quarter));
    expectThreeDistinctSides(quarter, "after 90 degrees");
    dragQuarterTurn();
    settle();
    ASSERT_TRUE(viewer.grab(half));
    expectThreeDistinctSides(half, "after 180 degrees");
    EXPECT_NE(start.rgb, quarter.rgb);
    EXPECT_NE(quarter.rgb, half.rgb);
    const testsupport::ViewerOutcome outcome = viewer.quit(std::chrono::seconds(30));
    EXPECT_EQ(outcome.exitStatus, 0);
}

// The textured box from the start view: over each side that the white box shows in one grey, the
// mean of each channel is the image's mean times that grey over 255, within 12 levels.
TEST(ModelLight, TextureModulatesTheSidesGrey) {
    const modelpictures::Shot white =
        shoot(kShadedNoAntialiasing, {"../box.obj", "--backdrop", "plain", "--background", "#00ff00"},
              {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kWhiteMtl}});
    const modelpictures::Shot textured =
        shoot(kShadedNoAntialiasing, {"../box.obj", "--backdrop", "plain", "--background", "#00ff00"},
              {{"box.obj", boxObj("box.mtl")}, {"box.mtl", kCheckerMtl}, {"checker.tga", kChecker}});
    const std::vector<modelpictures::GreyArea> sides = modelpictures::greyAreas(white.picture, 0.01);
    ASSERT_EQ(sides.size(), 3u);
    for (const modelpictures::GreyArea& side : sides) {
        ASSERT_FALSE(side.inner.empty());
        std::array<double, 3> mean = {0, 0, 0};
        for (const auto& [x, y] : side.inner)
            for (size_t c = 0; c < 3; ++c) mean[c] += textured.picture.at(x, y)[c];
        for (size_t c = 0; c < 3; ++c) {
            mean[c] /= static_cast<double>(side.inner.size());
            EXPECT_NEAR(mean[c], kCheckerMean[c] * side.level / 255, 12) << "channel " << c << ", grey " << side.level;
        }
    }
}

// The cube's pixels are those that differ between the scene with and without it. With a model in the
// sofa's place and a red object texture, the fly camera at the README's place: those pixels are the
// same as in the scene without a model.
TEST(ModelLight, CubeMirrorsTheSceneImageWithAnyModel) {
    const std::vector<std::string> view = {"--window", "640x480", "--camera", "15,4,-35,-0.3,-7", "--frames", "60"};
    const char* withoutCube = "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG none;\n";
    const modelpictures::Shot scene = shoot(kShadedNoAntialiasing, view, {});
    const modelpictures::Shot noCube = shoot(withoutCube, view, {});
    std::vector<std::string> withModel = {"../box.obj", "--texture", "../red.tga"};
    withModel.insert(withModel.end(), view.begin(), view.end());
    const modelpictures::Shot model =
        shoot(kShadedNoAntialiasing, withModel,
              {{"box.obj", boxObj("box.mtl")},
               {"box.mtl", kWhiteMtl},
               {"red.tga", modelpictures::checkerTga(8, 8, {Pixel{255, 0, 0}, Pixel{255, 0, 0}})}});
    ASSERT_EQ(scene.picture.rgb.size(), noCube.picture.rgb.size());
    ASSERT_EQ(scene.picture.rgb.size(), model.picture.rgb.size());
    int cubePixels = 0, differing = 0;
    for (int y = 0; y < scene.picture.height; ++y)
        for (int x = 0; x < scene.picture.width; ++x) {
            if (scene.picture.at(x, y) == noCube.picture.at(x, y)) continue;
            ++cubePixels;
            if (model.picture.at(x, y) != scene.picture.at(x, y)) ++differing;
        }
    EXPECT_GT(cubePixels, 1000);
    EXPECT_EQ(differing, 0);
}

}  // namespace
