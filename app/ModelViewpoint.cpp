/*
 * Derives the orbit's centre, radius and optional floor from a placed box.
 */
#include "app/ModelViewpoint.h"

#include <cmath>

OrbitCamera modelOrbit(const ModelBox& placed, bool overScene) {
    float centre[3];
    float squared = 0;
    for (int i = 0; i < 3; ++i) {
        centre[i] = (placed.min[i] + placed.max[i]) / 2;
        const float half = (placed.max[i] - placed.min[i]) / 2;
        // Half sides 2, 3 and 6 sum to 49: radius 7.
        squared += half * half;
    }
    const std::optional<float> floor = overScene ? std::optional<float>(placed.min[1]) : std::nullopt;
    return OrbitCamera(centre, std::sqrt(squared), floor);
}
