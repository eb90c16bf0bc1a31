/*
 * Flattens a glTF node tree into a list of mesh instances, each with its matrix in scene space.
 * The walk starts from the scene's roots with an identity parent, builds each node's local matrix,
 * multiplies it onto its parent's and passes the product down to the children. Matrices are
 * column-major arrays of 16 doubles throughout, with the translation in elements 12 to 14.
 */
#include "model/GltfScene.h"

#include <cmath>

namespace {

// Elements 0, 5, 10 and 15 are the diagonal.
void identity(double m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

// Computes out = a · b, so b is applied to a point first. out must not be a or b, whose elements
// are still read after the first writes.
void multiply(const double a[16], const double b[16], double out[16]) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
}

// A full matrix wins over the separate parts; otherwise the result is translation · rotation ·
// scale, with missing parts left neutral.
void localMatrix(const tinygltf::Node& node, double m[16]) {
    identity(m);
    if (node.matrix.size() == 16) {
        for (int i = 0; i < 16; ++i) m[i] = node.matrix[i];
        return;
    }
    double q[4] = {0.0, 0.0, 0.0, 1.0};
    if (node.rotation.size() == 4) {
        const double length = std::sqrt(node.rotation[0] * node.rotation[0] + node.rotation[1] * node.rotation[1] +
                                        node.rotation[2] * node.rotation[2] + node.rotation[3] * node.rotation[3]);
        // A quaternion of length 0 cannot be normalised and leaves q as no rotation.
        if (length > 0.0)
            for (int i = 0; i < 4; ++i) q[i] = node.rotation[i] / length;
    }
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double rotation[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                                2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                                2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    double scale[3] = {1.0, 1.0, 1.0};
    if (node.scale.size() == 3)
        for (int i = 0; i < 3; ++i) scale[i] = node.scale[i];
    // Scaling whole columns applies the scale before the rotation: a quarter turn about z with x
    // scaled by 2 gives a first column of (0, 2, 0).
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) m[column * 4 + row] = rotation[column * 3 + row] * scale[column];
    if (node.translation.size() == 3)
        for (int i = 0; i < 3; ++i) m[12 + i] = node.translation[i];
}

bool validNode(const tinygltf::Model& document, int node) {
    return node >= 0 && static_cast<size_t>(node) < document.nodes.size();
}

}  // namespace

// Takes the default scene, else the first one, else the nodes that are no other node's child.
std::vector<int> gltfSceneRoots(const tinygltf::Model& document) {
    int scene = document.defaultScene;
    if (scene < 0 || static_cast<size_t>(scene) >= document.scenes.size()) scene = document.scenes.empty() ? -1 : 0;
    if (scene >= 0) return document.scenes[scene].nodes;
    std::vector<bool> isChild(document.nodes.size(), false);
    // A child index outside the document is passed over here; gltfInstances refuses it when the
    // walk gets there.
    for (const tinygltf::Node& node : document.nodes)
        for (int child : node.children)
            if (validNode(document, child)) isChild[child] = true;
    std::vector<int> roots;
    for (size_t i = 0; i < document.nodes.size(); ++i)
        if (!isChild[i]) roots.push_back(static_cast<int>(i));
    return roots;
}

// Uses its own stack instead of recursion, so a long chain of nodes cannot exhaust the call stack.
bool gltfInstances(const tinygltf::Model& document, std::vector<GltfInstance>& instances, std::string& reason) {
    struct Pending {
        int node;
        double parent[16];
    };
    std::vector<bool> reached(document.nodes.size(), false);
    std::vector<Pending> stack;
    const std::vector<int> roots = gltfSceneRoots(document);
    // Pushed in reverse so that nodes come out in the file's order.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        stack.push_back(Pending{*root, {}});
        identity(stack.back().parent);
    }
    while (!stack.empty()) {
        // Copied, since pop_back destroys the entry and the later push_back calls may move the
        // stack's storage.
        Pending pending = stack.back();
        stack.pop_back();
        if (!validNode(document, pending.node)) {
            reason = "node " + std::to_string(pending.node) + " does not exist";
            return false;
        }
        // This also ends the walk on a cycle, which would otherwise never empty the stack.
        if (reached[pending.node]) {
            reason = "node " + std::to_string(pending.node) + " is reached twice (the nodes do not form trees)";
            return false;
        }
        reached[pending.node] = true;
        const tinygltf::Node& node = document.nodes[pending.node];
        double local[16], world[16];
        localMatrix(node, local);
        multiply(pending.parent, local, world);
        if (node.mesh >= 0) {
            GltfInstance instance;
            instance.mesh = node.mesh;
            for (int i = 0; i < 16; ++i) instance.matrix[i] = world[i];
            instance.name = node.name.empty() ? "node " + std::to_string(pending.node) : node.name;
            instances.push_back(std::move(instance));
        }
        // Reversed like the roots, so the first child is popped next and its subtree is finished
        // before its sibling.
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            stack.push_back(Pending{*child, {}});
            for (int i = 0; i < 16; ++i) stack.back().parent[i] = world[i];
        }
    }
    return true;
}
