#pragma once
#include "model/Material.h"

#include <tiny_gltf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct GltfImageStore;
struct SharedTexture;

// What a primitive is drawn with: its material and the texture coordinates the base colour texture reads.
struct GltfSurface {
    Material material;
    int texCoordSet = 0;  // the TEXCOORD_n attribute the base colour texture reads
    // KHR_texture_transform in glTF's (u, v), rows of a 2 × 3 matrix: u' = m[0] u + m[1] v + m[2], v' = m[3] u +
    // m[4] v + m[5]. A primitive has one material, so the readers apply it to the mesh's own coordinates.
    float uvTransform[6] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
};

// The surfaces of a document's materials, each made once: baseColorFactor × baseColorTexture (or
// KHR_materials_pbrSpecularGlossiness's diffuse factor and texture where a material has it) as the
// diffuse colour and slot, the sampler's wrap and filter modes, alphaMode, alphaCutoff and doubleSided.
// Texture file names are joined to directory; embedded images are named "image N".
class GltfSurfaces {
public:
    GltfSurfaces(const tinygltf::Model& document, const GltfImageStore& images, std::string directory);

    // The surface of material index, or glTF's default material for -1 or an index with no material.
    const GltfSurface& of(int index);

private:
    GltfSurface make(int index);

    const tinygltf::Model& document;
    const GltfImageStore& images;
    std::string directory;
    std::map<int, GltfSurface> made;
    // One texture for every (image, sampler) pair, however many materials use it.
    std::map<std::pair<int, int>, std::shared_ptr<SharedTexture>> textures;
};
