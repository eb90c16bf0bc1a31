// OBJ: "v" positions, "vt" texture coordinates and "f" faces (any number of corners, fanned around
// the first); "mtllib" and "usemtl" give meshes a material (ObjMaterials). Object and group names
// are not read, nor normals and vertex colours but for a model the user names (loadObjAsAuthored).
// A mesh ends when a line whose keyword begins with "v" follows face lines, where usemtl changes the
// material after face lines, and at the end of the text.
//
// Two passes over the bytes: the first counts what every array will hold, so that a load too large
// is refused before anything is allocated and each array is allocated once at its final size; the
// second reads straight into them. Small meshes are made as they end, their arrays still in the cache;
// big ones once the working arrays are gone.
#include "model/ObjReader.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelMemoryLimit.h"
#include "model/ObjCount.h"
#include "model/ObjGroup.h"
#include "model/ObjMaterials.h"
#include "model/ObjStatements.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <memory>
#include <vector>

namespace {

const float kZero[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Materials are looked up once the whole text is read: an mtllib may follow the usemtl.
std::unique_ptr<Mesh> finishMesh(ObjMeshParts& parts, const ObjMaterials& materials) {
    if (!parts.mesh) parts.makeMesh();
    std::unique_ptr<Mesh> mesh = std::move(parts.mesh);
    if (!parts.material.empty()) {
        if (const Material* material = materials.find(parts.material)) mesh->material = *material;
        mesh->material.name = parts.material;
    }
    return mesh;
}

template <bool AllTheAuthorSet>
Model* readObj(DataBuffer& buffer) {
    std::unique_ptr<Model> root(new ModelNode);
    const char* begin = reinterpret_cast<const char*>(buffer.data) + buffer.position;
    const char* end = reinterpret_cast<const char*>(buffer.data) + buffer.length;
    if (!buffer.data || buffer.atEnd()) {
        buffer.refuse("OBJ with no faces");
        return root.release();
    }
    const ObjCounts counts = countObj(begin, end, AllTheAuthorSet);
    MemoryPrediction prediction;
    prediction.add(counts.predictedBytes(), 1);
    if (!prediction.addMeshes(counts.meshes.size())) {
        buffer.refuse(kModelTooLargeReason);
        return nullptr;
    }
    ObjMaterials materials(platform::directoryOf(buffer.path), prediction);
    std::vector<ObjMeshParts> meshes;
    {
        ObjGroup<AllTheAuthorSet> group(counts, materials, begin, end);
        objtext::walk(begin, end, group);
        meshes = std::move(group.meshes());
    }
    buffer.position = buffer.length;
    if (!materials.refusal().empty()) {
        buffer.refuse(materials.refusal());
        return nullptr;
    }

    bool anyFace = false;
    for (ObjMeshParts& parts : meshes) {
        std::unique_ptr<Mesh> mesh = finishMesh(parts, materials);
        anyFace |= mesh->faceCount > 0;
        root->addChild("", mesh.release(), kZero, kIdentity);
    }
    if (!anyFace) buffer.refuse("OBJ with no faces");
    return root.release();
}

}  // namespace

Model* loadObj(DataBuffer& buffer) { return readObj<false>(buffer); }

Model* loadObjAsAuthored(DataBuffer& buffer) { return readObj<true>(buffer); }
