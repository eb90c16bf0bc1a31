#pragma once
#include "engine/txObject.h"

// Moves the shown camera a third of the way towards the steering camera at every Draw and keeps
// the steering pitch within [-90, 90]. Linked with mode 0.
class txObj_CameraGradualMotion : public txObject {
public:
    void Draw() override;
};
