/*
 * Sets the view once per Draw from one of two sources, the orbit camera or the two wrapped fly
 * objects. In orbit both world cameras are overwritten; in fly mode the wrapped objects read and
 * change them.
 */
#include "objects/txObj_ModelCameras.h"

#include "engine/txWorld.h"

txObj_ModelCameras::txObj_ModelCameras(txObject& collisionActor, txObject& cameraMotion, const OrbitCamera& orbit,
                                       bool orbiting)
    : collisionActor_(collisionActor), cameraMotion_(cameraMotion), orbit_(orbit), orbiting_(orbiting) {}

void txObj_ModelCameras::Init() {
    // Both objects dereference their world when drawn, and being unlinked they get it here, ahead
    // of their own Init.
    collisionActor_.world = world;
    cameraMotion_.world = world;
    collisionActor_.Init();
    cameraMotion_.Init();
}

void txObj_ModelCameras::Draw() {
    if (!orbiting_) {
        world->orbitDistance = 0;
        collisionActor_.Draw();
        cameraMotion_.Draw();
        return;
    }
    // The start view follows the window's shape until the user moves it (full screen arrives late).
    if (!orbit_.moved() && orbit_.framedAspect() != world->aspect && world->aspect > 0) orbit_.frame(world->aspect);
    orbit_.writeTo(world->shownCamera);
    world->steeringCamera = world->shownCamera;
    world->orbitDistance = orbit_.distance();
    ApplyView(world->shownCamera);
}

void txObj_ModelCameras::toggle(const Camera& flySteering, const Camera& flyShown) {
    orbiting_ = !orbiting_;
    // Entering orbit needs no camera copy, since the next Draw overwrites both.
    if (orbiting_) return;
    world->steeringCamera = flySteering;
    world->shownCamera = flyShown;
}
