#pragma once
#include "model/ThreeDsMaterial.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class DataBuffer;
class MemoryPrediction;
class Mesh;
class ReadBudget;
struct ChunkInfo;
struct MeshFace;

// Hands every named object (0x4000) of the editor section whose content is a triangle mesh (0x4100)
// to handle, with the object's name, in file order; lights, cameras and the like are passed over.
void forEachTriangleMesh(DataBuffer& buffer, const ChunkInfo& editor,
                         const std::function<void(const std::string&, const ChunkInfo&)>& handle);

// The mesh of a triangle mesh chunk (0x4100), named after its object, with a copy of its named
// material, face normals and tangents.
std::unique_ptr<Mesh> readMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const std::string& objectName,
                                    const ThreeDsMaterialTable& table, ReadBudget& budget);

// Adds to prediction what readMeshChunk will allocate for this chunk's arrays and its material's
// texts, reading only its counts (taking them from budget exactly as readMeshChunk does) and the
// name of its material.
void predictMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const ThreeDsMaterialTable& table,
                      ReadBudget& budget, MemoryPrediction& prediction);

// A face list chunk (0x4120): a new array of faceCount faces, and the name of its first material
// group (0x4130), empty without one.
std::unique_ptr<MeshFace[]> readFaceChunk(DataBuffer& buffer, const ChunkInfo& faceChunk, int32_t& faceCount,
                                          std::string& materialName, ReadBudget& budget);
// Counts and vertex indices are unsigned 16-bit (0 to 65 535); a face with an index outside the
// vertex array is dropped, and the first mesh that drops one records why. Vertices start as zeros
// with colour (1, 1, 1, 1); a texture-coordinate list longer than the vertex array fills the
// vertices there are.
