/*
 * Sets every face's normal to the normalised cross product of its edges a to b and a to c, so the
 * order of the corners decides which side it points to.
 */
#include "model/Mesh.h"

#include <cmath>

void Mesh::computeFaceNormals() {
    if (!faces || !vertices) return;
    for (int32_t i = 0; i < faceCount; ++i) {
        MeshFace& face = faces[i];
        const float* a = vertices[face.index[0]].position;
        const float* b = vertices[face.index[1]].position;
        const float* c = vertices[face.index[2]].position;
        float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Corners (0,0,0), (1,0,0), (0,1,0) give (0, 0, 1).
        float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A face of zero area has no direction: its normal is (0, 0, 0) rather than 0/0.
        for (int axis = 0; axis < 3; ++axis) face.normal[axis] = length == 0.0f ? 0.0f : n[axis] / length;
    }
}
