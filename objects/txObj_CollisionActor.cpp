#include "objects/txObj_CollisionActor.h"

#include "engine/ColliderMode.h"
#include "engine/txWorld.h"
#include "engine/txcSimple.h"
#include "engine/Camera.h"

void txObj_CollisionActor::Draw() {
    Camera& steering = world->steeringCamera;
    Camera& shown = world->shownCamera;

    // A mode-2 collider is asked even after a rejection, and its own rejection ends the walk; the
    // others are asked only while every collider so far has accepted.
    bool ok = true;
    for (cursor = world->collidersFirst->next; cursor; cursor = cursor->next) {
        if (cursor->mode == collidermode::kAlwaysAsked) {
            if (!cursor->Accepts(steering.position)) {
                ok = false;
                break;
            }
        } else if (ok) {
            ok = cursor->Accepts(steering.position);
        }
    }

    shown.pitchOnce = shown.pitch;
    // The whole record: a turn or pitch change not yet shown is dropped with the position.
    if (!ok) steering = shown;
    ApplyView(shown);
}
