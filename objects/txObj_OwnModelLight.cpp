/*
 * Turns one set of world-fixed light directions into the form each drawing path needs. For the
 * program, eyeLights rotates them into eye space by the view matrix; for the fixed pipeline,
 * placeFixedLights passes world directions and OpenGL applies the current modelview. Both take the
 * sun from sunDirection and share the same weights, so changing a weight alters both paths.
 */
#include "objects/txObj_OwnModelLight.h"

#include "engine/txWorld.h"

#include <GL/gl.h>

#include <cmath>

namespace ownmodellight {
namespace {

void toEye(const float view[16], const float world[3], float weight, float out[4]) {
    float e[3];
    // Directions ignore the view's translation, so elements 12 to 14 are left out.
    for (int i = 0; i < 3; ++i) e[i] = view[i] * world[0] + view[4 + i] * world[1] + view[8 + i] * world[2];
    const float length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (int i = 0; i < 3; ++i) out[i] = length > 0 ? e[i] / length : 0;
    out[3] = weight;
}

// The world's first light is directional (w below 0 or 0): its xyz points towards it.
void sunDirection(const txWorld& world, float out[3]) {
    const float* p = world.lights[0].position;
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A position of (0, 3, 4) gives (0, 0.6, 0.8); a zero one has no direction and falls back to
    // straight up.
    for (int i = 0; i < 3; ++i) out[i] = length > 0 ? p[i] / length : (i == 1 ? 1.0f : 0.0f);
}

void placeLight(GLenum light, const float direction[3], float weight, bool specular) {
    // The zero w makes the light directional, with no distance falloff.
    const float position[4] = {direction[0], direction[1], direction[2], 0};
    const float diffuse[4] = {weight, weight, weight, 1};
    const float none[4] = {0, 0, 0, 1};
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_AMBIENT, none);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular ? diffuse : none);
    glEnable(light);
}

}  // namespace

EyeLights eyeLights(const txWorld& world, const float view[16]) {
    EyeLights lights{};
    float sun[3];
    sunDirection(world, sun);
    const float up[3] = {0, 1, 0};
    toEye(view, sun, kSunWeight, lights.sun);
    toEye(view, kKey.direction, kKey.weight, lights.key);
    toEye(view, kFill.direction, kFill.weight, lights.fill);
    toEye(view, kBounce.direction, kBounce.weight, lights.bounce);
    toEye(view, up, kAmbient, lights.up);
    return lights;
}

void placeFixedLights(const txWorld& world) {
    float sun[3];
    sunDirection(world, sun);
    placeLight(GL_LIGHT0, sun, kSunWeight, false);
    // The key light alone casts a highlight.
    placeLight(GL_LIGHT1, kKey.direction, kKey.weight, true);
    placeLight(GL_LIGHT2, kFill.direction, kFill.weight, false);
    placeLight(GL_LIGHT3, kBounce.direction, kBounce.weight, false);
    const float ambient[4] = {kAmbient, kAmbient, kAmbient, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Adds the highlight after texturing, so a dark texture does not dim it.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}

}  // namespace ownmodellight
