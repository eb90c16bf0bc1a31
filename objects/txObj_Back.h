#pragma once
#include "objects/txObjectAdv.h"

// The sky: a textured quad in front of an identity view, scrolled vertically by the shown camera's
// pitch so that half of the image's height shows at a time. Linked with mode 0 before the solids.
// The quad covers the view at every aspect: beyond about 1.609 it widens with the view.
// State left behind: GL_DEPTH_TEST disabled (the sky neither tests nor writes depth, so everything
// drawn after it covers it; the next object enables depth testing), GL_FOG and GL_TEXTURE_2D
// enabled, the modelview matrix as it was.
class txObj_Back : public txObjectAdv {
public:
    void Init() override;
    void Draw() override;

    // Vertical texture offset: 0 looking level or down, up to 0.5 at a pitch of -90.
    float scroll = 0;
};
