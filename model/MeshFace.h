#pragma once
#include <cstdint>

// One triangle: three vertex indices (a, b, c) into its mesh's vertices, then the face normal.
struct MeshFace {
    int32_t index[3];
    float normal[3];
};

static_assert(sizeof(MeshFace) == 24, "six 32-bit values");
