/*
 * Turns fixed-function texturing off unit by unit, or on the current unit alone without
 * multitexturing.
 */
#include <GL/glew.h>

#include "engine/TexturingOff.h"

void disableTexturingOnEveryUnit() {
    GLint units = 1;
    if (glActiveTextureARB) glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    // Counts down so that unit 0 is selected last: 3, 2, 1, 0 with four units.
    for (GLint unit = units - 1; unit >= 0; --unit) {
        if (glActiveTextureARB) glActiveTextureARB(static_cast<GLenum>(GL_TEXTURE0_ARB + unit));
        glDisable(GL_TEXTURE_1D);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_3D);
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}
