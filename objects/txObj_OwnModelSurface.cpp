/*
 * Rewrites a mesh's vertex array in place: one pass folds the material's colour into the vertex
 * colours, the other rebuilds the normals from the faces. They touch different vertex fields, so
 * neither needs the other's result.
 */
#include "objects/txObj_OwnModelSurface.h"

#include "model/Mesh.h"

#include <cmath>

namespace ownmodelsurface {

// Multiplies into the stored colours, so a second call applies the material again: diffuse alpha
// 0.5 with opacity 0.5 scales alpha by 0.25, then by 0.0625 overall.
void bakeMaterialColour(Mesh& mesh) {
    if (!mesh.vertices) return;
    const float* diffuse = mesh.material.colour;
    const float alpha = diffuse[3] * mesh.material.opacity;
    for (int32_t v = 0; v < mesh.vertexCount; ++v) {
        float* colour = mesh.vertices[v].colour;
        for (int i = 0; i < 3; ++i) colour[i] *= diffuse[i];
        colour[3] *= alpha;
    }
}

void averageFaceNormals(Mesh& mesh) {
    if (!mesh.vertices || !mesh.faces) return;
    // Cleared first because the face loop only adds to what is there.
    for (int32_t v = 0; v < mesh.vertexCount; ++v)
        for (float& component : mesh.vertices[v].normal) component = 0;
    for (int32_t f = 0; f < mesh.faceCount; ++f) {
        const int32_t* index = mesh.faces[f].index;
        const float* a = mesh.vertices[index[0]].position;
        const float* b = mesh.vertices[index[1]].position;
        const float* c = mesh.vertices[index[2]].position;
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Twice the face's area long: larger faces weigh more.
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        for (int corner = 0; corner < 3; ++corner)
            for (int i = 0; i < 3; ++i) mesh.vertices[index[corner]].normal[i] += n[i];
    }
    for (int32_t v = 0; v < mesh.vertexCount; ++v) {
        float* n = mesh.vertices[v].normal;
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The negated test also catches NaN, which fails every comparison; such a normal becomes
        // zero instead of being divided.
        if (!(length > 0) || !std::isfinite(length)) {
            n[0] = n[1] = n[2] = 0;
            continue;
        }
        for (int i = 0; i < 3; ++i) n[i] /= length;
    }
}

}  // namespace ownmodelsurface
