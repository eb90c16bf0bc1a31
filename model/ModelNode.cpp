#include "model/ModelNode.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"

#include <algorithm>
#include <memory>

ModelNode::~ModelNode() { release(); }

bool ModelNode::addChild(const std::string& name, Mesh* childMesh, const float translation[3],
                         const float rotation[9]) {
    // The mesh is handed over only once nothing can fail, so a caller whose call throws still owns it.
    std::unique_ptr<ModelLink> link(new ModelLink);
    std::unique_ptr<ModelNode> node(new ModelNode);
    std::copy(translation, translation + 3, link->translation);
    std::copy(rotation, rotation + 9, link->rotation);
    link->name = name;
    children.push_front(link.get());
    link->child = node.release();
    link->child->mesh = childMesh;
    link.release();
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
