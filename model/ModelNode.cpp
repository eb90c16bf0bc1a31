#include "model/ModelNode.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"

#include <algorithm>

ModelNode::~ModelNode() { release(); }

bool ModelNode::addChild(const std::string& name, Mesh* childMesh, const float translation[3],
                         const float rotation[9]) {
    ModelLink* link = new ModelLink;
    link->child = new ModelNode(childMesh);
    std::copy(translation, translation + 3, link->translation);
    std::copy(rotation, rotation + 9, link->rotation);
    link->name = name;
    children.push_front(link);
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
