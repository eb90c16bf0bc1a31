#pragma once
#include <deque>
#include <string>

class Mesh;
struct ModelLink;

// A node of a model tree: an optional mesh and its links to child nodes. A Model is handed around as
// its root node; the readers' roots hold no mesh.
class ModelNode {
public:
    ModelNode() = default;
    explicit ModelNode(Mesh* ownedMesh) : mesh(ownedMesh) {}
    ~ModelNode();
    ModelNode(const ModelNode&) = delete;
    ModelNode& operator=(const ModelNode&) = delete;

    // A new child node holding mesh (may be null), linked in front of children with copies of the
    // three translation and nine rotation floats. Always true. The mesh is owned from the call on:
    // when memory runs out the mesh is freed and the exception passes on.
    bool addChild(const std::string& name, Mesh* mesh, const float translation[3], const float rotation[9]);

    // Frees the mesh, then every link's child (recursively) and the link, and empties children.
    void release();

    // Draws the mesh, then each child under its link's transform; the modelview matrix is the same
    // afterwards, and the matrix mode is GL_MODELVIEW.
    void draw() const;

    Mesh* mesh = nullptr;             // owned
    std::deque<ModelLink*> children;  // owned; the most recently added first
};

using Model = ModelNode;
