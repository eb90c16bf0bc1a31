/*
 * Checks how txObj_CollisionActor lets the world's colliders veto a camera move and how it applies
 * the view. The world holds a steering camera, which input changes, and a shown camera, which is
 * what gets drawn. On Draw the actor asks the colliders about the steering position, and after a
 * rejection it overwrites the steering camera with the shown one. Scripted colliders test the walk
 * on its own, then a real sphere and txObj_CameraGradualMotion test the effect over several engine
 * frames.
 */
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_CameraGradualMotion.h"
#include "objects/txObj_CollisionActor.h"
#include "objects/txcSphere.h"
#include "engine/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <ostream>
#include <vector>

namespace {

// Answers a fixed verdict and counts how often it is asked, and with which point.
class CountingCollider : public txcSimple {
public:
    // The mode belongs to the base class, so it is assigned in the body and cannot go in the
    // initialiser list.
    CountingCollider(int32_t mode_, bool answer_) : answer(answer_) { mode = mode_; }
    using txcSimple::Accepts;
    // Overriding this overload would hide the base's other forms of Accepts; the using declaration
    // above keeps them callable. The method is const, so the counters it updates have to be
    // mutable.
    bool Accepts(float x, float y, float z) const override {
        ++asks;
        lastPoint[0] = x, lastPoint[1] = y, lastPoint[2] = z;
        return answer;
    }

    bool answer;
    mutable int asks = 0;
    mutable float lastPoint[3] = {0, 0, 0};
};

// Compares raw bytes, so a difference in any field counts and floats must match exactly; even 0
// and -0 would differ.
bool sameCamera(const Camera& a, const Camera& b) {
    return std::memcmp(&a, &b, sizeof(Camera)) == 0;
}

struct ColliderSetup {
    int32_t mode;
    bool answer;
};

// The asks list runs parallel to colliders and gives how often each one must be consulted in a
// single Draw.
struct WalkRow {
    const char* name;
    std::vector<ColliderSetup> colliders;
    bool accepted;
    std::vector<int> asks;
};

// After a rejection by a collider of mode 0 or 1, later ones are skipped except those of mode 2. A
// mode-2 acceptance does not cancel the earlier rejection, and a mode-2 rejection ends the walk at
// once.
const WalkRow kWalks[] = {
    {"OnlyTheSentinel", {}, true, {}},
    {"AllAccept", {{0, true}, {1, true}, {2, true}}, true, {1, 1, 1}},
    {"OrdinaryRejectionStopsTheOthers", {{0, false}, {1, true}, {0, true}}, false, {1, 0, 0}},
    {"ModeTwoIsAskedAfterARejection", {{1, false}, {2, true}, {0, true}}, false, {1, 1, 0}},
    {"ModeTwoRejectionEndsTheWalk", {{2, false}, {2, true}, {0, true}}, false, {1, 0, 0}},
    {"ModeTwoRejectionAfterARejection", {{0, false}, {2, false}, {2, true}}, false, {1, 1, 0}},
    {"LastColliderRejects", {{0, true}, {1, true}, {0, false}}, false, {1, 1, 1}},
};

void PrintTo(const WalkRow& row, std::ostream* out) {
    *out << row.name;
}

class CollisionWalk : public ::testing::TestWithParam<WalkRow> {};

TEST_P(CollisionWalk, AcceptsExactlyWhenEveryColliderDoes) {
    const WalkRow& row = GetParam();
    txWorld world(nullptr);
    txObj_CollisionActor actor;
    actor.world = &world;
    // The world is given the address of each element while more are added, so the container must
    // not move them; a deque keeps them in place.
    std::deque<CountingCollider> colliders;
    for (const ColliderSetup& setup : row.colliders) {
        colliders.emplace_back(setup.mode, setup.answer);
        world.AddCollider(&colliders.back());
    }
    // The two cameras differ in position, both vectors and pitch, so a reset that missed one of
    // these would be noticed.
    world.shownCamera = Camera{0, {15, 7, 0}, {0, 1, 0}, {0, 0, 1}, 12};
    world.steeringCamera = Camera{0, {3, -2, 40}, {0.1f, 1, 0}, {1, 0, 0}, 60};
    const Camera steeringBefore = world.steeringCamera;
    Camera reset = world.shownCamera;
    // The steering camera is expected to receive pitchOnce 12, equal to the shown pitch, although
    // the shown camera itself ends with 0. The copy therefore has to happen after pitchOnce is set
    // and before it is cleared.
    reset.pitchOnce = reset.pitch;

    actor.Draw();

    for (size_t i = 0; i < colliders.size(); ++i) {
        EXPECT_EQ(colliders[i].asks, row.asks[i]) << "collider " << i;
        // Colliders must see the steering position from before any reset. Those never asked still
        // hold zeros and are left out.
        if (colliders[i].asks > 0) {
            EXPECT_EQ(std::memcmp(colliders[i].lastPoint, steeringBefore.position, sizeof(float[3])), 0);
        }
    }
    // A rejection copies the whole shown record, pitch-once included, over the steering camera.
    EXPECT_TRUE(sameCamera(world.steeringCamera, row.accepted ? steeringBefore : reset));
    EXPECT_EQ(world.shownCamera.pitchOnce, 0.0f);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, CollisionWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkRow>& info) { return info.param.name; });

void readModelview(GLfloat* matrix) {
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

TEST(CollisionActor, AppliesTheShownCameraWithItsPitch) {
    txWorld world(nullptr);
    txObj_CollisionActor actor;
    actor.world = &world;
    world.shownCamera = Camera{0, {2, 3, 4}, {0, 1, 0}, {0.6f, 0, 0.8f}, 25};

    Camera expectedView = world.shownCamera;
    // The actor is expected to turn the view by the camera's lasting pitch, which is imitated here
    // by putting it into pitchOnce before calling ApplyView directly.
    expectedView.pitchOnce = 25;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyView(expectedView);
    GLfloat expected[16];
    readModelview(expected);

    // The view is multiplied onto the current matrix, so both measurements must start from the
    // identity to be comparable.
    glLoadIdentity();
    actor.Draw();
    GLfloat actual[16];
    readModelview(actual);
    glLoadIdentity();

    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element " << i;
    // Without the pitch the view differs: the rotation really was applied.
    glLoadIdentity();
    Camera flat = world.shownCamera;
    ApplyView(flat);
    GLfloat unpitched[16];
    readModelview(unpitched);
    glLoadIdentity();
    EXPECT_NE(std::memcmp(unpitched, actual, sizeof actual), 0);
}

// The scene's dome: entering it is undone on the next step, turn and pitch change included.
TEST(CollisionActor, MoveIntoAnObstacleSphereIsUndoneOnTheNextStep) {
    txEngine engine;
    txObj_CollisionActor actor;
    txObj_CameraGradualMotion motion;
    // The order matters: the actor undoes a forbidden move first, so the motion object that
    // follows finds the steering camera already back at the shown one.
    engine.AddObject(&actor, 0);
    engine.AddObject(&motion, 0);
    txcSphere dome;
    dome.mode = 1;
    dome.centreX = 0, dome.centreY = -8, dome.centreZ = 0;
    // The sphere reaches up to y = 2. The point (0, 1, 0) used below is 9 from the centre, less
    // than the radius of 10, so it lies inside.
    dome.radius = 10;
    engine.world->AddCollider(&dome);
    Camera& steering = engine.world->steeringCamera;
    Camera& shown = engine.world->shownCamera;

    steering.pitch = 9;
    engine.Render();
    // After one frame the shown pitch is 3 of the requested 9. The cameras are still apart, which
    // gives the later reset something to discard.
    ASSERT_FLOAT_EQ(shown.pitch, 3);
    const Camera shownBefore = shown;

    steering.position[0] = 0, steering.position[1] = 1, steering.position[2] = 0;
    Turn(steering, 0.5f);
    steering.pitch = 40;
    // Guards the setup: if the sphere accepted this point, the next frame would not exercise a
    // rejection.
    ASSERT_FALSE(dome.Accepts(steering.position));
    engine.Render();

    Camera expectedSteering = shownBefore;
    expectedSteering.pitchOnce = shownBefore.pitch;
    EXPECT_TRUE(sameCamera(steering, expectedSteering));
    // The shown camera had nothing left to follow.
    EXPECT_TRUE(sameCamera(shown, shownBefore));
    EXPECT_TRUE(dome.Accepts(steering.position));

    // The steering camera may now differ from the shown one only in pitchOnce, and another frame
    // must not carry that into the shown camera.
    engine.Render();
    EXPECT_TRUE(sameCamera(shown, shownBefore));
    glLoadIdentity();
}

}  // namespace
