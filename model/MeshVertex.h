#pragma once
#include <cstddef>

// One vertex as the vertex buffer holds it: 19 floats, drawn with a 76-byte stride.
struct MeshVertex {
    float position[4];  // x, y, z, w (w is 1)
    float normal[3];
    float tangent[3];   // direction of increasing u
    float binormal[3];  // direction of increasing v
    float texCoord[2];  // u, v
    float colour[4];    // red, green, blue, alpha
};

static_assert(sizeof(MeshVertex) == 76, "the vertex buffer's stride is 76 bytes");
static_assert(offsetof(MeshVertex, normal) == 16, "normal at byte 16");
static_assert(offsetof(MeshVertex, tangent) == 28, "tangent at byte 28");
static_assert(offsetof(MeshVertex, binormal) == 40, "binormal at byte 40");
static_assert(offsetof(MeshVertex, texCoord) == 52, "texture coordinate at byte 52");
static_assert(offsetof(MeshVertex, colour) == 60, "colour at byte 60");
