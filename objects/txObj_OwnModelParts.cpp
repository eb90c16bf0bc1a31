/*
 * Flattens the model tree into a list of parts and sorts the blended ones for drawing. The
 * collector walks the tree with its own stack, carrying the product of the link matrices down to
 * each node, so a part can later be drawn without its parents. The sorter combines those stored
 * transforms with the current modelview, so it has to run again whenever the view changes, while
 * the list stays valid as long as the tree does.
 */
#include "objects/txObj_OwnModelParts.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a · b, column-major.
void multiply(const float a[16], const float b[16], float out[16]) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
}

void linkMatrix(const ModelLink& link, float out[16]) {
    const float* r = link.rotation;
    const float* t = link.translation;
    // The rotation's nine values fill three columns in turn, and the translation forms the fourth.
    const float m[16] = {r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, t[0], t[1], t[2], 1};
    std::copy(m, m + 16, out);
}

bool drawnBlended(const Mesh& mesh) {
    if (mesh.material.blended()) return true;
    // Vertex alpha counts just when the file supplied colours; a mesh without vertices in memory
    // is treated as opaque.
    if (!mesh.fileColours || !mesh.vertices) return false;
    // One translucent vertex is enough to put the whole mesh in the blended pass.
    for (int32_t v = 0; v < mesh.vertexCount; ++v)
        if (mesh.vertices[v].colour[3] < 1.0f) return true;
    return false;
}

struct Pending {
    const ModelNode* node;
    float transform[16];
};

}  // namespace

std::vector<OwnModelPart> collectOwnModelParts(const Model& model) {
    std::vector<OwnModelPart> parts;
    std::vector<Pending> pending(1);
    pending[0].node = &model;
    std::copy(kIdentity, kIdentity + 16, pending[0].transform);
    while (!pending.empty()) {
        Pending current = pending.back();
        pending.pop_back();
        if (current.node->mesh) {
            OwnModelPart part;
            part.mesh = current.node->mesh;
            std::copy(current.transform, current.transform + 16, part.transform);
            part.blended = drawnBlended(*part.mesh);
            parts.push_back(part);
        }
        // Pushed last to first, so the first child is drawn first.
        for (auto link = current.node->children.rbegin(); link != current.node->children.rend(); ++link) {
            if (!*link || !(*link)->child) continue;
            Pending child;
            child.node = (*link)->child;
            float m[16];
            linkMatrix(**link, m);
            // The parent's matrix stands on the left, so a point goes through the child's link
            // first and then through its ancestors'.
            multiply(current.transform, m, child.transform);
            pending.push_back(child);
        }
    }
    return parts;
}

std::vector<size_t> blendedBackToFront(const std::vector<OwnModelPart>& parts, const float modelview[16]) {
    std::vector<std::pair<float, size_t>> depths;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].blended) continue;
        const Mesh& mesh = *parts[i].mesh;
        const float centre[4] = {(mesh.boundsMin[0] + mesh.boundsMax[0]) / 2,
                                 (mesh.boundsMin[1] + mesh.boundsMax[1]) / 2,
                                 (mesh.boundsMin[2] + mesh.boundsMax[2]) / 2, 1};
        float toEye[16];
        multiply(modelview, parts[i].transform, toEye);
        // Works out just the z row of the product: element 14 is the translation, and elements 2,
        // 6 and 10 weight the centre's x, y and z.
        float z = toEye[14];
        for (int k = 0; k < 3; ++k) z += toEye[k * 4 + 2] * centre[k];
        // The eye looks along -z: the farthest has the most negative z.
        depths.emplace_back(z, i);
    }
    // Ascending order puts a centre at z = -12 before one at -3. Being stable, the sort keeps
    // parts of equal depth in tree order, so they do not swap between frames.
    std::stable_sort(depths.begin(), depths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(depths.size());
    for (const auto& depth : depths) order.push_back(depth.second);
    return order;
}
