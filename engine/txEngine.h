#pragma once
#include "engine/txObject.h"

class txErrorFile;
struct txWorld;

// Keeps every scene object in one chain and runs the frame's forward and backward passes over it.
class txEngine {
public:
    // The log is created at logPath (relative to the working directory) before anything else.
    explicit txEngine(const char* logPath = "../Log/Main.log");
    // Releasing the engine drains pending OpenGL errors into the log, then releases the log, the
    // world and the sentinel. The objects of the chain belong to whoever created them.
    virtual ~txEngine();
    txEngine(const txEngine&) = delete;
    txEngine& operator=(const txEngine&) = delete;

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
