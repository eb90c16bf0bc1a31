#pragma once
#include <cfloat>

// A JSON number as a float: finite ones beyond float's range become its largest (converting them is
// undefined), infinities and NaN pass as they are.
inline float gltfFloat(double value) {
    if (value > FLT_MAX && value <= DBL_MAX) return FLT_MAX;
    if (value < -FLT_MAX && value >= -DBL_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}
