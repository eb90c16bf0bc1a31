/*
 * Changes an object's scale uniformly and multiplies its transform onto the current OpenGL matrix.
 */
#include "objects/txObjMatrix.h"

#include <GL/gl.h>

void txObjMatrix::txMatrix::SetScale(float s) {
    scale[0] = s;
    scale[1] = s;
    scale[2] = s;
}

void txObjMatrix::txMatrix::Grow() { SetScale(scale[0] + 0.1f); }

void txObjMatrix::txMatrix::Shrink() { SetScale(scale[0] - 0.1f); }

void txObjMatrix::txMatrix::Apply() {
    // Vertices meet these calls in reverse: scaled first, moved last, so scaling leaves the
    // translation unchanged.
    glTranslatef(translation[0], translation[1], translation[2]);
    glRotatef(rotation[0], 1, 0, 0);
    glRotatef(rotation[1], 0, 1, 0);
    glRotatef(rotation[2], 0, 0, 1);
    glScalef(scale[0], scale[1], scale[2]);
}
