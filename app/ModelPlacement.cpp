#include "app/ModelPlacement.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// p' = rotation · p + translation, the rotation given by its columns as the links store it.
struct Transform {
    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float translation[3] = {0, 0, 0};

    void apply(const float p[3], float out[3]) const {
        for (int i = 0; i < 3; ++i)
            out[i] = rotation[i] * p[0] + rotation[3 + i] * p[1] + rotation[6 + i] * p[2] + translation[i];
    }

    // This transform after the link's: a child's point goes through the link first.
    Transform then(const ModelLink& link) const {
        Transform combined;
        for (int column = 0; column < 3; ++column)
            for (int i = 0; i < 3; ++i)
                combined.rotation[column * 3 + i] = rotation[i] * link.rotation[column * 3] +
                                                    rotation[3 + i] * link.rotation[column * 3 + 1] +
                                                    rotation[6 + i] * link.rotation[column * 3 + 2];
        apply(link.translation, combined.translation);
        return combined;
    }
};

void addMesh(const Mesh& mesh, const Transform& transform, ModelBox& box, bool& any) {
    std::vector<bool> used(static_cast<size_t>(mesh.vertexCount), false);
    for (int32_t f = 0; f < mesh.faceCount; ++f)
        for (int32_t index : mesh.faces[f].index)
            if (index >= 0 && index < mesh.vertexCount) used[static_cast<size_t>(index)] = true;
    for (int32_t v = 0; v < mesh.vertexCount; ++v) {
        if (!used[static_cast<size_t>(v)]) continue;
        float p[3];
        transform.apply(mesh.vertices[v].position, p);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        for (int i = 0; i < 3; ++i) {
            box.min[i] = any ? std::min(box.min[i], p[i]) : p[i];
            box.max[i] = any ? std::max(box.max[i], p[i]) : p[i];
        }
        any = true;
    }
}

// Depth-first with an explicit stack: a deep tree cannot exhaust the call stack.
void addTree(const Model& root, ModelBox& box, bool& any) {
    std::vector<std::pair<const ModelNode*, Transform>> pending = {{&root, Transform{}}};
    while (!pending.empty()) {
        auto [node, transform] = pending.back();
        pending.pop_back();
        if (node->mesh) addMesh(*node->mesh, transform, box, any);
        for (const ModelLink* link : node->children)
            if (link && link->child) pending.emplace_back(link->child, transform.then(*link));
    }
}

}  // namespace

bool modelBox(const Model& model, ModelBox& box) {
    bool any = false;
    addTree(model, box, any);
    return any;
}

ModelPlacement placeModel(const ModelBox& box, bool zUp, ModelStand stand) {
    ModelPlacement placement;
    // Turning by -90 degrees about x takes (x, y, z) to (x, z, -y): the box stays axis-aligned.
    ModelBox upright = box;
    if (zUp) {
        placement.rotationX = -90;
        upright.min[1] = box.min[2];
        upright.max[1] = box.max[2];
        upright.min[2] = -box.max[1];
        upright.max[2] = -box.min[1];
    }
    float side = 0;
    for (int i = 0; i < 3; ++i) side = std::max(side, upright.max[i] - upright.min[i]);
    // A model of one point (or of sides too large for a float) keeps its size.
    placement.scale = side > 0 && std::isfinite(side) ? kPlacedModelSide / side : 1;
    const bool origin = stand == ModelStand::Origin;
    const float base[3] = {(upright.min[0] + upright.max[0]) / 2,
                           origin ? (upright.min[1] + upright.max[1]) / 2 : upright.min[1],
                           (upright.min[2] + upright.max[2]) / 2};
    for (int i = 0; i < 3; ++i) {
        placement.translation[i] = (origin ? 0 : kPlacedModelSpot[i]) - placement.scale * base[i];
        placement.placed.min[i] = placement.translation[i] + placement.scale * upright.min[i];
        placement.placed.max[i] = placement.translation[i] + placement.scale * upright.max[i];
    }
    return placement;
}
