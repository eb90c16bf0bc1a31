#pragma once
#include "engine/ColliderMode.h"
#include "engine/txcSimple.h"

// An axis-aligned box, bounds included: mode 0 keeps the camera in it, any other mode keeps it out.
class txcBox : public txcSimple {
public:
    using txcSimple::Accepts;
    bool Accepts(float x, float y, float z) const override { return Contains(x, y, z) == (mode == collidermode::kKeepInside); }

    bool Contains(float x, float y, float z) const {
        return minX <= x && x <= maxX && minY <= y && y <= maxY && minZ <= z && z <= maxZ;
    }

    float minX = 0, minY = 0, minZ = 0;
    float maxX = 0, maxY = 0, maxZ = 0;
};
