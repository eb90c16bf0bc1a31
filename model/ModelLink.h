#pragma once
#include <string>

class ModelNode;

// A child of a node and the transform it is drawn under: the columns of rotation (the images of the
// x, y and z axes, as glMultMatrixf takes them) and translation.
struct ModelLink {
    ModelNode* child = nullptr;  // owned
    float translation[3] = {0.0f, 0.0f, 0.0f};
    float rotation[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    std::string name;
};
