/*
 * Checks that txEngine::Reshape sets the viewport size, the aspect ratio and the GL projection
 * from its latest call alone, and that a height of 0 still gives a finite aspect.
 */
#include "engine/txErrorFile.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// These tests read GL state only; their engines log nowhere.
const char* const noLog = "no-such-folder/Main.log";

void expectProjection(double aspect) {
    GLfloat actual[16];
    // Read first, because the reference matrix is built on the same projection stack; the push and
    // pop put the engine's matrix back afterwards.
    glGetFloatv(GL_PROJECTION_MATRIX, actual);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45, aspect, 0.01, 1000);
    GLfloat expected[16];
    glGetFloatv(GL_PROJECTION_MATRIX, expected);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
}

TEST(EngineReshape, ProjectionHoldsTheLastCallOnly) {
    txEngine engine(noLog);
    engine.Reshape(640, 480);
    // 300 / 100 gives 3; a projection multiplied onto the one left by 640 x 480 would not match.
    engine.Reshape(300, 100);
    EXPECT_EQ(engine.world->viewportWidth, 300);
    EXPECT_EQ(engine.world->viewportHeight, 100);
    EXPECT_FLOAT_EQ(engine.world->aspect, 3.0f);
    expectProjection(3.0);
}

TEST(EngineReshape, ZeroHeightGetsTheProjectionOfHeightOne) {
    txEngine engine(noLog);
    engine.Reshape(200, 0);
    EXPECT_TRUE(std::isfinite(engine.world->aspect));
    EXPECT_FLOAT_EQ(engine.world->aspect, 200.0f);
    expectProjection(200.0);
}

TEST(GlContext, HasAccumulationAndStencilBuffers) {
    GLint accum = 0, stencil = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &accum);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GT(accum, 0);
    EXPECT_EQ(stencil, 8);
}

}  // namespace
