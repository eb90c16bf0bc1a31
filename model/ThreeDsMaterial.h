#pragma once
#include "model/Material.h"

#include <map>
#include <string>

class DataBuffer;
struct ChunkInfo;

// Materials of one 3DS load by name (byte-wise order, case-sensitive).
using ThreeDsMaterialTable = std::map<std::string, Material>;

// One material block (0xAFFF) into the table; a block of a name already there replaces it whole.
void readMaterialChunk(DataBuffer& buffer, const ChunkInfo& block, ThreeDsMaterialTable& table);

// A map chunk's file name (0xA300), U and V scale (0xA354, 0xA356) and offset (0xA358, 0xA35A).
void readTextureMapChunk(DataBuffer& buffer, const ChunkInfo& mapChunk, TextureMap& map);
