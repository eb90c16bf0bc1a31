#include "model/ThreeDsMaterial.h"

#include "model/ThreeDsChunk.h"
#include "texture/DataBuffer.h"

#include <cstdint>

namespace {

constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kReflectionMap = 0xA220;
constexpr uint16_t kMapFileName = 0xA300;

struct MapSlot {
    uint16_t id;
    int slot;
};
constexpr MapSlot kMapSlots[] = {
    {0xA200, Material::kDiffuseSlot},        // texture map 1
    {0xA204, Material::kSpecularSlot},       // specular map
    {0xA210, Material::kOpacitySlot},        // opacity map
    {0xA230, Material::kBumpSlot},           // bump map
    {0xA33A, Material::kSecondTextureSlot},  // texture map 2
};

// Only the file name of a reflection map is read: it is in the map's second sub-chunk, found by the
// first one's length, and none of this is checked against the map chunk's end.
void readReflectionMap(DataBuffer& buffer, TextureMap& map) {
    buffer.readShort();
    int32_t firstLength = buffer.readLong();
    seekTo(buffer, int64_t{buffer.position} + firstLength - 6);
    uint16_t id = static_cast<uint16_t>(buffer.readShort());
    buffer.readLong();
    if (id == kMapFileName) buffer.readString(map.fileName, 0);
}

}  // namespace

void readTextureMapChunk(DataBuffer& buffer, const ChunkInfo& mapChunk, TextureMap& map) {
    walkSubChunks(buffer, mapChunk, WalkEnd::lastInside, [&](const ChunkInfo& chunk) {
        switch (chunk.id) {
            case kMapFileName:
                buffer.readString(map.fileName, 0);
                break;
            case 0xA354:
                map.tiling[0] = buffer.readFloat();
                break;
            case 0xA356:
                map.tiling[1] = buffer.readFloat();
                break;
            case 0xA358:
                map.offset[0] = buffer.readFloat();
                break;
            case 0xA35A:
                map.offset[1] = buffer.readFloat();
                break;
            default:
                break;
        }
    });
}

void readMaterialChunk(DataBuffer& buffer, const ChunkInfo& block, ThreeDsMaterialTable& table) {
    Material material;
    walkSubChunks(buffer, block, WalkEnd::lastInside, [&](const ChunkInfo& chunk) {
        if (chunk.id == kMaterialName) {
            buffer.readString(material.name, 0);
            return;
        }
        if (chunk.id == kReflectionMap) {
            readReflectionMap(buffer, material.maps[Material::kReflectionSlot]);
            return;
        }
        for (const MapSlot& mapSlot : kMapSlots)
            if (chunk.id == mapSlot.id) readTextureMapChunk(buffer, chunk, material.maps[mapSlot.slot]);
    });
    table[material.name] = material;
}
