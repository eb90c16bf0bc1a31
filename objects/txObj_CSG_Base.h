#pragma once
#include "objects/txObjectAdv.h"

#include <GL/gl.h>

// A constructive-solid-geometry difference drawn with the stencil buffer: the body minus the
// cutter, both convex. Each pass counts, per pixel, the surfaces of one solid that lie in front of
// a surface of the other; the stencil test looks at the count's parity only (mask 1). The
// subclass supplies the two solids, each drawn with its own material.
class txObj_CSG_Base : public txObjectAdv {
public:
    // The solid that is cut away.
    virtual void DrawCutter() = 0;
    // The solid that remains.
    virtual void DrawBody() = 0;

    // The cutter's inner surface (its back faces) where it lies inside the body.
    void PassA();
    // Writes the body's back faces into the depth buffer, whatever is there.
    void FixDepth();
    // The body's front faces where they lie outside the cutter.
    void PassB();

private:
    using Solid = void (txObj_CSG_Base::*)();
    // Shows the faces of `shown` selected by `shownCull` where the parity of `counted`'s surfaces in
    // front of them passes `parityTest` against 0.
    void StencilPass(Solid shown, GLenum shownCull, Solid counted, GLenum parityTest);
};
