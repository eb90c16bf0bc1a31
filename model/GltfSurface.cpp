/*
 * Turns a glTF document's materials into the drawing material, texture slot and texture coordinate
 * mapping that a primitive uses. A request goes through a cache: the first one for an index builds
 * the surface, later ones get the same object. Building reads the colour and a texture reference,
 * then follows that reference from texture to image and sampler, stopping with a plain coloured
 * surface where a link is absent or out of range. Texture objects are pooled across surfaces, so
 * materials that use the same image with the same sampler share one.
 */
#include "model/GltfSurface.h"

#include "model/GltfImages.h"
#include "model/GltfNumbers.h"
#include "model/SharedTexture.h"
#include "platform/PathRules.h"

#include <cctype>
#include <cmath>

namespace {

const char kSpecularGlossiness[] = "KHR_materials_pbrSpecularGlossiness";
const char kTextureTransform[] = "KHR_texture_transform";

// A texture reference: from a TextureInfo, or from the JSON of an extension's texture.
struct TextureReference {
    int index = -1;
    int texCoord = 0;
    const tinygltf::Value* transform = nullptr;  // the KHR_texture_transform object, if any
};

// The result points into object, so it lives no longer than the document that holds the value.
// Null stands for both "not an object" and "no such key".
const tinygltf::Value* member(const tinygltf::Value& object, const char* key) {
    return object.IsObject() && object.Has(key) ? &object.Get(key) : nullptr;
}

// A number member within [low, high], else fallback (a number outside an int's range is never converted).
double numberOf(const tinygltf::Value* object, const char* key, double fallback, double low, double high) {
    const tinygltf::Value* value = object ? member(*object, key) : nullptr;
    if (!value || !value->IsNumber()) return fallback;
    const double number = value->GetNumberAsDouble();
    // NaN fails both comparisons and so gives the fallback too.
    return number >= low && number <= high ? number : fallback;
}

// Up to count numbers of an array member into out; the others stay.
void numbersOf(const tinygltf::Value* object, const char* key, float* out, int count) {
    const tinygltf::Value* value = object ? member(*object, key) : nullptr;
    if (!value || !value->IsArray()) return;
    // Slots without a number keep what the caller put there: an offset of [0.5] over {0, 0} gives
    // {0.5, 0}, and a scale of ["x", 2] over {1, 1} gives {1, 2}.
    for (int i = 0; i < count && static_cast<size_t>(i) < value->ArrayLen(); ++i)
        if (value->Get(i).IsNumber()) out[i] = gltfFloat(value->Get(i).GetNumberAsDouble());
}

TextureReference referenceOf(const tinygltf::TextureInfo& info) {
    TextureReference reference;
    reference.index = info.index;
    reference.texCoord = info.texCoord;
    auto found = info.extensions.find(kTextureTransform);
    if (found != info.extensions.end()) reference.transform = &found->second;
    return reference;
}

// A null info, which member gives for an absent texture, yields index -1. A missing, negative or
// too large index ends as -1 as well, so make has one test for "no texture".
TextureReference referenceOf(const tinygltf::Value* info) {
    TextureReference reference;
    if (!info || !info->IsObject()) return reference;
    reference.index = static_cast<int>(numberOf(info, "index", -1, 0, INT32_MAX));
    reference.texCoord = static_cast<int>(numberOf(info, "texCoord", 0, 0, INT32_MAX));
    if (const tinygltf::Value* extensions = member(*info, "extensions"))
        reference.transform = member(*extensions, kTextureTransform);
    return reference;
}

// Without a transform object the surface keeps its identity matrix. With scale (2, 2), offset
// (0.5, 0) and no rotation the rows become (2, 0, 0.5) and (0, 2, 0), so u = 0.25 reads at 1.0.
void applyTransform(const tinygltf::Value* transform, GltfSurface& surface) {
    if (!transform || !transform->IsObject()) return;
    float offset[2] = {0.0f, 0.0f};
    float scale[2] = {1.0f, 1.0f};
    numbersOf(transform, "offset", offset, 2);
    numbersOf(transform, "scale", scale, 2);
    const double rotation = numberOf(transform, "rotation", 0.0, -1e9, 1e9);
    const float c = static_cast<float>(std::cos(rotation));
    const float s = static_cast<float>(std::sin(rotation));
    // Translation × rotation × scale, as the extension composes them.
    const float m[6] = {c * scale[0], s * scale[1], offset[0], -s * scale[0], c * scale[1], offset[1]};
    for (int i = 0; i < 6; ++i) surface.uvTransform[i] = m[i];
    // The transform's own texCoord overrides the texture's. The fallback is the value already in
    // surface, so the caller must have stored that first.
    surface.texCoordSet = static_cast<int>(numberOf(transform, "texCoord", surface.texCoordSet, 0, INT32_MAX));
}

bool isWrap(int mode) {
    return mode == TINYGLTF_TEXTURE_WRAP_REPEAT || mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ||
           mode == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT;
}

// The four mipmap filters have consecutive values, 9984 to 9987, so a range test covers them; 0 or
// an unknown number is refused and the map keeps its default.
bool isFilter(int mode) {
    return mode == TINYGLTF_TEXTURE_FILTER_NEAREST || mode == TINYGLTF_TEXTURE_FILTER_LINEAR ||
           (mode >= TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST &&
            mode <= TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR);
}

std::string percentDecoded(const std::string& uri) {
    std::string out;
    for (size_t i = 0; i < uri.size(); ++i) {
        // An escape needs two hex digits after the sign: "a%20b" becomes "a b", while a cut-off
        // "%2" at the end or "%zz" is copied as it stands. The casts matter because isxdigit is
        // undefined for negative char values.
        if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
            out += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

}  // namespace

// Document and images are held by reference and must outlive this object.
GltfSurfaces::GltfSurfaces(const tinygltf::Model& document, const GltfImageStore& images, std::string directory)
    : document(document), images(images), directory(std::move(directory)) {}

const GltfSurface& GltfSurfaces::of(int index) {
    // Indices without a material fold to -1, so they share one cache entry and make never reads
    // outside materials. The returned reference stays valid as later surfaces are added, since
    // inserting into a std::map does not move its entries.
    if (index < 0 || static_cast<size_t>(index) >= document.materials.size()) index = -1;
    auto found = made.find(index);
    if (found == made.end()) found = made.emplace(index, make(index)).first;
    return found->second;
}

GltfSurface GltfSurfaces::make(int index) {
    GltfSurface surface;
    Material& material = surface.material;
    // glTF's default material is single-sided and white.
    material.doubleSided = false;
    if (index < 0) return surface;
    const tinygltf::Material& source = document.materials[index];
    material.name = source.name.empty() ? "material " + std::to_string(index) : source.name;
    material.authored = true;
    material.doubleSided = source.doubleSided;

    TextureReference texture;
    auto glossiness = source.extensions.find(kSpecularGlossiness);
    // The extension replaces the metallic-roughness colour and texture as a pair; the two sources
    // are never mixed. Without a diffuseFactor the colour stays white.
    if (glossiness != source.extensions.end() && glossiness->second.IsObject()) {
        numbersOf(&glossiness->second, "diffuseFactor", material.colour, 4);
        texture = referenceOf(member(glossiness->second, "diffuseTexture"));
    } else {
        const std::vector<double>& factor = source.pbrMetallicRoughness.baseColorFactor;
        // A factor with fewer than four entries leaves the remaining channels at 1.
        for (size_t i = 0; i < 4 && i < factor.size(); ++i) material.colour[i] = gltfFloat(factor[i]);
        texture = referenceOf(source.pbrMetallicRoughness.baseColorTexture);
    }

    if (source.alphaMode == "MASK") {
        material.alphaMode = Material::AlphaMode::Mask;
        material.alphaCutoff = gltfFloat(source.alphaCutoff);
    } else if (source.alphaMode == "BLEND") {
        material.alphaMode = Material::AlphaMode::Blend;
    } else {
        // Opaque: the file's alpha is ignored.
        material.colour[3] = 1.0f;
    }

    // Colour and alpha mode are already set here, so the early returns below still give a usable
    // untextured surface.
    if (texture.index < 0 || static_cast<size_t>(texture.index) >= document.textures.size()) return surface;
    const tinygltf::Texture& gltfTexture = document.textures[texture.index];
    const int imageIndex = gltfTexture.source;
    if (imageIndex < 0 || static_cast<size_t>(imageIndex) >= document.images.size()) return surface;
    const tinygltf::Image& image = document.images[imageIndex];
    TextureMap& map = material.maps[Material::kDiffuseSlot];
    // The decoded list may be shorter than the document's image list, hence its own bounds check.
    if (static_cast<size_t>(imageIndex) < images.decoded.size()) map.image = images.decoded[imageIndex];
    // A decoded image needs its name just as a label, such as "image 3" when it has no URI. An
    // image that was not decoded but names an external file keeps the path. A data: URI or an
    // empty one without pixels leaves no texture to refer to.
    if (map.image)
        map.fileName =
            image.uri.empty() ? "image " + std::to_string(imageIndex) : platform::joinPath(directory, percentDecoded(image.uri));
    else if (!image.uri.empty() && image.uri.compare(0, 5, "data:") != 0)
        map.fileName = platform::joinPath(directory, percentDecoded(image.uri));
    else
        return surface;

    const int samplerIndex = gltfTexture.sampler;
    if (samplerIndex >= 0 && static_cast<size_t>(samplerIndex) < document.samplers.size()) {
        const tinygltf::Sampler& sampler = document.samplers[samplerIndex];
        if (isWrap(sampler.wrapS)) map.wrap[0] = sampler.wrapS;
        if (isWrap(sampler.wrapT)) map.wrap[1] = sampler.wrapT;
        if (isFilter(sampler.minFilter)) map.minFilter = sampler.minFilter;
        if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST || sampler.magFilter == TINYGLTF_TEXTURE_FILTER_LINEAR)
            map.magFilter = sampler.magFilter;
        // Plain NEAREST (9728) and LINEAR (9729) read the base level alone, so they need no
        // mipmaps; 9987, or 0 for no chosen filter, asks for them.
        map.mipmaps = map.minFilter == 0 || map.minFilter >= TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST;
    }
    // Wrap and filter modes belong to the texture object in GL, so the sampler is part of the key:
    // image 2 with samplers 0 and 1 makes two textures. A new key starts as a null pointer, filled
    // on the next line.
    std::shared_ptr<SharedTexture>& shared = textures[{imageIndex, samplerIndex}];
    if (!shared) shared = std::make_shared<SharedTexture>();
    map.shared = shared;

    surface.texCoordSet = texture.texCoord;
    applyTransform(texture.transform, surface);
    return surface;
}
