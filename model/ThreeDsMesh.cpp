/*
 * Builds meshes from the triangle-mesh chunks of a 3DS file, and predicts their memory without
 * building them. forEachTriangleMesh finds the chunks for its callback to hand to predictMeshChunk
 * or readMeshChunk. Both walk the same sub-chunks and take the same counts from a ReadBudget, so a
 * change to what one allocates has to be matched in the other. Face indices are checked only after
 * the walk, when the final vertex count is known, because the lists may come in either order.
 */
#include "model/ThreeDsMesh.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ReadBudget.h"
#include "model/ThreeDsChunk.h"
#include "texture/DataBuffer.h"

#include <algorithm>

namespace {

constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kMaterialGroup = 0x4130;
constexpr uint16_t kTexCoordList = 0x4140;
// Sizes in the file, not in memory: three 4-byte floats for a position, three 16-bit indices and
// 16 bits of flags for a face, two floats for a texture coordinate.
constexpr int32_t kVertexBytes = 12;
constexpr int32_t kFaceBytes = 8;
constexpr int32_t kTexCoordBytes = 8;

// Counts and indices are unsigned 16-bit fields.
int32_t readUnsigned16(DataBuffer& buffer) { return static_cast<uint16_t>(buffer.readShort()); }

std::unique_ptr<MeshVertex[]> freshVertices(int32_t count) {
    std::unique_ptr<MeshVertex[]> vertices(new MeshVertex[static_cast<size_t>(count)]);
    for (int32_t i = 0; i < count; ++i) {
        vertices[i] = MeshVertex{};
        for (float& c : vertices[i].colour) c = 1.0f;
    }
    return vertices;
}

// Moves the faces whose indices all lie in range to the front, in file order, and returns their
// number; the rest stay behind them in the array. With 3 vertices, a face (0, 1, 2) is kept and
// (1, 2, 3) is not.
int32_t dropFacesOutside(MeshFace* faces, int32_t faceCount, int32_t vertexCount) {
    auto inside = [&](const MeshFace& face) {
        for (int32_t index : face.index)
            if (index < 0 || index >= vertexCount) return false;
        return true;
    };
    return static_cast<int32_t>(std::stable_partition(faces, faces + faceCount, inside) - faces);
}

// The name of the first material group (0x4130) among the sub-chunks that follow the faces, from the
// buffer's position; materialName stays as it is without one.
void readMaterialGroupName(DataBuffer& buffer, const ChunkInfo& faceChunk, std::string& materialName) {
    ChunkInfo chunk = readChunkHeader(buffer);
    // liesWithin also rejects an end before the chunk's start, so each seek goes forward and
    // damaged lengths cannot loop.
    while (liesWithin(chunk, faceChunk)) {
        if (chunk.id == kMaterialGroup) {
            buffer.readString(materialName, 0);
            return;
        }
        seekTo(buffer, chunk.end);
        chunk = readChunkHeader(buffer);
    }
}

}  // namespace

void forEachTriangleMesh(DataBuffer& buffer, const ChunkInfo& editor,
                         const std::function<void(const std::string&, const ChunkInfo&)>& handle) {
    ChunkInfo object;
    buffer.seek(editor.start);
    while (findChunk(buffer, kNamedObject, editor, object)) {
        std::string name;
        buffer.readString(name, 0);
        // Only the chunk directly after the name decides whether the object is a mesh.
        ChunkInfo content = readChunkHeader(buffer);
        if (content.id == kTriangleMesh) handle(name, content);
        // The handler may leave the buffer anywhere; the next search has to start at the object's
        // end.
        seekTo(buffer, object.end);
    }
}

std::unique_ptr<MeshFace[]> readFaceChunk(DataBuffer& buffer, const ChunkInfo& faceChunk, int32_t& faceCount,
                                          std::string& materialName, ReadBudget& budget) {
    buffer.seek(faceChunk.start);
    materialName.clear();
    faceCount = budget.take(readUnsigned16(buffer), kFaceBytes);
    std::unique_ptr<MeshFace[]> faces(new MeshFace[static_cast<size_t>(faceCount)]);
    for (int32_t i = 0; i < faceCount; ++i) {
        faces[i] = MeshFace{};
        for (int32_t& index : faces[i].index) index = readUnsigned16(buffer);
        buffer.readShort();  // flags
    }
    readMaterialGroupName(buffer, faceChunk, materialName);
    return faces;
}

void predictMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const ThreeDsMaterialTable& table,
                      ReadBudget& budget, MemoryPrediction& prediction) {
    int32_t vertexCount = 0;
    std::string materialName;
    walkSubChunks(buffer, meshChunk, WalkEnd::reachesParent, [&](const ChunkInfo& chunk) {
        switch (chunk.id) {
            case kVertexList:
                // A repeated vertex list is added again although readMeshChunk frees the earlier
                // array, so the prediction can exceed what is held at the end.
                vertexCount = budget.take(readUnsigned16(buffer), kVertexBytes);
                prediction.add(static_cast<uint64_t>(vertexCount), Mesh::kBytesPerVertex);
                break;
            case kFaceList: {
                const int32_t faceCount = budget.take(readUnsigned16(buffer), kFaceBytes);
                prediction.add(static_cast<uint64_t>(faceCount), Mesh::kBytesPerFace);
                // Passes over the faces to the sub-chunks behind them, where the group name is
                // looked for: 100 faces are 800 bytes.
                seekTo(buffer, int64_t{buffer.position} + int64_t{faceCount} * kFaceBytes);
                materialName.clear();
                readMaterialGroupName(buffer, chunk, materialName);
                break;
            }
            case kTexCoordList: {
                int32_t count = readUnsigned16(buffer);
                // readMeshChunk makes vertices for this list only when it has none yet, so
                // otherwise nothing is counted or taken from the budget.
                if (vertexCount != 0) break;
                vertexCount = budget.take(count, kTexCoordBytes);
                prediction.add(static_cast<uint64_t>(vertexCount), Mesh::kBytesPerVertex);
                break;
            }
            default:
                break;
        }
    });
    // The mesh's copy of its material.
    const auto material = table.find(materialName);
    if (material != table.end()) prediction.addMaterialTexts(material->second);
}

std::unique_ptr<Mesh> readMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const std::string& objectName,
                                    const ThreeDsMaterialTable& table, ReadBudget& budget) {
    std::unique_ptr<MeshVertex[]> vertices;
    int32_t vertexCount = 0;
    std::unique_ptr<MeshFace[]> faces;
    int32_t faceCount = 0;
    std::string materialName;
    walkSubChunks(buffer, meshChunk, WalkEnd::reachesParent, [&](const ChunkInfo& chunk) {
        switch (chunk.id) {
            case kVertexList:
                // Frees an array from an earlier list first, so that the two are never held
                // together.
                vertices.reset();
                vertexCount = budget.take(readUnsigned16(buffer), kVertexBytes);
                vertices = freshVertices(vertexCount);
                for (int32_t i = 0; i < vertexCount; ++i) {
                    for (int axis = 0; axis < 3; ++axis) vertices[i].position[axis] = buffer.readFloat();
                    vertices[i].position[3] = 1.0f;
                }
                break;
            case kFaceList:
                faces.reset();
                faces = readFaceChunk(buffer, chunk, faceCount, materialName, budget);
                break;
            case kTexCoordList: {
                int32_t count = readUnsigned16(buffer);
                if (vertexCount == 0) {
                    vertices.reset();
                    vertexCount = budget.take(count, kTexCoordBytes);
                    vertices = freshVertices(vertexCount);
                }
                // A list of 10 for 8 vertices fills 8; a list of 5 leaves the last three as they
                // were.
                int32_t filled = std::min(count, vertexCount);
                for (int32_t i = 0; i < filled; ++i) {
                    vertices[i].texCoord[0] = buffer.readFloat();
                    vertices[i].texCoord[1] = buffer.readFloat();
                }
                break;
            }
            default:
                // The local axes (0x4160) are not applied: vertices keep the file's coordinates.
                break;
        }
    });
    // Without a face list the pointer is null and the count 0, an empty range that yields 0.
    const int32_t keptCount = dropFacesOutside(faces.get(), faceCount, vertexCount);
    // The refusal is recorded but does not stop the work: the mesh is still made from the faces
    // kept.
    if (keptCount < faceCount)
        buffer.refuse("3DS mesh \"" + objectName + "\": " + std::to_string(faceCount - keptCount) + " of " +
                      std::to_string(faceCount) + " faces name a vertex beyond its " + std::to_string(vertexCount));

    // The mesh adopts both arrays once it is made; until then they are freed here on failure.
    auto mesh = std::make_unique<Mesh>(objectName, vertexCount, vertices.get(), faces.get(), keptCount, false);
    vertices.release();
    faces.release();
    auto material = table.find(materialName);
    if (material != table.end()) mesh->material = material->second;
    mesh->computeFaceNormals();
    mesh->computeTangents();
    return mesh;
}
