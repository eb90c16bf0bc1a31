#pragma once

struct txWorld;

// The user's model's light: the scene's light from above, a key light from the front right, a fill
// light from the back left and a weak light from below, all fixed in the world, and an even ambient.
// Each vertical side of a box then takes a grey of its own, the top is the brightest and the bottom
// is not left in the ambient's dark, from every side the orbit shows.
namespace ownmodellight {

// Towards a light in the world (unit length) and its weight.
struct DirectionalLight {
    float direction[3];
    float weight;
};

constexpr float kAmbient = 0.22f;
// Azimuth 30 degrees from +z towards +x, 30 degrees up.
constexpr DirectionalLight kKey = {{0.433f, 0.5f, 0.75f}, 0.7f};
// Azimuth 240 degrees, 15 degrees up.
constexpr DirectionalLight kFill = {{-0.8365f, 0.2588f, -0.483f}, 0.3f};
// Light thrown back from below.
constexpr DirectionalLight kBounce = {{0, -1, 0}, 0.25f};
// The scene's light keeps its own direction (the world's first light) at this weight.
constexpr float kSunWeight = 0.25f;

// The lights' directions in eye space, each with its weight as w: each world direction turned by the
// upper left 3 x 3 of view (a column-major modelview holding the camera alone) and normalised.
struct EyeLights {
    float sun[4];
    float key[4];
    float fill[4];
    float bounce[4];
    float up[4];  // the world's up in eye space, w the ambient weight
};
EyeLights eyeLights(const txWorld& world, const float view[16]);

// The same light for the fixed pipeline: lights 0 to 3 and the light model, placed while the current
// modelview holds the camera alone. The caller saves GL_LIGHTING_BIT around it.
void placeFixedLights(const txWorld& world);

}  // namespace ownmodellight
