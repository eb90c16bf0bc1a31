// Bytes as a model file through loadObj, then the per-mesh preparation that reads vertices by the face
// indices (normals and tangents), as the model object does after loading.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "texture/DataBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    DataBuffer buffer("models/fuzz.obj", data, static_cast<int32_t>(size));
    std::unique_ptr<Model> model(loadObj(buffer));
    if (!model) return 0;
    for (ModelLink* link : model->children) {
        Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh) continue;
        mesh->computeFaceNormals();
        mesh->computeTangents();
    }
    return 0;
}
