#include "model/AseObject.h"

#include "model/Mesh.h"
#include "model/ModelNode.h"

#include <algorithm>

namespace {

MeshVertex mergedVertex(const MeshVertex& position, const AseTexVertex& texVertex) {
    MeshVertex vertex = position;
    vertex.texCoord[0] = texVertex.u;
    vertex.texCoord[1] = texVertex.v;
    for (float& c : vertex.colour) c = 1.0f;
    return vertex;
}

template <typename T>
bool indicesWithin(const MeshFace& face, const std::vector<T>& array) {
    for (int32_t index : face.index)
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return false;
    return true;
}

}  // namespace

void AseObject::reset() {
    float rows[3][3];
    std::copy(&rotationRows[0][0], &rotationRows[0][0] + 9, &rows[0][0]);
    *this = AseObject();
    std::copy(&rows[0][0], &rows[0][0] + 9, &rotationRows[0][0]);
}

Mesh* buildAseMesh(const AseObject& object, const Material& material) {
    if (object.faces.size() != object.texFaces.size()) return nullptr;
    // Merged vertex t belongs to texture vertex t and serves the corners with the position that first
    // used t; a corner with another position gets a merged vertex of its own at the end.
    const size_t texVertexCount = object.texVertices.size();
    MeshVertex unused{};
    for (float& c : unused.colour) c = 1.0f;
    std::vector<MeshVertex> merged(texVertexCount, unused);
    merged.reserve(2 * texVertexCount);
    std::vector<int32_t> slot(texVertexCount, -1);
    std::vector<MeshFace> faces;
    faces.reserve(object.faces.size());
    for (size_t f = 0; f < object.faces.size(); ++f) {
        const MeshFace& face = object.faces[f];
        MeshFace texFace = object.texFaces[f];
        if (!indicesWithin(face, object.vertices) || !indicesWithin(texFace, object.texVertices)) continue;
        for (int axis = 0; axis < 3; ++axis) texFace.normal[axis] = face.normal[axis];
        for (int corner = 0; corner < 3; ++corner) {
            int32_t p = face.index[corner];
            int32_t t = texFace.index[corner];
            MeshVertex vertex =
                mergedVertex(object.vertices[static_cast<size_t>(p)], object.texVertices[static_cast<size_t>(t)]);
            if (slot[static_cast<size_t>(t)] == -1) {
                merged[static_cast<size_t>(t)] = vertex;
                slot[static_cast<size_t>(t)] = p;
            } else if (slot[static_cast<size_t>(t)] != p) {
                texFace.index[corner] = static_cast<int32_t>(merged.size());
                merged.push_back(vertex);
            }
        }
        faces.push_back(texFace);
    }
    Mesh* mesh = new Mesh(object.name, static_cast<int32_t>(merged.size()), merged.data(), faces.data(),
                          static_cast<int32_t>(faces.size()), true);
    mesh->material = material;
    return mesh;
}

void closeAseObject(ModelNode& root, const AseObject& object, AseMaterialTable& materials) {
    Mesh* mesh = buildAseMesh(object, materials[object.materialRef]);
    float rotation[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rotation[3 * j + i] = object.rotationRows[i][j];
    root.addChild(object.name, mesh, object.position, rotation);
}
