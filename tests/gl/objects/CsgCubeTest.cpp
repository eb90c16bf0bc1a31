/*
 * Compares a cube that has a sphere cut out of it with a ray-cast answer worked out on the CPU.
 * The fixture builds a scratch tree, then an engine with an optional Phong object ahead of the
 * cube; a frame is drawn, read back and sorted pixel by pixel into cube, sphere or nothing. The
 * oracle has to be made after the frame, because it takes the matrices GL holds then and the turn
 * and radius that drawing left in the cube. Further tests cover placement, animation by world
 * time, stencil clearing and the GL state left behind.
 */
#include <GL/glew.h>

#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObj_CSG_Cube.h"
#include "objects/txObj_Sh_Phong.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

using objects_test::Rgb;

constexpr double kPi = 3.14159265358979323846;

enum class Surface { None, Cube, Sphere };

const char* nameOf(Surface surface) {
    switch (surface) {
        case Surface::Cube: return "cube";
        case Surface::Sphere: return "sphere";
        default: return "nothing";
    }
}

// What the difference shows first along a ray, in the cube's own coordinates (edge 4, the sphere
// concentric): the cube's entry point unless it lies inside the sphere; else the sphere's far
// wall while that lies inside the cube; else nothing.
Surface idealSurface(const double origin[3], const double direction[3], double radius) {
    // Slab test: a point origin + t * direction is inside the cube while t lies in the intervals
    // of all three axes, so the latest entry and the earliest exit bound it. The direction need
    // not have unit length, since cube and sphere are measured with the same t.
    double enter = -1e30, leave = 1e30;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            // A ray parallel to this pair of faces would divide by zero below; it either misses
            // the cube outright or is not limited by this axis.
            if (std::fabs(origin[axis]) > 2) return Surface::None;
            continue;
        }
        double a = (-2 - origin[axis]) / direction[axis], b = (2 - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) return Surface::None;
    double dd = 0, od = 0, oo = 0;
    for (int axis = 0; axis < 3; ++axis) {
        dd += direction[axis] * direction[axis];
        od += origin[axis] * direction[axis];
        oo += origin[axis] * origin[axis];
    }
    const double discriminant = od * od - dd * (oo - radius * radius);
    // A discriminant of zero is a ray that only grazes the sphere, so it counts as a miss and the
    // cube stays whole there.
    if (discriminant <= 0) return Surface::Cube;
    const double near = (-od - std::sqrt(discriminant)) / dd, far = (-od + std::sqrt(discriminant)) / dd;
    // From (0, 0, 10) along (0, 0, -1) with radius 3, enter is 8, leave 12, near 7 and far 13: the
    // entry is cut away and the sphere's far wall lies behind the cube, so nothing shows. Shifted
    // to x = y = 1.9, near becomes about 8.67, the ray meets the cube first at 8, and the cube
    // shows.
    if (enter <= near || enter >= far) return Surface::Cube;
    return far < leave ? Surface::Sphere : Surface::None;
}

// The ideal answer for window pixel positions, through the matrices GL itself uses for the cube.
class Oracle {
public:
    Oracle(const double eye[3], const double target[3], float angle, float radius) : radius_(radius) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], 0, 1, 0);
        // Repeats the cube's own placement, so height, turn and stretch must match what its Init
        // and Draw use. Unprojecting through the stretch also turns the drawn ellipsoid back into
        // a true sphere.
        glTranslatef(0, 10.5f, 0);
        glRotatef(angle, 0, 1, 0);
        glScalef(1, 4, 1);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview_);
        glPopMatrix();
        glGetDoublev(GL_PROJECTION_MATRIX, projection_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }

    // Window depths 0 and 1 give the pixel's points on the near and far planes; the ray between
    // them is already in the cube's coordinates.
    Surface at(double x, double y, double radius) const {
        double nearPoint[3], farPoint[3];
        gluUnProject(x, y, 0, modelview_, projection_, viewport_, &nearPoint[0], &nearPoint[1], &nearPoint[2]);
        gluUnProject(x, y, 1, modelview_, projection_, viewport_, &farPoint[0], &farPoint[1], &farPoint[2]);
        const double direction[3] = {farPoint[0] - nearPoint[0], farPoint[1] - nearPoint[1],
                                     farPoint[2] - nearPoint[2]};
        return idealSurface(nearPoint, direction, radius);
    }

    // The pixel's answer when its whole neighbourhood agrees, for the true sphere and for the
    // smallest one its 50 x 50 tessellation may come down to; false near an outline, where
    // tessellation and rasterisation decide.
    bool robust(int x, int y, Surface& surface) const {
        // Flat facets dip below the true sphere, by no more than this cosine in each of the two
        // directions. Radius 3 comes down to about 2.988, and 3.4 to about 3.387.
        const double inscribed = radius_ * std::cos(kPi / 50) * std::cos(kPi / 50);
        // The half moves from the pixel's corner to its centre. The answer is written even when
        // the result turns out false, so callers must test the result first.
        surface = at(x + 0.5, y + 0.5, radius_);
        for (double radius : {radius_, inscribed})
            for (double dx : {-2.0, 0.0, 2.0})
                for (double dy : {-2.0, 0.0, 2.0})
                    if (at(x + 0.5 + dx, y + 0.5 + dy, radius) != surface) return false;
        return true;
    }

private:
    double radius_;
    double modelview_[16], projection_[16];
    GLint viewport_[4];
};

// With the test shader each solid shows its own diffuse colour, unlit; the fixed pipeline draws
// both white (their emission is white), fogged a little.
Surface seen(Rgb pixel, bool shader) {
    // White cannot tell the two solids apart, so any bright pixel counts as cube here.
    if (!shader) return pixel.r > 180 && pixel.g > 180 && pixel.b > 180 ? Surface::Cube : Surface::None;
    if (objects_test::near(pixel, {102, 102, 77}, 3)) return Surface::Cube;
    if (objects_test::near(pixel, {102, 0, 0}, 3)) return Surface::Sphere;
    return Surface::None;
}

class CsgCube : public ::testing::Test {
protected:
    // The tree comes first because it sets the working directory from which Init loads its files.
    // Phong is linked ahead of the cube so that its program is registered by the time the cube
    // looks for one.
    void build(bool shader) {
        objects_test::resetSharedContext();
        tree = std::make_unique<SceneTree>("csg");
        tree->addShaders("Plain.vsh", "Diffuse.fsh");
        tree->addSceneImages();
        engine = std::make_unique<txEngine>();
        if (shader) engine->LinkObject(&phong);
        engine->LinkObject(&cube);
        engine->Init();
        engine->Reshape(256, 256);
    }

    void SetUp() override { build(true); }

    // The engine was given the addresses of phong and cube and ran inside the tree, so it goes
    // before them.
    void TearDown() override {
        engine.reset();
        tree.reset();
    }

    std::unique_ptr<SceneTree> tree;
    txObj_Sh_Phong phong;
    txObj_CSG_Cube cube;
    std::unique_ptr<txEngine> engine;
};

TEST_F(CsgCube, InitPlacesAndStretchesTheCubeAndRegistersItsBox) {
    EXPECT_EQ(cube.program, engine->world->Find());
    EXPECT_NE(cube.program, nullptr);
    EXPECT_FLOAT_EQ(cube.matrix.translation[1], 10.5f);
    EXPECT_FLOAT_EQ(cube.matrix.scale[0], 1);
    EXPECT_FLOAT_EQ(cube.matrix.scale[1], 4);
    EXPECT_FLOAT_EQ(cube.matrix.scale[2], 1);
    EXPECT_FLOAT_EQ(cube.cutterBaseRadius, 1.9f);
    EXPECT_FLOAT_EQ(cube.bodySize, 4);
    EXPECT_EQ(engine->world->collidersLast, &cube.collider);
    EXPECT_EQ(cube.collider.mode, 1);
    const float bounds[6] = {cube.collider.minX, cube.collider.minY, cube.collider.minZ,
                             cube.collider.maxX, cube.collider.maxY, cube.collider.maxZ};
    // The values fit a half-size of 3.5, scaled per axis about the centre: in y, 10.5 - 3.5 * 4 =
    // -3.5 and 10.5 + 3.5 * 4 = 24.5.
    const float expected[6] = {-3.5f, -3.5f, -3.5f, 3.5f, 24.5f, 3.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(bounds[i], expected[i]) << i;
}

TEST_F(CsgCube, TheTurnAndTheRadiusFollowTheWorldTime) {
    // The angles are half the time in whole degrees, modulo 359: 718 gives 359 and so 0, 900 gives
    // 450 and so 91. The radii fit 1.9 + 2 * sin(angle) held between 3 and 3.4: 30 degrees gives
    // 2.9, raised to 3; 45 gives 3.314; 60 gives 3.63, lowered to 3.4.
    const struct {
        int32_t time;
        float angle;
        float radius;
    } rows[] = {{0, 0, 3},   {1, 0, 3},        {60, 30, 3},   {90, 45, 3.3142135f}, {120, 60, 3.4f},
                {180, 90, 3.4f}, {718, 0, 3}, {900, 91, 3.4f}, {600, 300, 3}};
    for (const auto& row : rows) {
        engine->world->time = row.time;
        cube.Draw();
        EXPECT_FLOAT_EQ(cube.matrix.rotation[1], row.angle) << "world time " << row.time;
        EXPECT_NEAR(cube.cutterRadius, row.radius, 1e-5) << "world time " << row.time;
    }
}

struct ViewCase {
    const char* name;
    bool shader;
    int32_t time;
    double eye[3];
    double target[3];
};

void PrintTo(const ViewCase& row, std::ostream* out) { *out << row.name; }

class CsgCubeView : public CsgCube, public ::testing::WithParamInterface<ViewCase> {
protected:
    void SetUp() override { build(GetParam().shader); }
};

// Only the corners remain: every pixel away from an outline shows what the ideal difference shows.
TEST_P(CsgCubeView, ShowsTheCubeMinusTheSphere) {
    const ViewCase& row = GetParam();
    engine->world->time = row.time;
    objects_test::drawFrame(*engine, [&row] {
        gluLookAt(row.eye[0], row.eye[1], row.eye[2], row.target[0], row.target[1], row.target[2], 0, 1, 0);
    });
    objects_test::Picture picture;
    // Drawing the frame has just moved the rotation and the cutter radius to the row's time; read
    // any earlier they would belong to another moment.
    const Oracle oracle(row.eye, row.target, cube.matrix.rotation[1], cube.cutterRadius);

    int checked = 0, mismatches = 0, cubeSeen = 0, sphereSeen = 0, sphereExpected = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Surface expected;
            if (!oracle.robust(x, y, expected)) continue;
            // The fixed pipeline draws both solids white, and seen() reports white as cube, so the
            // expectation is folded the same way.
            if (!row.shader && expected == Surface::Sphere) expected = Surface::Cube;
            const Surface actual = seen(picture.at(x, y), row.shader);
            ++checked;
            sphereExpected += expected == Surface::Sphere;
            cubeSeen += actual == Surface::Cube;
            sphereSeen += actual == Surface::Sphere;
            // Each mismatch is counted, but only the first five are printed, to keep a badly wrong
            // picture readable.
            if (actual != expected && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << nameOf(actual) << " where the difference shows "
                              << nameOf(expected);
        }
    EXPECT_EQ(mismatches, 0) << "of " << checked << " pixels checked";
    // Guards against a view in which the comparison passes without any of the solid in sight.
    EXPECT_GT(cubeSeen, 0);
    if (sphereExpected > 0) {
        EXPECT_GT(sphereSeen, 0);
    }
}

// Time 0 gives radius 3, time 180 gives 3.4 and a quarter turn. Edge midpoints lie 2.83 from the
// centre and corners 3.46, so 3.4 leaves only slivers at the corners. The cube reaches from y =
// 2.5 to 18.5, which is why those views aim just inside (2, 18.5, 2) and (2, 2.5, -2).
INSTANTIATE_TEST_SUITE_P(
    Rows, CsgCubeView,
    ::testing::Values(ViewCase{"RadiusThreeFromAbove", true, 0, {6, 22, 8}, {0, 16, 0}},
                      ViewCase{"RadiusThreeFromTheFront", true, 0, {0, 10.5, 25}, {0, 10.5, 0}},
                      ViewCase{"RadiusThreeFromTheSide", true, 0, {14, 10.5, 14}, {0, 10.5, 0}},
                      ViewCase{"RadiusThreeFromBelow", true, 0, {-7, 2, 5}, {0, 6, 0}},
                      ViewCase{"SwollenRadiusAtABottomCorner", true, 180, {2.9, 1.6, -2.7}, {1.95, 2.7, -1.95}},
                      ViewCase{"SwollenRadiusAtACorner", true, 180, {2.7, 19.4, 2.9}, {1.95, 18.3, 1.95}},
                      ViewCase{"FixedPipelineFromAbove", false, 0, {6, 22, 8}, {0, 16, 0}},
                      ViewCase{"FixedPipelineSwollenAtACorner", false, 180, {2.7, 19.4, 2.9}, {1.95, 18.3, 1.95}}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// Seen from the front, the cube's middle is cut through: at radius 3 each edge keeps only its
// outer quarters, so the rows and columns through the centre show nothing, and the corners show.
TEST_F(CsgCube, NothingIsDrawnAlongTheCubesCentreLines) {
    for (int32_t time : {0, 180}) {
        engine->world->time = time;
        objects_test::drawFrame(*engine, [] { gluLookAt(0, 10.5, 25, 0, 10.5, 0, 0, 1, 0); });
        objects_test::Picture picture;
        // The cube spans some 54 pixels across and 216 up at this distance.
        for (int d = -100; d <= 100; d += 2) {
            EXPECT_EQ(seen(picture.at(128, 128 + d), true), Surface::None) << "time " << time << ", up " << d;
            // Half of 54 is 27, so 24 stays within the cube's outline; further out the background
            // would pass without proving anything.
            if (d >= -24 && d <= 24) {
                EXPECT_EQ(seen(picture.at(128 + d, 128), true), Surface::None) << "time " << time << ", across " << d;
            }
        }
        // An empty frame would satisfy the checks above, so some cube must show as well.
        int cornerPixels = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) cornerPixels += seen(picture.at(x, y), true) == Surface::Cube;
        EXPECT_GT(cornerPixels, 0) << "time " << time;
    }
}

TEST_F(CsgCube, ClearsTheStencilBufferAtEachDraw) {
    glClearStencil(0x80);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The clear value is lasting GL state that later clears would pick up, so it goes back to 0
    // once the buffer is filled.
    glClearStencil(0);
    const auto view = [] { gluLookAt(6, 22, 8, 0, 16, 0, 0, 1, 0); };
    objects_test::drawFrame(*engine, view);
    const std::vector<uint8_t> first = objects_test::readStencil();
    // A leftover 0x80 would show up here as 128 or more.
    EXPECT_LE(*std::max_element(first.begin(), first.end()), 1);
    objects_test::Picture before;

    // Leftover counts of a frame must not leak into the next one.
    glStencilMask(~0u);
    // glClear obeys the stencil write mask, hence the opened mask before it. This fill also sets
    // the lowest bit, which the first frame's values may use.
    glClearStencil(0x81);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    objects_test::drawFrame(*engine, view);
    EXPECT_EQ(objects_test::readStencil(), first);
    objects_test::Picture after;
    int differences = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) differences += !objects_test::near(before.at(x, y), after.at(x, y), 0);
    EXPECT_EQ(differences, 0);
}

TEST_F(CsgCube, LeavesColourMaterialOnAndItsOtherStateSwitchedBack) {
    // A new texture starts with GL_REPEAT, so it is set to GL_CLAMP, and texturing is switched on,
    // to make the later checks depend on what Draw does.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glEnable(GL_TEXTURE_2D);
    objects_test::expectModelviewKept([&] { cube.Draw(); });
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    for (GLenum cap : {GL_CULL_FACE, GL_STENCIL_TEST, GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        EXPECT_FALSE(glIsEnabled(cap)) << "cap " << cap;
    GLint depthFunction = 0, wrapS = 0, wrapT = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LESS);
    GLboolean colourWrites[4] = {}, depthWrites = GL_FALSE;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // A write mask left off would keep objects drawn later from reaching the colour or depth
    // buffer.
    for (GLboolean write : colourWrites) EXPECT_TRUE(write);
    EXPECT_TRUE(depthWrites);
    // Wrap modes belong to the texture object, so this reads the modes of whichever texture is
    // bound after Draw.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), cube.program->program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

}  // namespace
