#pragma once
#include "model/ThreeDsMaterial.h"

#include <cstdint>
#include <string>

class DataBuffer;
class ReadBudget;
struct ChunkInfo;
struct MeshFace;
struct ModelLink;

// A triangle mesh chunk (0x4100) as a new link (identity transform, the object's name) whose child
// holds the mesh with a copy of its named material, face normals and tangents.
ModelLink* readMeshChunk(DataBuffer& buffer, const ChunkInfo& meshChunk, const std::string& objectName,
                         const ThreeDsMaterialTable& table, ReadBudget& budget);

// A face list chunk (0x4120): a new array of faceCount faces, and the name of its first material
// group (0x4130), empty without one.
MeshFace* readFaceChunk(DataBuffer& buffer, const ChunkInfo& faceChunk, int32_t& faceCount, std::string& materialName,
                        ReadBudget& budget);
