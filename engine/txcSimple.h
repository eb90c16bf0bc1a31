#pragma once
#include <cstdint>

// Base collider: accepts every point. Colliders are chained intrusively in the world record.
// The mode (engine/ColliderMode.h) says which side of its volume a collider keeps points on.
class txcSimple {
public:
    virtual ~txcSimple() = default;
    virtual bool Accepts(const float* point) const { return Accepts(point[0], point[1], point[2]); }
    virtual bool Accepts(float, float, float) const { return true; }

    txcSimple* prev = nullptr;
    txcSimple* next = nullptr;
    int32_t mode = 0;
};
