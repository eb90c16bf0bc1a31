/*
 * Turns one collected ASE object into a mesh under the model's root. ASE indexes positions and
 * texture coordinates separately, while the mesh takes one index per corner, so buildAseMesh first
 * settles which corners can share a vertex and then fills the vertices in a second pass. Between
 * the passes the extra vertices are charged to the caller's MemoryPrediction, which closeAseObject
 * checks before it links anything. The reader closes an object first and resets it afterwards, as
 * closing reads its arrays.
 */
#include "model/AseObject.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelNode.h"
#include "texture/DataBuffer.h"

#include <algorithm>
#include <cstdint>

namespace {

MeshVertex mergedVertex(const MeshVertex& position, const AseTexVertex& texVertex, const float* normal) {
    MeshVertex vertex = position;
    vertex.texCoord[0] = texVertex.u;
    vertex.texCoord[1] = texVertex.v;
    for (int axis = 0; axis < 3; ++axis) vertex.normal[axis] = normal[axis];
    for (float& c : vertex.colour) c = 1.0f;
    return vertex;
}

// Exact comparison, so normals that differ in the last bit split a vertex, and a NaN normal
// matches nothing, not even itself.
bool sameNormal(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The normal a face's corner is drawn with: its own, else its position vertex's.
const float* cornerNormal(const AseObject& object, size_t face, int corner) {
    // The list may be empty or hold fewer than three normals for a face, so both bounds are tested
    // before the vertex's normal is used instead.
    if (face < object.cornerNormals.size() && corner < object.cornerNormals[face].given)
        return object.cornerNormals[face].normal[corner];
    return object.vertices[static_cast<size_t>(object.faces[face].index[corner])].normal;
}

template <typename T>
bool indicesWithin(const MeshFace& face, const std::vector<T>& array) {
    for (int32_t index : face.index)
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return false;
    return true;
}

}  // namespace

// The rows are set aside first because the assignment overwrites every field, rotationRows
// included.
void AseObject::reset() {
    float rows[3][3];
    std::copy(&rotationRows[0][0], &rotationRows[0][0] + 9, &rows[0][0]);
    *this = AseObject();
    std::copy(&rows[0][0], &rows[0][0] + 9, &rotationRows[0][0]);
}

std::unique_ptr<Mesh> buildAseMesh(const AseObject& object, const Material& material, MemoryPrediction& prediction) {
    // Without texture faces each face's texture face is its own position face, over no coordinates.
    const bool textured = !object.texFaces.empty();
    if (textured && object.faces.size() != object.texFaces.size()) return nullptr;
    const std::vector<MeshFace>& keyFaces = textured ? object.texFaces : object.faces;
    // Merged vertex t belongs to texture vertex t and serves the corners with the position and normal
    // that first used t; any other corner gets a merged vertex of its own at the end. The corners are
    // resolved first, so the merged list is made once, at its final size, within the prediction.
    const size_t keyCount = textured ? object.texVertices.size() : object.vertices.size();
    if (!textured && !prediction.add(keyCount, Mesh::kBytesPerVertex)) return nullptr;
    // -1 marks an entry no corner has used yet; it can't clash with a position index, as
    // indicesWithin lets no negative index through.
    std::vector<int32_t> slot(keyCount, -1);
    std::vector<const float*> slotNormal(keyCount, nullptr);
    std::vector<MeshFace> faces;
    std::vector<uint32_t> sources;  // the object's face number of each kept face
    faces.reserve(object.faces.size());
    sources.reserve(object.faces.size());
    size_t mergedCount = keyCount;
    for (size_t f = 0; f < object.faces.size(); ++f) {
        const MeshFace& face = object.faces[f];
        MeshFace texFace = keyFaces[f];
        // This has to come before the corner loop, which indexes slot and the object's arrays
        // unchecked.
        if (!indicesWithin(face, object.vertices) || (textured && !indicesWithin(texFace, object.texVertices)))
            continue;
        for (int axis = 0; axis < 3; ++axis) texFace.normal[axis] = face.normal[axis];
        for (int corner = 0; corner < 3; ++corner) {
            int32_t p = face.index[corner];
            size_t t = static_cast<size_t>(texFace.index[corner]);
            const float* normal = cornerNormal(object, f, corner);
            // With 4 texture vertices, if texture vertex 2 was first used with position 2, a later
            // corner pairing it with position 5 gets index 4, and mergedCount becomes 5. Later
            // corners aren't matched against such extras, so an equal one gets another copy.
            // Without texture faces t equals p, and only a differing normal splits.
            if (slot[t] == -1) {
                slot[t] = p;
                slotNormal[t] = normal;
            } else if (slot[t] != p || !sameNormal(slotNormal[t], normal)) {
                texFace.index[corner] = static_cast<int32_t>(mergedCount++);
            }
        }
        faces.push_back(texFace);
        sources.push_back(static_cast<uint32_t>(f));
    }
    if (!textured && !prediction.add(object.faces.size(), Mesh::kBytesPerFace)) return nullptr;
    // An extra vertex costs its entry in merged and its share of the mesh.
    if (!prediction.add(mergedCount - keyCount, sizeof(MeshVertex) + Mesh::kBytesPerVertex)) return nullptr;

    // Entries that no kept corner refers to stay zeroed and white; they are kept so that the
    // indices already given out remain right.
    MeshVertex unused{};
    for (float& c : unused.colour) c = 1.0f;
    std::vector<MeshVertex> merged(mergedCount, unused);
    // Every corner writes its merged vertex; the corners that share one write the same vertex.
    const AseTexVertex noTexVertex{0.0f, 0.0f};
    for (size_t k = 0; k < faces.size(); ++k) {
        // faces has lost the dropped ones, so sources leads back to the original face, whose
        // position indices the merged indices have replaced.
        const MeshFace& face = object.faces[sources[k]];
        const MeshFace& texFace = keyFaces[sources[k]];
        for (int corner = 0; corner < 3; ++corner)
            merged[static_cast<size_t>(faces[k].index[corner])] =
                mergedVertex(object.vertices[static_cast<size_t>(face.index[corner])],
                             textured ? object.texVertices[static_cast<size_t>(texFace.index[corner])] : noTexVertex,
                             cornerNormal(object, sources[k], corner));
    }
    std::unique_ptr<Mesh> mesh(new Mesh(object.name, static_cast<int32_t>(merged.size()), merged.data(), faces.data(),
                                        static_cast<int32_t>(faces.size()), true));
    mesh->material = material;
    mesh->fileNormals = object.vertexNormals;
    return mesh;
}

bool closeAseObject(ModelNode& root, const AseObject& object, AseMaterialTable& materials,
                    MemoryPrediction& prediction, DataBuffer& buffer) {
    std::unique_ptr<Mesh> mesh = buildAseMesh(object, materials[object.materialRef], prediction);
    // Tested before the mesh, since a null mesh can also mean mismatched face counts, which still
    // links a node.
    if (!prediction.withinLimit()) return false;
    const std::string objectName = "ASE object \"" + object.name + "\": ";
    if (!mesh && !object.faces.empty())
        buffer.refuse(objectName + std::to_string(object.faces.size()) + " faces but " +
                      std::to_string(object.texFaces.size()) + " texture faces");
    else if (mesh && static_cast<size_t>(mesh->faceCount) < object.faces.size())
        buffer.refuse(objectName + std::to_string(object.faces.size() - static_cast<size_t>(mesh->faceCount)) + " of " +
                      std::to_string(object.faces.size()) + " faces name an entry outside their lists");
    // Transposes into column order: rotationRows[0][1] lands in rotation[3], so row 0 fills
    // elements 0, 3 and 6.
    float rotation[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rotation[3 * j + i] = object.rotationRows[i][j];
    root.addChild(object.name, mesh.release(), object.position, rotation);
    return true;
}
