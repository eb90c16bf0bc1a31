#include "engine/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

struct ViewCase {
    const char* label;
    Camera camera;
    float matrix[16];  // the modelview matrix after ApplyView on the identity, column-major
};

const ViewCase kViews[] = {
    // Looking along +z from (15, 4, 0): screen right is -x.
    {"InitialSteeringCamera",
     {0, {15, 4, 0}, {0, 1, 0}, {0, 0, 1}, 0},
     {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 15, -4, 0, 1}},
    {"LookingAlongMinusX",
     {0, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 0},
     {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
    // The pitch-once rotation about x comes first: a quarter turn swaps the eye's y and z.
    {"PitchOnceQuarterTurn",
     {90, {15, 4, 0}, {0, 1, 0}, {0, 0, 1}, 0},
     {-1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 15, 0, -4, 1}},
    // Vectors are used as stored: a doubled direction doubles its rows.
    {"UnnormalisedDirection",
     {0, {1, 2, 3}, {0, 1, 0}, {0, 0, 2}, 0},
     {-2, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 2, -2, 6, 1}},
};

std::ostream& operator<<(std::ostream& out, const ViewCase& c) { return out << c.label; }

class CameraApplyView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraApplyView, MultipliesTheModelviewAndClearsPitchOnce) {
    const ViewCase& c = GetParam();
    Camera camera = c.camera;
    camera.pitch = 12;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyView(camera);
    float actual[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, actual);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], c.matrix[i], 1e-5) << "element " << i;
    EXPECT_EQ(camera.pitchOnce, 0);
    EXPECT_EQ(camera.pitch, 12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(camera.position[i], c.camera.position[i]);
        EXPECT_EQ(camera.direction[i], c.camera.direction[i]);
    }
    glLoadIdentity();
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraApplyView, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.label; });

// ApplyView multiplies: what was on the matrix before stays in front of the view.
TEST(CameraApplyViewOnTop, KeepsThePreviousMatrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    Camera camera{0, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0};
    ApplyView(camera);
    float actual[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, actual);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
    glLoadIdentity();
}

}  // namespace
