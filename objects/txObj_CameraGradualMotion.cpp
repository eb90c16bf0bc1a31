#include "objects/txObj_CameraGradualMotion.h"

#include "engine/txWorld.h"
#include "engine/Camera.h"

namespace {

void stepTowards(float* shown, const float* target) {
    for (int i = 0; i < 3; ++i) shown[i] += (target[i] - shown[i]) / 3;
}

}  // namespace

void txObj_CameraGradualMotion::Draw() {
    Camera& shown = world->shownCamera;
    Camera& target = world->steeringCamera;

    // Direction and up are not re-normalised: during a turn they run slightly short of unit length.
    stepTowards(shown.direction, target.direction);
    stepTowards(shown.position, target.position);
    stepTowards(shown.up, target.up);

    if (target.pitch > 90) target.pitch = 90;
    if (target.pitch < -90) target.pitch = -90;
    shown.pitch += (target.pitch - shown.pitch) / 3;
}
