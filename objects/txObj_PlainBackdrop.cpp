/*
 * Paints one gradient quad over the viewport with the fixed pipeline. The constructor copies both
 * colours; Draw saves the program, attributes and matrices, draws, then restores them. It needs a
 * current GL context.
 */
#include <GL/glew.h>

#include "objects/txObj_PlainBackdrop.h"

#include "engine/TexturingOff.h"

txObj_PlainBackdrop::txObj_PlainBackdrop(const float top_[3], const float bottom_[3]) {
    for (int i = 0; i < 3; ++i) {
        top[i] = top_[i];
        bottom[i] = bottom_[i];
    }
}

void txObj_PlainBackdrop::Draw() {
    GLhandleARB program = 0;
    if (glGetHandleARB) program = glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
    if (program && glUseProgramObjectARB) glUseProgramObjectARB(0);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    // Saved by hand, since the attribute mask above has no GL_TRANSFORM_BIT.
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // With both matrices at identity, vertex coordinates are clip coordinates, so -1 to 1 spans
    // the viewport.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    disableTexturingOnEveryUnit();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glColor3fv(bottom);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glColor3fv(top);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();

    // The mode is still GL_MODELVIEW here, so the modelview matrix is popped before the
    // projection.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();
    if (program && glUseProgramObjectARB) glUseProgramObjectARB(program);
}
