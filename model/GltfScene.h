#pragma once
#include <tiny_gltf.h>

#include <string>
#include <vector>

// A mesh as one node of the scene draws it: the node's matrix composed with its ancestors' (column-major).
struct GltfInstance {
    int mesh = -1;
    double matrix[16];
    std::string name;  // the node's name, or "node N"
};

// The scene's root nodes: the default scene's, else scene 0's, else every node no other node has as a child.
std::vector<int> gltfSceneRoots(const tinygltf::Model& document);

// Every node with a mesh below the scene's roots, in tree order, with its composed matrix (its matrix, or
// translation × rotation × scale). False with the reason when a node index does not exist or a node is
// reached twice (the node graph is not a set of trees).
bool gltfInstances(const tinygltf::Model& document, std::vector<GltfInstance>& instances, std::string& reason);
