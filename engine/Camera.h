#pragma once

// Eleven floats, copied as a whole when the collision actor resets the steering camera.
struct Camera {
    float pitchOnce;     // degrees about the eye's X axis, applied once by the next ApplyView
    float position[3];
    float up[3];         // also the axis of Turn
    float direction[3];
    float pitch;         // degrees, kept within [-90, 90] by the camera motion object
};
static_assert(sizeof(Camera) == 11 * sizeof(float), "the camera record is eleven floats");

// Multiplies the current modelview matrix by the camera's view and clears pitch-once.
void ApplyView(Camera& camera);
// position += (up x direction) * amount.
void Strafe(Camera& camera, float amount);
// Rotates the direction about the up vector by angle radians.
void Turn(Camera& camera, float angle);
