#pragma once
#include "engine/txObject.h"

class txErrorFile;
struct txWorld;

// Keeps every scene object in one chain and runs the frame's forward and backward passes over it.
class txEngine {
public:
    txEngine();
    // Releasing the engine drains pending OpenGL errors into the log, then releases the log.
    virtual ~txEngine();

    virtual void AddObject(txObject* object, int32_t mode);
    virtual void LinkObject(txObject* object);
    virtual void Init();
    virtual void Render();
    virtual void Reshape(int width, int height);

    txObject* first;
    txObject* last;
    // A member, not a local: a pass reads the next object after each call, so an object may end the
    // forward pass early by clearing its own next.
    txObject* cursor;
    txErrorFile* log;
    txWorld* world;
};
