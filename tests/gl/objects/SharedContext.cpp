/*
 * Brings the tests' shared GL context back to a known state, draws frames in it and reads pixels,
 * stencil values and uniforms back. The readers depend on the reset: it selects the back buffer
 * and tight packing, and Picture and readStencil set neither themselves.
 */
#include <GL/glew.h>

#include "tests/gl/objects/SharedContext.h"

#include "engine/txEngine.h"
#include "tests/support/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace objects_test {

void resetSharedContext() {
    // The ARB entry points are pointers that stay null until GLEW has loaded them, so this comes
    // before any of them is used.
    glewInit();
    if (glUseProgramObjectARB) glUseProgramObjectARB(0);
    // Bindings and enables belong to the active unit, so each of units 0 to 3 has to be selected
    // in turn.
    for (GLenum unit = GL_TEXTURE0_ARB; unit < GL_TEXTURE0_ARB + 4; ++unit) {
        glActiveTextureARB(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        for (GLenum cap : {GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}) glDisable(cap);
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
    for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_FOG, GL_LIGHTING, GL_BLEND})
        glDisable(cap);
    // glClear obeys the write masks: one left closed by an earlier test would keep old contents in
    // that buffer.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glStencilMask(~0u);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glCullFace(GL_BACK);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
    for (GLenum matrix : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(matrix);
        glLoadIdentity();
    }
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL can hold several error flags and returns one per call, so they are drained until none is
    // left for the next test to trip over.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void expectModelviewKept(const std::function<void()>& draw) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Starting from the identity would let a draw pass that merely ends with glLoadIdentity.
    glTranslatef(1, 2, 3);
    float before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
}

void drawFrame(txEngine& engine, const std::function<void()>& view) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    if (view) view();
    engine.Render();
    glPopMatrix();
    glFinish();
}

// width and height are declared before rgb_, so they are already set when its size is computed
// from them.
Picture::Picture()
    : width(testing::kGlWindowWidth), height(testing::kGlWindowHeight), rgb_(3u * width * height) {
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb_.data());
}

// The coordinates are not checked and must lie inside the window. In a window 256 wide, (2, 1)
// starts at byte 3 * (256 + 2) = 774.
Rgb Picture::at(int x, int y) const {
    const uint8_t* p = &rgb_[3u * (static_cast<unsigned>(y) * width + x)];
    return {p[0], p[1], p[2]};
}

std::vector<uint8_t> readStencil() {
    std::vector<uint8_t> stencil(static_cast<size_t>(testing::kGlWindowWidth) * testing::kGlWindowHeight);
    glReadPixels(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE,
                 stencil.data());
    return stencil;
}

bool readUniform(unsigned program, const char* name, float* values) {
    GLint location = glGetUniformLocationARB(program, name);
    // GL answers -1 for a name that is not an active uniform; values is then left untouched.
    if (location < 0) return false;
    glGetUniformfvARB(program, location, values);
    return true;
}

bool readUniform(unsigned program, const char* name, int* value) {
    GLint location = glGetUniformLocationARB(program, name);
    if (location < 0) return false;
    glGetUniformivARB(program, location, value);
    return true;
}

bool near(Rgb actual, Rgb expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

}  // namespace objects_test
