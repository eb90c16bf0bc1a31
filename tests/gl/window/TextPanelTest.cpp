#include <GL/glew.h>

#include "window/TextPanel.h"

#include "tests/support/GlContext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A program that does nothing special: it only has to be current.
GLhandleARB trivialProgram() {
    const char* vertex = "void main() { gl_Position = ftransform(); }";
    const char* fragment = "void main() { gl_FragColor = vec4(1.0); }";
    GLhandleARB program = glCreateProgramObjectARB();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER_ARB, vertex}, std::pair{GL_FRAGMENT_SHADER_ARB, fragment}}) {
        GLhandleARB shader = glCreateShaderObjectARB(type);
        glShaderSourceARB(shader, 1, &source, nullptr);
        glCompileShaderARB(shader);
        glAttachObjectARB(program, shader);
    }
    glLinkProgramARB(program);
    return program;
}

std::array<GLfloat, 16> matrix(GLenum which) {
    std::array<GLfloat, 16> values{};
    glGetFloatv(which, values.data());
    return values;
}

// The panel darkens its place and hands back the state it found: program, switches, matrices,
// matrix mode and active texture unit.
TEST(TextPanel, DarkensItsPlaceAndRestoresTheState) {
    ASSERT_EQ(glewInit(), GLEW_OK);
    const GLhandleARB program = trivialProgram();
    // Earlier tests of this binary may have left another viewport.
    glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgramObjectARB(program);
    glEnable(GL_LIGHTING);
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    const auto projection = matrix(GL_PROJECTION_MATRIX), modelview = matrix(GL_MODELVIEW_MATRIX);

    drawTextPanel({"Hello"}, PanelPlace::Centre, testing::kGlWindowWidth, testing::kGlWindowHeight);

    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), program);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint unit = 0, mode = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(unit, GL_TEXTURE1_ARB);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // "Hello" makes a panel 65 pixels wide around the middle; its left edge holds no text.
    GLubyte panel[3] = {}, outside[3] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(testing::kGlWindowWidth / 2 - 30, testing::kGlWindowHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, panel);
    glReadPixels(5, 5, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, outside);
    EXPECT_LT(panel[0], 100);
    EXPECT_EQ(outside[0], 255);

    glUseProgramObjectARB(0);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glDeleteObjectARB(program);
}

}  // namespace
