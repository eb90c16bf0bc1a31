#pragma once
#include "model/Material.h"

#include <map>
#include <string>

class DataBuffer;
struct ChunkInfo;

// Materials of one 3DS load by name (byte-wise order, case-sensitive).
using ThreeDsMaterialTable = std::map<std::string, Material>;

// The material of one material block (0xAFFF); in the table a block of a name already there
// replaces it whole. Its ambient, diffuse and specular colours (0xA010, 0xA020, 0xA030), shininess
// (0xA040, as a Phong exponent up to 128; its strength 0xA041 scales the specular colour) and
// transparency (0xA050) mark it authored. The diffuse colour becomes colour, which multiplies texture map 1: with a map it is
// moved towards white by the map's amount (100 % unless the map says), so the image shows as set.
Material readMaterialChunk(DataBuffer& buffer, const ChunkInfo& block);

// A map chunk's file name (0xA300), U and V scale (0xA354, 0xA356) and offset (0xA358, 0xA35A).
void readTextureMapChunk(DataBuffer& buffer, const ChunkInfo& mapChunk, TextureMap& map);
