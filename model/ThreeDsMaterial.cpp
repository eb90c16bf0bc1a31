#include "model/ThreeDsMaterial.h"

#include "model/ThreeDsChunk.h"
#include "texture/DataBuffer.h"

#include <cstdint>

namespace {

constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kAmbientColour = 0xA010;
constexpr uint16_t kDiffuseColour = 0xA020;
constexpr uint16_t kSpecularColour = 0xA030;
constexpr uint16_t kShininess = 0xA040;
constexpr uint16_t kShininessStrength = 0xA041;
constexpr uint16_t kTransparency = 0xA050;
constexpr uint16_t kTextureMap1 = 0xA200;
constexpr uint16_t kReflectionMap = 0xA220;
constexpr uint16_t kMapFileName = 0xA300;

// The colour and percentage sub-chunks of a material's colour, shininess and transparency chunks and
// of a map chunk (its amount).
constexpr uint16_t kColourFloats = 0x0010;
constexpr uint16_t kColourBytes = 0x0011;
constexpr uint16_t kGammaColourBytes = 0x0012;
constexpr uint16_t kGammaColourFloats = 0x0013;
constexpr uint16_t kPercentInteger = 0x0030;
constexpr uint16_t kPercentFloat = 0x0031;

// The Phong exponent that a shininess of 100 % gives.
constexpr float kMostShininess = 128.0f;

// NaN becomes 0.
float clampedToOne(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

float asFraction(float value) { return value > 1.0f ? value / 100.0f : value; }

int64_t payloadOf(const ChunkInfo& chunk) { return chunk.end - chunk.start; }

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

// A colour chunk's red, green and blue, 0 to 1, into rgb. The plain forms (0x0010, 0x0011) win over
// the gamma-corrected ones (0x0012, 0x0013), which writers add beside them; a gamma-corrected colour
// alone is taken as it is. False, changing nothing, without a whole colour sub-chunk.
bool readColourChunk(DataBuffer& buffer, const ChunkInfo& colourChunk, float* rgb) {
    float plain[3];
    float gamma[3];
    bool havePlain = false;
    bool haveGamma = false;
    walkSubChunks(buffer, colourChunk, WalkEnd::lastInside, [&](const ChunkInfo& chunk) {
        const bool floats = chunk.id == kColourFloats || chunk.id == kGammaColourFloats;
        const bool bytes = chunk.id == kColourBytes || chunk.id == kGammaColourBytes;
        if ((!floats && !bytes) || payloadOf(chunk) < (floats ? 12 : 3)) return;
        const bool isGamma = chunk.id == kGammaColourFloats || chunk.id == kGammaColourBytes;
        if (isGamma ? haveGamma : havePlain) return;
        float* target = isGamma ? gamma : plain;
        for (int i = 0; i < 3; ++i)
            target[i] = clampedToOne(floats ? buffer.readFloat() : static_cast<float>(buffer.readByte()) / 255.0f);
        (isGamma ? haveGamma : havePlain) = true;
    });
    if (!havePlain && !haveGamma) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = havePlain ? plain[i] : gamma[i];
    return true;
}

// A percentage chunk's first percentage sub-chunk as a fraction from 0 to 1: an integer (0x0030) is 0
// to 100; a float (0x0031) is a fraction as writers store it, or 0 to 100 as documented when above 1.
// False without one.
bool readPercentageChunk(DataBuffer& buffer, const ChunkInfo& percentageChunk, float& fraction) {
    bool found = false;
    walkSubChunks(buffer, percentageChunk, WalkEnd::lastInside, [&](const ChunkInfo& chunk) {
        if (found) return;
        if (chunk.id == kPercentInteger && payloadOf(chunk) >= 2)
            fraction = clampedToOne(static_cast<float>(buffer.readShort()) / 100.0f);
        else if (chunk.id == kPercentFloat && payloadOf(chunk) >= 4)
            fraction = clampedToOne(asFraction(buffer.readFloat()));
        else
            return;
        found = true;
    });
    return found;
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

Material readMaterialChunk(DataBuffer& buffer, const ChunkInfo& block) {
    Material material;
    float diffuse[3] = {1.0f, 1.0f, 1.0f};
    bool haveDiffuse = false;
    float strength = 1.0f;   // of the specular colour; without the chunk the colour stands as given
    float mapAmount = 1.0f;  // how much texture map 1 replaces the diffuse colour
    walkSubChunks(buffer, block, WalkEnd::lastInside, [&](const ChunkInfo& chunk) {
        float fraction = 0.0f;
        switch (chunk.id) {
            case kMaterialName: buffer.readString(material.name, 0); return;
            case kReflectionMap: readReflectionMap(buffer, material.maps[Material::kReflectionSlot]); return;
            case kAmbientColour: material.authored |= readColourChunk(buffer, chunk, material.ambient); return;
            case kDiffuseColour:
                if (readColourChunk(buffer, chunk, diffuse)) haveDiffuse = material.authored = true;
                return;
            case kSpecularColour: material.authored |= readColourChunk(buffer, chunk, material.specular); return;
            case kShininess:
                if (readPercentageChunk(buffer, chunk, fraction)) {
                    material.shininess = fraction * kMostShininess;
                    material.authored = true;
                }
                return;
            case kShininessStrength:
                if (readPercentageChunk(buffer, chunk, fraction)) strength = fraction;
                return;
            case kTransparency:
                if (readPercentageChunk(buffer, chunk, fraction)) {
                    material.opacity = 1.0f - fraction;
                    material.authored = true;
                }
                return;
            default: break;
        }
        for (const MapSlot& mapSlot : kMapSlots)
            if (chunk.id == mapSlot.id) readTextureMapChunk(buffer, chunk, material.maps[mapSlot.slot]);
        if (chunk.id == kTextureMap1 && !readPercentageChunk(buffer, chunk, mapAmount)) mapAmount = 1.0f;
    });
    for (int i = 0; i < 3; ++i) material.specular[i] *= strength;
    // The colour multiplies the texture: a map at its full amount shows as it is, as the author saw it.
    if (haveDiffuse) {
        const float keep = material.maps[Material::kDiffuseSlot].fileName.empty() ? 1.0f : 1.0f - mapAmount;
        for (int i = 0; i < 3; ++i) material.colour[i] = diffuse[i] * keep + (1.0f - keep);
    }
    return material;
}
