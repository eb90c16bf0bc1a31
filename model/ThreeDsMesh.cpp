// Counts are 16-bit; one with the top bit set counts 0. Vertex indices are signed 16-bit; a face
// with an index outside the vertex array is dropped. Vertices start as zeros with colour
// (1, 1, 1, 1); a texture-coordinate list longer than the vertex array fills the vertices there are.
#include "model/ThreeDsMesh.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"
#include "model/ReadBudget.h"
#include "model/ThreeDsChunk.h"
#include "texture/DataBuffer.h"

#include <algorithm>

namespace {

constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kMaterialGroup = 0x4130;
constexpr uint16_t kTexCoordList = 0x4140;
constexpr int32_t kVertexBytes = 12;
constexpr int32_t kFaceBytes = 8;
constexpr int32_t kTexCoordBytes = 8;

int32_t readCount(DataBuffer& buffer) { return std::max<int32_t>(buffer.readShort(), 0); }

MeshVertex* freshVertices(int32_t count) {
    MeshVertex* vertices = new MeshVertex[static_cast<size_t>(count)];
    for (int32_t i = 0; i < count; ++i) {
        vertices[i] = MeshVertex{};
        for (float& c : vertices[i].colour) c = 1.0f;
    }
    return vertices;
}

int32_t dropFacesOutside(MeshFace* faces, int32_t faceCount, int32_t vertexCount) {
    auto inside = [&](const MeshFace& face) {
        for (int32_t index : face.index)
            if (index < 0 || index >= vertexCount) return false;
        return true;
    };
    return static_cast<int32_t>(std::stable_partition(faces, faces + faceCount, inside) - faces);
}

}  // namespace

MeshFace* readFaceChunk(DataBuffer& buffer, const ChunkInfo& faceChunk, int32_t& faceCount, std::string& materialName,
                        ReadBudget& budget) {
    buffer.seek(faceChunk.start);
    materialName.clear();
    faceCount = budget.take(readCount(buffer), kFaceBytes);
    MeshFace* faces = new MeshFace[static_cast<size_t>(faceCount)];
    for (int32_t i = 0; i < faceCount; ++i) {
        faces[i] = MeshFace{};
        for (int32_t& index : faces[i].index) index = buffer.readShort();
        buffer.readShort();  // flags
    }
    ChunkInfo chunk = readChunkHeader(buffer);
    while (liesWithin(chunk, faceChunk)) {
        if (chunk.id == kMaterialGroup) {
            buffer.readString(materialName, 0);
            break;
        }
        seekTo(buffer, chunk.end);
        chunk = readChunkHeader(buffer);
    }
    return faces;
}

ModelLink* readMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const std::string& objectName,
                         const ThreeDsMaterialTable& table, ReadBudget& budget) {
    MeshVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    MeshFace* faces = nullptr;
    int32_t faceCount = 0;
    std::string materialName;
    walkSubChunks(buffer, meshChunk, WalkEnd::reachesParent, [&](const ChunkInfo& chunk) {
        switch (chunk.id) {
            case kVertexList:
                delete[] vertices;
                vertexCount = budget.take(readCount(buffer), kVertexBytes);
                vertices = freshVertices(vertexCount);
                for (int32_t i = 0; i < vertexCount; ++i) {
                    for (int axis = 0; axis < 3; ++axis) vertices[i].position[axis] = buffer.readFloat();
                    vertices[i].position[3] = 1.0f;
                }
                break;
            case kFaceList:
                delete[] faces;
                faces = readFaceChunk(buffer, chunk, faceCount, materialName, budget);
                break;
            case kTexCoordList: {
                int32_t count = readCount(buffer);
                if (vertexCount == 0) {
                    delete[] vertices;
                    vertexCount = budget.take(count, kTexCoordBytes);
                    vertices = freshVertices(vertexCount);
                }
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
    faceCount = dropFacesOutside(faces, faceCount, vertexCount);

    Mesh* mesh = new Mesh(objectName, vertexCount, vertices, faces, faceCount, false);
    auto material = table.find(materialName);
    if (material != table.end()) mesh->material = material->second;
    mesh->computeFaceNormals();
    mesh->computeTangents();

    ModelLink* link = new ModelLink;
    link->child = new ModelNode(mesh);
    link->name = objectName;
    return link;
}
