#include "objects/txObj_CSG_Base.h"

#include <GL/gl.h>

// The final draw of each pass runs with the last stencil operation still set: a fragment that
// passes the stencil test with depth testing off takes the depth-pass operation, so each pass
// leaves the parity bit of the pixels it drew cleared.

void txObj_CSG_Base::PassA() {
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glCullFace(GL_FRONT);
    DrawCutter();

    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 1);

    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glCullFace(GL_BACK);
    DrawBody();

    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glCullFace(GL_FRONT);
    DrawBody();

    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glCullFace(GL_FRONT);
    DrawCutter();

    glDisable(GL_STENCIL_TEST);
}

void txObj_CSG_Base::FixDepth() {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_ALWAYS);
    // Still culling front faces from pass A.
    DrawBody();
    glDepthFunc(GL_LESS);
}

void txObj_CSG_Base::PassB() {
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glCullFace(GL_BACK);
    DrawBody();

    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 1);

    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glCullFace(GL_BACK);
    DrawCutter();

    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glCullFace(GL_FRONT);
    DrawCutter();

    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    DrawBody();

    glDisable(GL_STENCIL_TEST);
}
