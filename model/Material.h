#pragma once
#include "model/TextureMap.h"

#include <cstdint>
#include <string>

// A mesh's colour and its eight texture slots. Copying copies GL texture names, not textures: the
// readers copy materials only while no texture is loaded.
class Material {
public:
    static constexpr int kMapCount = 8;
    // The slots as the readers fill them.
    static constexpr int kBitmapSlot = 0;         // the bitmap of an ASE material
    static constexpr int kSpecularSlot = 1;       // 3DS
    static constexpr int kReflectionSlot = 2;     // 3DS, file name only
    static constexpr int kBumpSlot = 3;           // 3DS
    static constexpr int kDiffuseSlot = 4;        // the only slot the model object loads
    static constexpr int kSecondTextureSlot = 5;  // 3DS
    static constexpr int kOpacitySlot = 6;        // 3DS

    // How a blended or masked material treats its alpha (the user's model only).
    enum class AlphaMode : uint8_t { Opaque, Mask, Blend };

    std::string name;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the diffuse colour, as the design's objects draw it
    TextureMap maps[kMapCount];

    // The rest of what a model's author set. The design's objects never draw with these; the user's model
    // does. Defaults leave a material as the design draws it: no ambient or specular light of its own, opaque.
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;  // Phong exponent, 0 to 128
    float opacity = 1.0f;    // 1 opaque; below 1 blended (multiplies colour[3] and the texture's alpha)
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;  // AlphaMode::Mask: alpha below it is not drawn
    bool doubleSided = true;   // false: back faces culled
    bool authored = false;     // a reader set colours from the file (orvalis-inspect reports it)

    // Drawn in the blended pass, after every opaque object, back to front.
    bool blended() const { return alphaMode == AlphaMode::Blend || opacity < 1.0f; }

    // Every non-empty file name, a stored name, becomes the path platform::joinPath(directory, fileName).
    void prefixTexturePaths(const std::string& directory);

    // Deletes the loaded textures (map 7 down to 0; a shared one with the last map that holds it)
    // and empties the names.
    void release();

    // glColor4fv(colour), then for each loaded map with a unit: select the unit, enable and bind its
    // target, load its texture matrix. Nothing is disabled afterwards: the last unit stays active and
    // the matrix mode stays GL_TEXTURE when a map was applied. Without glActiveTextureARB there is
    // only unit 0, the current one: maps of other units are skipped.
    void apply() const;
};
