#pragma once
#include "engine/txObject.h"

class txcSimple;

// Checks the steering camera's position against the world's colliders, pulls the steering camera
// back to the shown one when a collider rejects it, then applies the shown camera to the view.
// Linked with mode 0.
class txObj_CollisionActor : public txObject {
public:
    void Draw() override;

    // The collider being asked by the walk.
    txcSimple* cursor = nullptr;
};
