#include "app/ModelViewpoint.h"

#include "app/ViewerOptions.h"
#include "engine/MathConstants.h"
#include "engine/Projection.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMargin = 1.2f;
constexpr float kNear = 0.5f;
}  // namespace

float viewpointZ(const ModelBox& placed, float eyeX, float eyeY, float aspect) {
    const float tanVertical = static_cast<float>(std::tan(projection::kFieldOfViewDegrees / 2 * kPi / 180));
    const float tanHorizontal = tanVertical * (aspect > 0 ? aspect : 1);
    float z = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? placed.max[0] : placed.min[0];
        const float y = corner & 2 ? placed.max[1] : placed.min[1];
        const float depth = corner & 4 ? placed.max[2] : placed.min[2];
        const float needed = std::max({std::fabs(x - eyeX) / tanHorizontal, std::fabs(y - eyeY) / tanVertical, kNear});
        z = std::min(z, depth - needed * kMargin);
    }
    return std::max(z, kCameraBoxMin[2]);
}
