#pragma once
#include <cstdint>

struct txWorld;

// Base of every scene object. The pass mode (engine/PassMode.h) decides which operations the
// engine's passes call.
class txObject {
public:
    virtual ~txObject() = default;
    virtual void Init() {}
    virtual void Draw() {}
    virtual void Finish() {}

    int32_t mode = 0;
    txObject* prev = nullptr;
    txObject* next = nullptr;
    txWorld* world = nullptr;
};
