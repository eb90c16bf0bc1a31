#pragma once
#include <cstdint>

// Base collider: accepts every point. Colliders are chained intrusively in the world record.
// mode 0 keeps points inside the collider's volume, any other value keeps them outside.
class txcSimple {
public:
    virtual ~txcSimple() = default;
    virtual bool Accepts(const float* point) const { return Accepts(point[0], point[1], point[2]); }
    virtual bool Accepts(float, float, float) const { return true; }

    txcSimple* prev = nullptr;
    txcSimple* next = nullptr;
    int32_t mode = 0;
};
