/*
 * Solves each face's texture mapping for the directions in which u and v grow and stores them, not
 * normalised, in the face's first corner only. A vertex that comes first in several faces keeps
 * the last one's result, and vertex normals must be set beforehand because they decide the
 * tangent's sign.
 */
#include "model/Mesh.h"

#include <cmath>

void Mesh::computeTangents() {
    if (!faces || !vertices) return;
    for (int32_t i = 0; i < faceCount; ++i) {
        const MeshFace& face = faces[i];
        MeshVertex& a = vertices[face.index[0]];
        const MeshVertex& b = vertices[face.index[1]];
        const MeshVertex& c = vertices[face.index[2]];
        float e1[3];
        float e2[3];
        for (int axis = 0; axis < 3; ++axis) {
            e1[axis] = b.position[axis] - a.position[axis];
            e2[axis] = c.position[axis] - a.position[axis];
        }
        float du1 = b.texCoord[0] - a.texCoord[0];
        float dv1 = b.texCoord[1] - a.texCoord[1];
        float du2 = c.texCoord[0] - a.texCoord[0];
        float dv2 = c.texCoord[1] - a.texCoord[1];
        float det = du1 * dv2 - du2 * dv1;
        // Near zero the texture triangle has almost no area and the division would blow up: sides
        // of 0.005 by 0.005 give 0.000025, hence zero vectors.
        if (std::fabs(det) > 0.0001f) {
            for (int axis = 0; axis < 3; ++axis) {
                a.tangent[axis] = (dv2 * e1[axis] - dv1 * e2[axis]) / det;
                a.binormal[axis] = (du1 * e2[axis] - du2 * e1[axis]) / det;
            }
        } else {
            for (int axis = 0; axis < 3; ++axis) a.tangent[axis] = a.binormal[axis] = 0.0f;
        }
        const float* t = a.tangent;
        const float* bn = a.binormal;
        float cross[3] = {t[1] * bn[2] - t[2] * bn[1], t[2] * bn[0] - t[0] * bn[2], t[0] * bn[1] - t[1] * bn[0]};
        float handedness = a.normal[0] * cross[0] + a.normal[1] * cross[1] + a.normal[2] * cross[2];
        if (handedness < 0.0f)
            for (float& component : a.tangent) component = -component;
    }
}
