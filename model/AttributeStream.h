#pragma once
#include <cstdint>

// Which vertex field feeds which client array when a mesh is drawn.
struct AttributeStream {
    // source: 0 position, 1 normal, 2 colour, 3 texture coordinate, 4 tangent, 5 binormal.
    int32_t source;
    // kind: 0 vertex array, 1 normal array, 2 colour array, 10 to 17 texture coordinates of unit kind - 10.
    int32_t kind;
};
