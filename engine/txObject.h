#pragma once
#include <cstdint>

struct txWorld;

// Base of every scene object. The pass mode decides which operations the engine's passes call:
// 0 Draw forward; 1 Draw forward, Finish backward; 2 Finish backward; 3 Draw in both; else nothing.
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
