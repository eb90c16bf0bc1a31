#pragma once
#include "model/ModelNode.h"

#include <vector>

class Mesh;

// One mesh of the user's model with the transform the tree draws it under (column-major, from the
// model's frame to the mesh's), and whether it is drawn blended: its material's opacity is below 1,
// or it says Blend, or a vertex colour's alpha is below 1.
struct OwnModelPart {
    const Mesh* mesh = nullptr;
    float transform[16];
    bool blended = false;
};

// Every mesh of the tree in the order ModelNode::draw draws them, depth first with an explicit stack.
std::vector<OwnModelPart> collectOwnModelParts(const Model& model);

// The indices of the blended parts, farthest first: by the eye-space depth of each mesh's bounding
// box centre under modelview (column-major, the model's frame to the eye).
std::vector<size_t> blendedBackToFront(const std::vector<OwnModelPart>& parts, const float modelview[16]);
