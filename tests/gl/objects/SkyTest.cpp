/*
 * Draws the sky through the engine and checks its set-up, the part of the image shown for a camera
 * pitch, its cover over earlier drawing and the GL state it leaves. Each test links its objects
 * first and then calls start, which initialises the engine and gives it a square view. Colours are
 * read back from the window and compared with the bands of the test image.
 */
#include "engine/txEngine.h"
#include "engine/txObject.h"
#include "engine/txWorld.h"
#include "objects/txObj_Back.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using objects_test::Rgb;

// The bands of the test sky, by texture coordinate t.
const Rgb kRed = {220, 30, 30};       // t in [0, 0.25)
const Rgb kGreen = {30, 200, 30};     // [0.25, 0.5)
const Rgb kBlue = {30, 30, 220};      // [0.5, 0.75)
const Rgb kYellow = {220, 220, 30};   // [0.75, 1]
const int kTolerance = 8;             // the JPEG's flat bands come back within a few levels

// Paints the whole view magenta, depth-tested, before the sky.
class Painter : public txObject {
public:
    // The quad lies at z = -0.5, nearer than the sky at -1.5, so a sky that was depth-tested
    // against it would stay hidden. Lighting is off meanwhile because glColor3f would otherwise
    // not set the colour directly.
    void Draw() override {
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glColor3f(1, 0, 1);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, -0.5f);
        glVertex3f(1, -1, -0.5f);
        glVertex3f(1, 1, -0.5f);
        glVertex3f(-1, 1, -0.5f);
        glEnd();
        glEnable(GL_LIGHTING);
        glPopMatrix();
    }
};

class Sky : public ::testing::Test {
protected:
    void SetUp() override {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("sky");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
    }

    void TearDown() override {
        engine.reset();
        tree.reset();
    }

    // Kept out of SetUp because the tests link different objects, and these have to be in the
    // engine before Init.
    void start() {
        engine->Init();
        engine->Reshape(256, 256);
    }

    // The engine is given the addresses of painter and sky, so it is declared after them and
    // destroyed before them.
    std::unique_ptr<SceneTree> tree;
    Painter painter;
    txObj_Back sky;
    std::unique_ptr<txEngine> engine;
};

TEST_F(Sky, InitLoadsTheImageAndSetsTheMaterialAndPlace) {
    engine->LinkObject(&sky);
    start();
    EXPECT_TRUE(glIsTexture(sky.texture.texture));
    EXPECT_EQ(sky.program, nullptr);
    const float diffuse[4] = {1, 1, 1, 1}, specular[4] = {0, 10, 10, 10}, ambient[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sky.color.diffuse[i], diffuse[i]);
        EXPECT_FLOAT_EQ(sky.color.specular[i], specular[i]);
        EXPECT_FLOAT_EQ(sky.color.ambient[i], ambient[i]);
        EXPECT_FLOAT_EQ(sky.color.emission[i], 1);
    }
    EXPECT_FLOAT_EQ(sky.color.shininess, 10);
    EXPECT_FLOAT_EQ(sky.matrix.translation[0], 0);
    EXPECT_FLOAT_EQ(sky.matrix.translation[1], 0);
    EXPECT_FLOAT_EQ(sky.matrix.translation[2], -1.5f);
}

// One pitch in degrees with the scroll and colours expected for it. Negative pitch looks up, and
// the scroll is then half the sine of the angle: -30 gives 0.25, where a linear scale would give
// about 0.17. Level and downward pitches keep 0.
struct PitchCase {
    const char* name;
    float pitch;
    float scroll;
    Rgb lower;  // a quarter of the way up the window
    Rgb upper;  // three quarters of the way up
};

void PrintTo(const PitchCase& row, std::ostream* out) { *out << row.name; }

class SkyPitch : public Sky, public ::testing::WithParamInterface<PitchCase> {};

// Only half of the image's height shows at a time; the window sees t from scroll + 0.1 to
// scroll + 0.4 of it, whatever the view.
TEST_P(SkyPitch, ShowsTheHalfOfTheImageThatThePitchScrollsTo) {
    const PitchCase& row = GetParam();
    engine->LinkObject(&sky);
    start();
    // Set after start and before the frame, since the scroll is checked once the sky has been
    // drawn.
    engine->world->shownCamera.pitch = row.pitch;
    objects_test::drawFrame(*engine, [] { gluLookAt(50, 20, 10, 0, 0, 0, 0, 1, 0); });
    EXPECT_NEAR(sky.scroll, row.scroll, 1e-6);

    objects_test::Picture picture;
    // Row 64 shows t of about scroll + 0.1 + 0.3 * 64 / 256 = scroll + 0.175, and row 192 about
    // scroll + 0.325. With scroll 0.25 these are 0.425, green, and 0.575, blue. Rows 2 and 253
    // check that the same bands reach the window's edges, and the seam between them falls near row
    // 128.
    for (int x : {8, 128, 247}) {
        EXPECT_TRUE(objects_test::near(picture.at(x, 64), row.lower, kTolerance)) << "x " << x;
        EXPECT_TRUE(objects_test::near(picture.at(x, 192), row.upper, kTolerance)) << "x " << x;
        EXPECT_TRUE(objects_test::near(picture.at(x, 2), row.lower, kTolerance)) << "x " << x;
        EXPECT_TRUE(objects_test::near(picture.at(x, 253), row.upper, kTolerance)) << "x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SkyPitch,
                         ::testing::Values(PitchCase{"Level", 0, 0, kRed, kGreen},
                                           PitchCase{"StraightUp", -90, 0.5f, kBlue, kYellow},
                                           PitchCase{"HalfwayUp", -30, 0.25f, kGreen, kBlue},
                                           PitchCase{"Down", 45, 0, kRed, kGreen},
                                           PitchCase{"StraightDown", 90, 0, kRed, kGreen}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

// The painter is linked first so that it draws first; any magenta left in the picture is a spot
// the sky missed.
TEST_F(Sky, CoversWhatWasDrawnBeforeIt) {
    engine->LinkObject(&painter);
    engine->LinkObject(&sky);
    start();
    objects_test::drawFrame(*engine);
    objects_test::Picture picture;
    for (int y = 4; y < 256; y += 16)
        for (int x = 4; x < 256; x += 16) {
            const Rgb expected = y < 128 ? kRed : kGreen;
            // The sampled rows are 4, 20, 36 and so on, so this leaves out just row 132.
            if (y > 120 && y < 136) continue;  // the bands' blended edge
            EXPECT_TRUE(objects_test::near(picture.at(x, y), expected, kTolerance)) << x << ", " << y;
        }
}

TEST_F(Sky, LeavesDepthTestingOffFogOnTheTextureOnAndTheMatrixAsItWas) {
    engine->LinkObject(&sky);
    start();
    // Switched on beforehand, so that finding it off afterwards is the work of Draw.
    glEnable(GL_DEPTH_TEST);
    objects_test::expectModelviewKept([&] { sky.Draw(); });
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
