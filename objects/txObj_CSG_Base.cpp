#include "objects/txObj_CSG_Base.h"

// The final draw of each pass runs with the last stencil operation still set: a fragment that
// passes the stencil test with depth testing off takes the depth-pass operation, so each pass
// leaves the parity bit of the pixels it drew cleared.

void txObj_CSG_Base::StencilPass(Solid shown, GLenum shownCull, Solid counted, GLenum parityTest) {
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glCullFace(shownCull);
    (this->*shown)();

    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 1);

    // Front faces in front of the stored depth add 1, back faces in front of it subtract 1.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glCullFace(GL_BACK);
    (this->*counted)();

    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glCullFace(GL_FRONT);
    (this->*counted)();

    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(parityTest, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glCullFace(shownCull);
    (this->*shown)();

    glDisable(GL_STENCIL_TEST);
}

// The cutter's back faces appear where an odd number of body surfaces lie in front of them.
void txObj_CSG_Base::PassA() {
    StencilPass(&txObj_CSG_Base::DrawCutter, GL_FRONT, &txObj_CSG_Base::DrawBody, GL_NOTEQUAL);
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

// The body's front faces appear where an even number of cutter surfaces lie in front of them.
void txObj_CSG_Base::PassB() {
    StencilPass(&txObj_CSG_Base::DrawBody, GL_BACK, &txObj_CSG_Base::DrawCutter, GL_EQUAL);
}
