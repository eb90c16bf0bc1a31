#pragma once
#include "engine/ColliderMode.h"
#include "engine/txcSimple.h"

// A sphere, surface included: mode 0 keeps the camera in it, any other mode keeps it out.
class txcSphere : public txcSimple {
public:
    using txcSimple::Accepts;
    bool Accepts(float x, float y, float z) const override {
        float dx = centreX - x, dy = centreY - y, dz = centreZ - z;
        bool inside = dx * dx + dy * dy + dz * dz <= radius * radius;
        return inside == (mode == collidermode::kKeepInside);
    }

    float centreX = 0, centreY = 0, centreZ = 0;
    float radius = 0;
};
