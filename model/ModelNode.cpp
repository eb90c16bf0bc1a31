#include "model/ModelNode.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"

#include <algorithm>
#include <memory>

ModelNode::~ModelNode() { release(); }

bool ModelNode::addChild(const std::string& name, Mesh* childMesh, const float translation[3],
                         const float rotation[9]) {
    // The mesh is the tree's from here on, also when memory runs out before it is linked.
    std::unique_ptr<Mesh> mesh(childMesh);
    std::unique_ptr<ModelNode> node(new ModelNode);
    node->mesh = mesh.release();
    std::unique_ptr<ModelLink> link(new ModelLink);
    link->child = node.get();
    std::copy(translation, translation + 3, link->translation);
    std::copy(rotation, rotation + 9, link->rotation);
    link->name = name;
    children.push_front(link.get());
    link.release();
    node.release();
    return true;
}

void ModelNode::release() {
    delete mesh;
    mesh = nullptr;
    for (ModelLink* link : children) {
        delete link->child;
        delete link;
    }
    children.clear();
}
