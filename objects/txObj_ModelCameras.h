#pragma once
#include "engine/Camera.h"
#include "engine/txObject.h"
#include "objects/OrbitCamera.h"

// With a model of the command line: the collision actor's and the camera motion's place in the
// chain. Either the orbit camera around the model or the design's fly camera (those two objects,
// colliders included) sets the view. The orbit writes both world cameras and is never fenced;
// while it is active world.orbitDistance holds the eye's distance to its centre (0 otherwise).
// Linked with mode 0.
class txObj_ModelCameras : public txObject {
public:
    // The fly objects stay unlinked: this object runs them.
    txObj_ModelCameras(txObject& collisionActor, txObject& cameraMotion, const OrbitCamera& orbit, bool orbiting);

    void Init() override;
    void Draw() override;

    // Between orbit and fly; the fly camera starts with these two cameras.
    void toggle(const Camera& flySteering, const Camera& flyShown);
    bool orbiting() const { return orbiting_; }
    OrbitCamera& orbit() { return orbit_; }

private:
    txObject& collisionActor_;
    txObject& cameraMotion_;
    OrbitCamera orbit_;
    bool orbiting_;
};
