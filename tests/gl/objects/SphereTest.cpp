/*
 * Puts the sphere into an engine together with the sky and checks its material, its place in the
 * world's collider list, its fogged colour on screen and the GL state after drawing. The fixture
 * links both objects before Init, so each test begins with a scene that is ready to draw.
 */
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_Back.h"
#include "objects/txObj_Sphere.h"
#include "engine/txcSimple.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class Sphere : public ::testing::Test {
protected:
    void SetUp() override {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("sphere");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
        engine->LinkObject(&sky);
        engine->AddObject(&sphere, 3);
        engine->Init();
        engine->Reshape(256, 256);
    }

    void TearDown() override {
        engine.reset();
        tree.reset();
    }

    // Both objects are declared before the engine, which is given their addresses and has to go
    // first.
    std::unique_ptr<SceneTree> tree;
    txObj_Back sky;
    txObj_Sphere sphere;
    std::unique_ptr<txEngine> engine;
};

TEST_F(Sphere, InitSetsTheMaterialAndPlaceAndAppendsTheCollider) {
    EXPECT_TRUE(glIsTexture(sphere.texture.texture));
    EXPECT_EQ(sphere.program, nullptr);
    EXPECT_FLOAT_EQ(sphere.color.shininess, 20);
    const float diffuse[4] = {1, 1, 1, 0.5f}, specular[4] = {0.9f, 0.7f, 0.7f, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sphere.color.diffuse[i], diffuse[i]);
        EXPECT_FLOAT_EQ(sphere.color.specular[i], specular[i]);
        EXPECT_FLOAT_EQ(sphere.color.ambient[i], 1);
        EXPECT_FLOAT_EQ(sphere.color.emission[i], 1);
    }
    EXPECT_FLOAT_EQ(sphere.matrix.translation[0], 0);
    EXPECT_FLOAT_EQ(sphere.matrix.translation[1], -8);
    EXPECT_FLOAT_EQ(sphere.matrix.translation[2], 0);

    const txWorld& world = *engine->world;
    // Together these pin the list to two entries: the one already there and the sphere's, linked
    // both ways and ending in null. The collider's centre repeats the translation, (0, -8, 0).
    EXPECT_EQ(world.collidersLast, &sphere.collider);
    EXPECT_EQ(world.collidersFirst->next, &sphere.collider);
    EXPECT_EQ(sphere.collider.prev, world.collidersFirst);
    EXPECT_EQ(sphere.collider.next, nullptr);
    EXPECT_EQ(sphere.collider.mode, 1);
    EXPECT_FLOAT_EQ(sphere.collider.centreX, 0);
    EXPECT_FLOAT_EQ(sphere.collider.centreY, -8);
    EXPECT_FLOAT_EQ(sphere.collider.centreZ, 0);
    EXPECT_FLOAT_EQ(sphere.collider.radius, 10);
}

// Drawn after the sky, the sphere covers it; with all its colours white (emission included) it
// shows its one-colour environment map, under the engine's linear fog (7 to 100, grey 0.5).
TEST_F(Sphere, ShowsItsTextureInFrontOfTheSky) {
    objects_test::drawFrame(*engine, [] { gluLookAt(0, 5, 30, 0, -8, 0, 0, 1, 0); });
    objects_test::Picture picture;
    // The sphere's nearest point is its radius closer than its centre, (0, -8, 0).
    const double distance = std::sqrt(13.0 * 13.0 + 30.0 * 30.0) - 10;
    // The share of the object's own colour in linear fog: (100 - 22.7) / 93 is about 0.83.
    const double f = (100 - distance) / (100 - 7);
    // Fog grey 0.5 is 127.5 on the byte scale. The map's (200, 120, 40) becomes about (188, 121,
    // 55).
    const auto fogged = [f](int channel) { return static_cast<int>(std::lround(f * channel + (1 - f) * 127.5)); };
    const objects_test::Rgb kernel = {fogged(200), fogged(120), fogged(40)};
    // Points up to 28 pixels off the middle lie slightly farther away than the nearest one; the
    // tolerance takes up that difference in fog.
    for (int at : {100, 128, 156}) {
        EXPECT_TRUE(objects_test::near(picture.at(at, 128), kernel, 8)) << "x " << at;
        EXPECT_TRUE(objects_test::near(picture.at(128, at), kernel, 8)) << "y " << at;
    }
    // Beside the sphere the sky's red and green bands are expected in their plain colours, with no
    // fog mixed in.
    EXPECT_TRUE(objects_test::near(picture.at(4, 4), {220, 30, 30}, 8));
    EXPECT_TRUE(objects_test::near(picture.at(128, 252), {30, 200, 30}, 8));
}

TEST_F(Sphere, LeavesDepthTestingOnTexturingOffAndTheMatrixAsItWas) {
    objects_test::expectModelviewKept([&] {
        // The sky leaves depth testing off and texturing on, the reverse of what is expected
        // below, so those results must come from the sphere's draw.
        sky.Draw();
        sphere.Draw();
    });
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    GLint mode = 0;
    // The generation mode outlives the disabled switches and so still tells that sphere mapping
    // was used.
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_SPHERE_MAP);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
