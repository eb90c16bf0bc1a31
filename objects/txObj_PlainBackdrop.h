#pragma once
#include "engine/txObject.h"

// The plain backdrop behind a model of the command line: a vertical two-colour gradient over the
// whole view, in place of the sky. Linked with mode 0 after the camera and before the model.
// Neither tests nor writes depth; every GL state it touches is restored, the current program too.
class txObj_PlainBackdrop : public txObject {
public:
    // RGB in 0-1, the window's top and bottom.
    txObj_PlainBackdrop(const float top[3], const float bottom[3]);

    void Draw() override;

    float top[3];
    float bottom[3];
};
