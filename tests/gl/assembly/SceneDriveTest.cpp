// The real demonstration scene, assembled and initialised in the test's GL context, driven through
// the window's input callbacks by a seeded visitor for about a minute of frames (2000 frames at the
// 30 ms pacing). After every collision step the steering camera is either accepted by every collider
// of the world or has just been reset to the shown camera. Most frames run only the chain's camera
// objects; every twentieth frame the engine renders the whole scene, antialiasing samples included.
#include "app/SceneAssembly.h"
#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_Antialias.h"
#include "objects/txObj_Model.h"
#include "engine/txcSimple.h"
#include "tests/support/TestPaths.h"
#include "engine/Camera.h"
#include "window/GraphWindowCallbacks.h"
#include "window/txGraphWindow.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 2000;
constexpr int kRenderEvery = 20;
constexpr float kPi = 3.14159265f;

bool sameCamera(const Camera& a, const Camera& b) { return std::memcmp(&a, &b, sizeof(Camera)) == 0; }

std::string describe(const Camera& c) {
    char text[200];
    std::snprintf(text, sizeof text, "pitchOnce %g position (%g, %g, %g) up (%g, %g, %g) direction (%g, %g, %g) pitch %g",
                  c.pitchOnce, c.position[0], c.position[1], c.position[2], c.up[0], c.up[1], c.up[2],
                  c.direction[0], c.direction[1], c.direction[2], c.pitch);
    return text;
}

// The colliders after the world's sentinel that reject a point.
std::vector<const txcSimple*> rejecters(const txWorld& world, const float* point) {
    std::vector<const txcSimple*> found;
    for (const txcSimple* collider = world.collidersFirst->next; collider; collider = collider->next)
        if (!collider->Accepts(point)) found.push_back(collider);
    return found;
}

// Linked just before the collision actor: keeps both cameras as the collision step will find them.
class BeforeCollision : public txObject {
public:
    void Draw() override {
        steering = world->steeringCamera;
        shown = world->shownCamera;
        ++steps;
    }
    Camera steering{};
    Camera shown{};
    int steps = 0;
};

// Linked just after the collision actor: checks the step that has just run.
class AfterCollision : public txObject {
public:
    explicit AfterCollision(const BeforeCollision& before) : before(before) {}

    void Draw() override {
        const Camera& steering = world->steeringCamera;
        const Camera& shown = world->shownCamera;
        // The reset copies the shown camera after its pitch has been handed to pitch-once.
        Camera reset = before.shown;
        reset.pitchOnce = before.shown.pitch;
        const std::vector<const txcSimple*> rejected = rejecters(*world, before.steering.position);
        if (rejected.empty()) {
            EXPECT_TRUE(sameCamera(steering, before.steering)) << describe(steering);
        } else {
            ++resets;
            for (const txcSimple* collider : rejected) ++rejections[collider];
            EXPECT_TRUE(sameCamera(steering, reset)) << describe(steering) << "\nexpected " << describe(reset);
        }
        EXPECT_TRUE(rejecters(*world, steering.position).empty() || sameCamera(steering, reset))
            << describe(steering);
        // The shown camera only had its pitch applied once, by the view.
        Camera shownAfter = before.shown;
        shownAfter.pitchOnce = 0;
        EXPECT_TRUE(sameCamera(shown, shownAfter)) << describe(shown);
    }

    const BeforeCollision& before;
    int resets = 0;
    std::map<const txcSimple*, int> rejections;
};

void linkBefore(txObject* anchor, txObject* object) {
    object->world = anchor->world;
    object->prev = anchor->prev;
    object->next = anchor;
    anchor->prev->next = object;
    anchor->prev = object;
}

// A visitor on a tour of the scene: in a seeded order it heads for each place of the tour (the
// sphere and the cube, and places beyond the scene's box), turning with the keys, walking, and
// dragging up or down; now and then it does something else for a moment: a burst of one key,
// wheel notches, a wild drag across the screen's borders. Keys come once a frame, as a held key
// repeats; drags give up to two motion events a frame.
class Visitor {
public:
    Visitor(unsigned seed, const Camera& steering) : random_(seed), steering_(steering) {
        for (int i = 0; i < kPlaces; ++i) tour_[i] = i;
        std::shuffle(std::begin(tour_), std::end(tour_), random_);
    }

    void act() {
        if (distraction_ <= 0 && pick(100) < 2) distract();
        if (distraction_ > 0) {
            --distraction_;
            return distracted();
        }
        if (seekFrames_ <= 0) {
            place_ = tour_[stop_++ % kPlaces];
            seekFrames_ = kFramesPerPlace;
        }
        --seekFrames_;
        seek(kPlacesToGo[place_]);
    }

private:
    static constexpr int kPlaces = 10;
    static constexpr int kFramesPerPlace = 140;
    // Four inside the sphere or the cube, six beyond the scene's box or anywhere in it.
    static constexpr float kPlacesToGo[kPlaces][3] = {
        {0, 1.6f, 0},   {2, 1.6f, -2},   {0, 10, 0},   {1, 15, -1},   {0, 9, 60},
        {70, 4, 10},    {-70, 20, -30},  {10, 130, 0}, {-20, -5, 20}, {-30, 50, 30}};
    enum class Distraction { burst, wheel, wildDrag };

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    void distract() {
        const int kind = pick(3);
        if (kind == 0) {
            distraction_ = 5 + pick(20);
            const int keys[] = {'w', 's', 'a', 'd', 13, -GLUT_KEY_UP, -GLUT_KEY_DOWN, -GLUT_KEY_LEFT, -GLUT_KEY_RIGHT};
            burstKey_ = keys[pick(9)];
            distractionKind_ = Distraction::burst;
        } else if (kind == 1) {
            distraction_ = 1 + pick(4);
            wheelButton_ = 3 + pick(2);
            distractionKind_ = Distraction::wheel;
        } else {
            distraction_ = 5 + pick(15);
            distractionKind_ = Distraction::wildDrag;
        }
    }

    void distracted() {
        switch (distractionKind_) {
            case Distraction::burst: press(burstKey_); break;
            case Distraction::wheel: notch(); break;
            case Distraction::wildDrag: graphwindow::motion(pick(256), pick(256)); break;
        }
    }

    // Negative codes are special keys.
    void press(int key) {
        if (key < 0) {
            graphwindow::special(-key, 0, 0);
        } else {
            graphwindow::keyboard(static_cast<unsigned char>(key), 0, 0);
        }
    }

    void notch() {
        graphwindow::mouse(wheelButton_, GLUT_DOWN, 128, 128);
        graphwindow::mouse(wheelButton_, GLUT_UP, 128, 128);
    }

    // One motion event: only its direction from the last pointer position counts. Dragging down
    // moves the camera down.
    void drag(int dy) {
        txGraphWindow* window = txGraphWindow::current();
        graphwindow::motion(window->lastMouseX, window->lastMouseY + dy);
    }

    void seek(const float* goal) {
        const float* p = steering_.position;
        const float* d = steering_.direction;
        for (int i = 0; i < 2; ++i) {
            if (goal[1] < p[1] - 0.2f) drag(10);
            else if (goal[1] > p[1] + 0.2f) drag(-10);
        }
        float wanted = std::atan2(goal[0] - p[0], goal[2] - p[2]) - std::atan2(d[0], d[2]);
        while (wanted > kPi) wanted -= 2 * kPi;
        while (wanted < -kPi) wanted += 2 * kPi;
        if (wanted > 0.1f) return press('a');
        if (wanted < -0.1f) return press('d');
        if (wanted > 0.02f) return press(-GLUT_KEY_LEFT);
        if (wanted < -0.02f) return press(-GLUT_KEY_RIGHT);
        press(pick(3) == 0 ? -GLUT_KEY_UP : 'w');
    }

    std::mt19937 random_;
    const Camera& steering_;
    int tour_[kPlaces];
    int stop_ = 0;
    int place_ = 0;
    int seekFrames_ = 0;
    int distraction_ = 0;
    Distraction distractionKind_ = Distraction::burst;
    int burstKey_ = 'w';
    int wheelButton_ = 3;
};

int warps = 0;
void countWarp(int, int) { ++warps; }

struct DriveCase {
    const char* label;
    const char* mainIni;
    unsigned seed;
    std::vector<std::string> rejecting;  // colliders that must have rejected the visitor at least once
};

std::ostream& operator<<(std::ostream& out, const DriveCase& c) { return out << c.label; }

const DriveCase kCases[] = {
    {"EverythingOn", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n", 7,
     {"ground box", "CSG cube"}},
    {"NoCubeNoAntialiasing", "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG none;\n", 11,
     {"ground box", "sphere"}},
    {"EverythingOff", "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n", 23,
     {"ground box", "sphere"}},
};

class SceneDrive : public ::testing::TestWithParam<DriveCase> {
protected:
    void SetUp() override {
        root_ = testsupport::makeScratchDir("drive");
        std::filesystem::create_directory(root_ + "/bin");
        std::filesystem::create_directory(root_ + "/Log");
        std::filesystem::create_directory_symlink(ORVALIS_SOURCE_DIR "/Resources", root_ + "/Resources");
        ASSERT_TRUE(testsupport::writeFile(root_ + "/bin/Main.ini", GetParam().mainIni));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ + "/bin");
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        if (!HasFailure()) std::filesystem::remove_all(root_, ignored);
    }

    std::string root_;
    std::filesystem::path previous_;
};

TEST_P(SceneDrive, CollidersHoldTheSteeringCameraThroughAMinuteOfInput) {
    const DriveCase& c = GetParam();
    txApplication app;
    txEngine* engine = new txEngine;
    txIniFile settings;
    app.engine = engine;
    AssembleScene(app, *engine, settings);

    BeforeCollision before;
    AfterCollision after(before);
    linkBefore(&app.collisionActor, &before);
    linkBefore(&app.cameraMotion, &after);

    engine->Reshape(256, 256);
    engine->Init();

    // The callbacks act on the process-wide current window; each case starts it afresh.
    static txGraphWindow window;
    window.SetEngine(engine);
    window.lastMouseX = 0;
    window.lastMouseY = 0;
    window.MakeCurrent();
    warps = 0;
    graphwindow::setPointerWarp(countWarp);

    txWorld& world = *engine->world;
    Visitor visitor(c.seed, world.steeringCamera);
    for (int frame = 0; frame < kFrames && !HasFailure(); ++frame) {
        visitor.act();
        world.time += 1;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        if (frame % kRenderEvery == 0) {
            engine->Render();
        } else {
            before.Draw();
            app.collisionActor.Draw();
            after.Draw();
            app.cameraMotion.Draw();
        }
        glPopMatrix();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    graphwindow::setPointerWarp(nullptr);
    window.SetEngine(nullptr);

    const std::map<std::string, const txcSimple*> colliders = {{"sphere", &app.sphere.collider},
                                                               {"CSG cube", &app.csgCube.collider},
                                                               {"ground box", &app.ground->collider},
                                                               {"sofa box", &app.sofa->collider}};
    const int samples = app.antialiasing->mode == 1 && app.antialiasing->prev ? app.antialiasing->count : 1;
    EXPECT_EQ(before.steps, kFrames - kFrames / kRenderEvery + kFrames / kRenderEvery * samples);
    std::printf("%d collision steps, %d resets, %d pointer warps; rejections:", before.steps, after.resets, warps);
    for (const auto& [name, collider] : colliders) std::printf(" %s %d", name.c_str(), after.rejections[collider]);
    std::printf("\n");
    for (const std::string& name : c.rejecting) EXPECT_GT(after.rejections[colliders.at(name)], 0) << name;
    EXPECT_GT(warps, 0);

    delete app.ground;
    delete app.sofa;
    delete app.antialiasing;
    delete engine;
    const std::string log = testsupport::readFile(root_ + "/Log/Main.log");
    EXPECT_EQ(log.find("glError"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Settings, SceneDrive, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
