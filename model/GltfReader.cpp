// glTF 2.0: the document is parsed by tinygltf (its buffers read and its images decoded through our
// callbacks), then the scene's node tree is flattened into links. Before any mesh is made, the counts of
// every primitive every node draws are predicted against the model memory limit.
#include "model/GltfReader.h"

#include "model/GltfDocument.h"
#include "model/GltfNumbers.h"
#include "model/GltfPrimitive.h"
#include "model/GltfScene.h"
#include "model/GltfSurface.h"
#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ModelMemoryLimit.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

Model* refused(DataBuffer& buffer, const std::string& reason) {
    buffer.refuse(reason);
    return nullptr;
}

std::string meshLabel(int mesh, size_t primitive) {
    return "mesh " + std::to_string(mesh) + " primitive " + std::to_string(primitive);
}

// Every primitive of every instance, counted against the limit before anything is made.
bool predicted(const tinygltf::Model& model, const std::vector<GltfInstance>& instances, MemoryPrediction& prediction,
               std::string& reason) {
    for (const GltfInstance& instance : instances) {
        if (instance.mesh < 0 || static_cast<size_t>(instance.mesh) >= model.meshes.size()) {
            reason = "mesh " + std::to_string(instance.mesh) + " does not exist";
            return false;
        }
        const std::vector<tinygltf::Primitive>& primitives = model.meshes[instance.mesh].primitives;
        for (size_t p = 0; p < primitives.size(); ++p) {
            GltfPrimitiveCounts counts;
            if (!countGltfPrimitive(model, primitives[p], counts, reason)) {
                reason = meshLabel(instance.mesh, p) + ": " + reason;
                return false;
            }
            if (!counts.drawn) continue;
            // Each drawn primitive of each node is a mesh of its own, whatever its size.
            prediction.add(1, sizeof(Mesh) + sizeof(ModelNode) + sizeof(ModelLink));
            prediction.add(counts.vertices, Mesh::kBytesPerVertex);
            prediction.add(counts.triangles, Mesh::kBytesPerFace);
            prediction.add(counts.scratchBytes, 1);
        }
    }
    if (prediction.withinLimit()) return true;
    reason = kModelTooLargeReason;
    return false;
}

// The link's columns from a column-major 4 × 4 matrix.
void linkTransform(const double matrix[16], float translation[3], float rotation[9]) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) rotation[column * 3 + row] = gltfFloat(matrix[column * 4 + row]);
    for (int row = 0; row < 3; ++row) translation[row] = gltfFloat(matrix[12 + row]);
}

Model* readGltf(DataBuffer& buffer, bool binary) {
    MemoryPrediction prediction;
    GltfDocument document;
    std::string reason;
    if (!parseGltfDocument(buffer, binary, prediction, document, reason)) return refused(buffer, reason);
    const tinygltf::Model& model = document.model;
    std::vector<GltfInstance> instances;
    if (!gltfInstances(model, instances, reason) || !predicted(model, instances, prediction, reason))
        return refused(buffer, reason);

    GltfSurfaces surfaces(model, document.images, buffer.name.empty() ? std::string() : platform::directoryOf(buffer.path));
    // Built locally and handed over whole: memory that runs out on the way frees what was made.
    auto root = std::make_unique<ModelNode>();
    for (const GltfInstance& instance : instances) {
        const tinygltf::Mesh& gltfMesh = model.meshes[instance.mesh];
        const std::string meshName = gltfMesh.name.empty() ? "mesh " + std::to_string(instance.mesh) : gltfMesh.name;
        float translation[3], rotation[9];
        linkTransform(instance.matrix, translation, rotation);
        for (size_t p = 0; p < gltfMesh.primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = gltfMesh.primitives[p];
            GltfPrimitiveCounts counts;
            countGltfPrimitive(model, primitive, counts, reason);
            if (!counts.drawn) continue;
            const std::string name = gltfMesh.primitives.size() > 1 ? meshName + " " + std::to_string(p) : meshName;
            std::unique_ptr<Mesh> mesh =
                readGltfPrimitive(model, primitive, surfaces.of(primitive.material), name, reason);
            if (!mesh) return refused(buffer, meshLabel(instance.mesh, p) + ": " + reason);
            root->addChild(instance.name, mesh.release(), translation, rotation);
        }
    }
    if (!hasFaces(*root))
        buffer.refuse(root->children.empty() ? "glTF scene draws no triangles" : "glTF meshes hold no faces");
    return root.release();
}

}  // namespace

Model* loadGltf(DataBuffer& buffer) { return readGltf(buffer, false); }

Model* loadGlb(DataBuffer& buffer) { return readGltf(buffer, true); }
