/*
 * Puts the steering camera at points inside, on and just outside a sphere and a box, lets the
 * collision actor draw once, and checks where the camera ends up. An accepted position stays as it
 * is; a refused one is replaced by the shown camera's position. The fixture builds a scene folder
 * with its images before the engine, then registers the actor and both colliders before Init.
 */
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_CSG_Cube.h"
#include "objects/txObj_CollisionActor.h"
#include "objects/txObj_Sphere.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct PositionCase {
    const char* name;
    float position[3];
    bool accepted;
};

// gtest finds this by name and prints the row's name instead of its raw bytes.
void PrintTo(const PositionCase& row, std::ostream* out) { *out << row.name; }

// The sphere and the cube registered through their Init in a real engine; the collision actor
// asks the world's colliders about the steering camera and pulls it back when one refuses.
class Colliders : public ::testing::TestWithParam<PositionCase> {
protected:
    void SetUp() override {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("colliders");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
        engine->LinkObject(&actor);
        engine->AddObject(&sphere, 3);
        engine->LinkObject(&cube);
        engine->Init();
    }

    void TearDown() override {
        // The engine goes first, while the scene folder and the three objects it was given by
        // address still exist.
        engine.reset();
        tree.reset();
    }

    std::unique_ptr<SceneTree> tree;
    txObj_CollisionActor actor;
    txObj_Sphere sphere;
    txObj_CSG_Cube cube;
    std::unique_ptr<txEngine> engine;
};

TEST_P(Colliders, KeepTheCameraOutOfTheSphereAndTheCubesBox) {
    const PositionCase& row = GetParam();
    txWorld& world = *engine->world;
    for (int i = 0; i < 3; ++i) world.steeringCamera.position[i] = row.position[i];
    // Copied before Draw, so the comparison uses the position the actor had to fall back on.
    const Camera shown = world.shownCamera;
    glPushMatrix();
    actor.Draw();
    glPopMatrix();
    for (int i = 0; i < 3; ++i) {
        const float expected = row.accepted ? row.position[i] : shown.position[i];
        EXPECT_FLOAT_EQ(world.steeringCamera.position[i], expected) << "axis " << i;
    }
}

// The rows fit a sphere of radius 10 around (0, -8, 0), topping out at y = 2, and a box reaching
// 3.5 to the side and 24.5 up. Points exactly on a surface are refused. At y = 1.9 both shapes
// refuse, at 2.1 only the box does.
INSTANTIATE_TEST_SUITE_P(
    Rows, Colliders,
    ::testing::Values(PositionCase{"Start", {15, 4, 0}, true},
                      PositionCase{"JustInsideTheSphere", {9.99f, -8, 0}, false},
                      PositionCase{"OnTheSpheresSurface", {0, -8, -10}, false},
                      PositionCase{"JustOutsideTheSphere", {0, -8, 10.01f}, true},
                      PositionCase{"BelowTheSpheresTopInsideTheBox", {0, 1.9f, 0}, false},
                      PositionCase{"InsideTheBoxAboveTheSphere", {0, 2.1f, 0}, false},
                      PositionCase{"OnTheBoxsSide", {3.5f, 20, 0}, false},
                      PositionCase{"BesideTheBox", {3.51f, 20, 0}, true},
                      PositionCase{"OnTheBoxsTop", {-3.5f, 24.5f, 3.5f}, false},
                      PositionCase{"AboveTheBox", {0, 24.51f, 0}, true},
                      PositionCase{"InFrontOfTheBox", {0, 20, -3.51f}, true}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

}  // namespace
