#pragma once
// Bytes as a model file through one reader, then the per-mesh preparation that reads vertices by the
// face indices (normals and tangents), as the model object does after loading.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"
#include "texture/DataBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

template <Model* (*Reader)(DataBuffer&)>
int fuzzReader(const char* name, const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer(name, data, static_cast<int32_t>(size));
    std::unique_ptr<Model> model(Reader(buffer));
    if (!model) return 0;
    for (ModelLink* link : model->children) {
        Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh) continue;
        mesh->computeFaceNormals();
        mesh->computeTangents();
    }
    return 0;
}
