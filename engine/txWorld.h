#pragma once
#include "engine/txLight.h"
#include "engine/Camera.h"

#include <cstdint>

class txErrorFile;
class txcSimple;
class ShaderProgram;

// The record every scene object shares through its world pointer.
struct txWorld {
    explicit txWorld(txErrorFile* log);
    // Frees the collider chain's sentinel; the colliders after it belong to the objects that added them.
    ~txWorld();
    txWorld(const txWorld&) = delete;
    txWorld& operator=(const txWorld&) = delete;

    // The shader registry: builds the Phong program into the next record and returns its index.
    int32_t Register();
    // The first program when at least one was built successfully; nullptr otherwise.
    ShaderProgram* Find();

    // Appends a collider at the end of the collider chain.
    void AddCollider(txcSimple* collider);

    txErrorFile* log;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    float aspect = 0;
    int32_t time = 0;
    int32_t programCount = 0;
    ShaderProgram* programs = nullptr;
    Camera steeringCamera{0, {15, 4, 0}, {0, 1, 0}, {0, 0, 1}, 0};
    Camera shownCamera{0, {15, 7, 0}, {0, 1, 0}, {0, 0, 1}, 0};
    txcSimple* collidersFirst;
    txcSimple* collidersLast;
    txLight lights[8];
    float fogColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float fogDensity = 0.25f;
    // The user's model under the orbit camera: the eye's distance to the orbit's centre, so that the model's
    // fog starts only beyond it. 0 when no orbit camera is active.
    float orbitDistance = 0.0f;
};
