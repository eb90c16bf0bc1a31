#pragma once
#include "objects/txObj_CSG_Base.h"
#include "objects/txcBox.h"

// A slowly turning cube (edge 4, stretched four times vertically) minus a concentric sphere whose
// radius pulsates between 3 and 3.4, so only the cube's eight corners remain. Its box collider
// keeps the camera out. Linked with mode 0, last in the chain; needs a stencil buffer. Through the
// program its solids mirror the sofa's leather (Skin.jpg), bound on unit 0 by Draw: the sofa's own
// texture when a model object before the cube wears that image, else a copy of its own.
// State left behind: GL_COLOR_MATERIAL and GL_DEPTH_TEST enabled; GL_CULL_FACE, GL_STENCIL_TEST,
// GL_TEXTURE_2D, GL_TEXTURE_GEN_S and GL_TEXTURE_GEN_T disabled; depth function GL_LESS, colour and
// depth writes on; the cube's texture bound (with a program, on unit 0, which is active) and wrapping
// with GL_REPEAT; the modelview matrix as it was.
class txObj_CSG_Cube : public txObj_CSG_Base {
public:
    ~txObj_CSG_Cube() override;

    // Takes the program, finds or loads the mirrored image, places and stretches the cube, registers the collider.
    void Init() override;
    void Draw() override;
    // The sphere, with its own material.
    void DrawCutter() override;
    // The cube, with its own material.
    void DrawBody() override;

    // Recomputed at every Draw from the world time.
    float cutterRadius = 0;
    float cutterBaseRadius = 0;
    float bodySize = 0;
    // The texture name is the wearer's (which deletes it), not the cube's.
    bool sharesTexture = false;
    // Rejects points inside the box (mode 1); linked into the world's chain by Init.
    txcBox collider;
};
