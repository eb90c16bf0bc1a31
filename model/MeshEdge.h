#pragma once
#include <cstdint>

// One edge of a mesh, in the direction in which the first face that used it runs it.
struct MeshEdge {
    static constexpr uint32_t kReversed = 0x80000000u;  // set in secondFace: that face runs B to A

    int32_t vertexA;
    int32_t vertexB;
    int32_t firstFace;
    int32_t secondFace;  // -1: no other face; else the last other face, with kReversed when it runs B to A
};

static_assert(sizeof(MeshEdge) == 16, "four 32-bit values");
