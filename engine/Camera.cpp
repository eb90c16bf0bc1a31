/*
 * Applies a camera to the current OpenGL matrix and moves or turns it. The vectors are used as
 * stored, so their lengths affect both the view and the size of a sideways step. ApplyView also
 * changes the camera, since it consumes the one-time pitch.
 */
#include "engine/Camera.h"

#include <GL/gl.h>

#include <cmath>

void ApplyView(Camera& camera) {
    glRotatef(camera.pitchOnce, 1, 0, 0);
    camera.pitchOnce = 0;
    const float* d = camera.direction;
    const float* u = camera.up;
    // s = d x u, not normalised: a shortened direction or up scales the view, as intended.
    const float s[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
    // OpenGL reads this by columns, so s, u and -d form the rows and the view looks along -z.
    const float view[16] = {s[0], u[0], -d[0], 0, s[1], u[1], -d[1], 0, s[2], u[2], -d[2], 0, 0, 0, 0, 1};
    glMultMatrixf(view);
    glTranslatef(-camera.position[0], -camera.position[1], -camera.position[2]);
}

void Strafe(Camera& camera, float amount) {
    const float* u = camera.up;
    const float* d = camera.direction;
    // This is u x d, the opposite of s above: a positive amount moves left.
    camera.position[0] += (u[1] * d[2] - u[2] * d[1]) * amount;
    camera.position[1] += (u[2] * d[0] - u[0] * d[2]) * amount;
    camera.position[2] += (u[0] * d[1] - u[1] * d[0]) * amount;
}

void Turn(Camera& camera, float angle) {
    const float* u = camera.up;
    float length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (length == 0) return;
    float x = u[0] / length, y = u[1] / length, z = u[2] / length;
    float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    float* d = camera.direction;
    // The old direction is copied because each new component needs all three.
    float dx = d[0], dy = d[1], dz = d[2];
    d[0] = (t * x * x + c) * dx + (t * x * y - s * z) * dy + (t * x * z + s * y) * dz;
    d[1] = (t * x * y + s * z) * dx + (t * y * y + c) * dy + (t * y * z - s * x) * dz;
    d[2] = (t * x * z - s * y) * dx + (t * y * z + s * x) * dy + (t * z * z + c) * dz;
}
