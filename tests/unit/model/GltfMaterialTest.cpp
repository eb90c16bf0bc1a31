// What the glTF reader makes of materials, textures and per-vertex attributes: the diffuse colour and
// slot, alpha modes, sides, samplers, texture transforms, images beside the file or inside it.
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "platform/PathRules.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"
#include "texture/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::floatBytes;
using testsupport::GltfBuilder;
using testsupport::pngTwoByTwo;
using testsupport::u16Bytes;
using testsupport::u8Bytes;

constexpr int kU8 = 5121, kU16 = 5123, kFloat = 5126;

std::string numbers(const float* values, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%g", i ? " " : "", std::fabs(values[i]) < 1e-5f ? 0.0 : values[i]);
        out += text;
    }
    return out;
}

const char* modeName(Material::AlphaMode mode) {
    switch (mode) {
        case Material::AlphaMode::Mask: return "mask";
        case Material::AlphaMode::Blend: return "blend";
        default: return "opaque";
    }
}

// The one mesh's material and first two vertices, with the model's folder cut from the map's name.
std::string described(const Model* model, const std::string& folder) {
    if (!model || model->children.size() != 1) return "not one mesh";
    const Mesh& mesh = *model->children.front()->child->mesh;
    const Material& m = mesh.material;
    const TextureMap& map = m.maps[Material::kDiffuseSlot];
    std::string name = map.fileName;
    if (name.compare(0, folder.size(), folder) == 0) name = "beside:" + name.substr(folder.size());
    std::string out = "colour " + numbers(m.colour, 4) + "; " + modeName(m.alphaMode) + " " +
                      numbers(&m.alphaCutoff, 1) + (m.doubleSided ? "; two sides" : "; one side") +
                      (m.authored ? "; authored" : "") + "; map '" + name + "'";
    if (!name.empty())
        out += (map.image ? " decoded " + std::to_string(map.image->width) + "x" + std::to_string(map.image->height)
                          : std::string(" from file")) +
               " wrap " + std::to_string(map.wrap[0]) + " " + std::to_string(map.wrap[1]) + " filter " +
               std::to_string(map.minFilter) + " " + std::to_string(map.magFilter) + (map.mipmaps ? " mipmaps" : "");
    for (int v = 0; v < 2; ++v)
        out += "; uv " + numbers(mesh.vertices[v].texCoord, 2) + " rgba " + numbers(mesh.vertices[v].colour, 4) +
               " n " + numbers(mesh.vertices[v].normal, 3);
    out += mesh.fileNormals ? "; file normals" : "";
    out += mesh.fileColours ? "; file colours" : "";
    return out;
}

const std::string kTriangle = floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0});

// A triangle with TEXCOORD_0 (0 0, 1 0, 0 1), extra attributes and material 0 given as JSON.
GltfBuilder triangle(const std::string& material, const std::string& extraAttributes = "") {
    GltfBuilder b;
    b.accessor(kTriangle, 3, "VEC3", kFloat);
    b.accessor(floatBytes({0, 0, 1, 0, 0, 1}), 3, "VEC2", kFloat);
    b.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1" + extraAttributes + "},\"material\":0}]");
    b.member("materials", "[" + material + "]");
    return b;
}

// Image 0 as a buffer view of a PNG, texture 0 with sampler 0 as given.
void embedPng(GltfBuilder& b, const std::string& sampler) {
    const int view = b.view(pngTwoByTwo({255, 0, 0, 255, 0, 0}, {0, 0, 255, 0, 0, 255}));
    b.member("images", "[{\"bufferView\":" + std::to_string(view) + ",\"mimeType\":\"image/png\"}]");
    b.member("samplers", "[" + sampler + "]");
    b.member("textures", "[{\"source\":0,\"sampler\":0}]");
}

struct MaterialCase {
    const char* label;
    std::function<GltfBuilder()> build;
    bool glb;
    std::vector<std::pair<std::string, std::string>> beside;
    std::string expected;
};

const std::string kPng = pngTwoByTwo({0, 255, 0, 0, 255, 0}, {0, 255, 0, 0, 255, 0});

const MaterialCase kCases[] = {
    {"DefaultMaterial",
     [] {
         GltfBuilder b;
         b.accessor(kTriangle, 3, "VEC3", kFloat);
         b.mesh("[{\"attributes\":{\"POSITION\":0}}]");
         return b;
     },
     false,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 0 1 rgba 1 1 1 1 n 0 0 0"},
    {"FactorTimesEmbeddedTextureWithSampler",
     [] {
         GltfBuilder b = triangle(
             "{\"name\":\"red\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,0.25,1,0.5],"
             "\"baseColorTexture\":{\"index\":0}}}");
         embedPng(b, "{\"wrapS\":33071,\"wrapT\":33648,\"minFilter\":9728,\"magFilter\":9728}");
         return b;
     },
     true,
     {},
     "colour 0.5 0.25 1 1; opaque 0.5; one side; authored; map 'image 0' decoded 2x2 wrap 33071 33648 filter 9728 "
     "9728; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 0"},
    {"ImageBesideTheFile",
     [] {
         GltfBuilder b =
             triangle("{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}},\"doubleSided\":true}");
         b.member("images", "[{\"uri\":\"green%20leaf.PNG\"}]");
         b.member("textures", "[{\"source\":0}]");
         return b;
     },
     false,
     {{"green leaf.PNG", kPng}},
     "colour 1 1 1 1; opaque 0.5; two sides; authored; map 'beside:green leaf.PNG' decoded 2x2 wrap 10497 10497 "
     "filter 0 9729 mipmaps; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 0"},
    {"MissingImageKeepsItsName",
     [] {
         GltfBuilder b = triangle("{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}");
         b.member("images", "[{\"uri\":\"gone.jpg\"}]");
         b.member("textures", "[{\"source\":0}]");
         return b;
     },
     false,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; authored; map 'beside:gone.jpg' from file wrap 10497 10497 filter 0 9729 "
     "mipmaps; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 0"},
    {"ImageNeitherPngNorJpegLeftOut",
     [] {
         GltfBuilder b = triangle("{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}");
         const int view = b.view("RIFF....WEBP");
         b.member("images", "[{\"bufferView\":" + std::to_string(view) + ",\"mimeType\":\"image/webp\"}]");
         b.member("textures", "[{\"source\":0}]");
         return b;
     },
     true,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; authored; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 "
     "0"},
    {"MaskWithCutoff",
     [] {
         return triangle(
             "{\"alphaMode\":\"MASK\",\"alphaCutoff\":0.25,\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,1,1,0.75]}"
             "}");
     },
     false,
     {},
     "colour 1 1 1 0.75; mask 0.25; one side; authored; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 "
     "0"},
    {"BlendKeepsAlpha",
     [] { return triangle("{\"alphaMode\":\"BLEND\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,0.5]}}"); },
     false,
     {},
     "colour 1 0 0 0.5; blend 0.5; one side; authored; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 "
     "0"},
    {"OpaqueIgnoresAlpha",
     [] { return triangle("{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0,1,0,0.5]}}"); },
     false,
     {},
     "colour 0 1 0 1; opaque 0.5; one side; authored; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 "
     "0"},
    {"SpecularGlossinessDiffuse",
     [] {
         GltfBuilder b = triangle(
             "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,1]},\"extensions\":{"
             "\"KHR_materials_pbrSpecularGlossiness\":{\"diffuseFactor\":[0.25,0.5,0.75,1],"
             "\"diffuseTexture\":{\"index\":0}}}}");
         embedPng(b, "{}");
         return b;
     },
     true,
     {},
     "colour 0.25 0.5 0.75 1; opaque 0.5; one side; authored; map 'image 0' decoded 2x2 wrap 10497 10497 filter 0 "
     "9729 mipmaps; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 1 1 rgba 1 1 1 1 n 0 0 0"},
    {"TextureTransformOnTheSecondSet",
     [] {
         // TEXCOORD_1 (0 0, 1 0, ...) scaled by 2, turned a quarter, moved by (0.5, 0): (u, v) -> (0.5 + 2v, -2u).
         GltfBuilder b = triangle(
             "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0,\"extensions\":{"
             "\"KHR_texture_transform\":{\"offset\":[0.5,0],\"rotation\":1.57079633,\"scale\":[2,2],"
             "\"texCoord\":1}}}}}",
             ",\"TEXCOORD_1\":2");
         b.accessor(floatBytes({0, 0, 1, 0, 0, 1}), 3, "VEC2", kFloat);
         embedPng(b, "{}");
         return b;
     },
     true,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; authored; map 'image 0' decoded 2x2 wrap 10497 10497 filter 0 9729 "
     "mipmaps; uv 0.5 1 rgba 1 1 1 1 n 0 0 0; uv 0.5 3 rgba 1 1 1 1 n 0 0 0"},
    {"ColoursOfBytesAndNormals",
     [] {
         GltfBuilder b = triangle("{}", ",\"COLOR_0\":2,\"NORMAL\":3");
         b.accessor(u8Bytes({255, 0, 0, 51, 0, 255, 0, 255, 0, 0, 255, 255}), 3, "VEC4", kU8, 0,
                    ",\"normalized\":true");
         b.accessor(floatBytes({0, 0, 1, 0, 1, 0, 1, 0, 0}), 3, "VEC3", kFloat);
         return b;
     },
     false,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; authored; map ''; uv 0 1 rgba 1 0 0 0.2 n 0 0 1; uv 1 1 rgba 0 1 0 1 n 0 1 "
     "0; "
     "file normals; file colours"},
    {"AttributesOfTypesTheyCannotHaveLeftOut",
     [] {
         GltfBuilder b;
         b.accessor(kTriangle, 3, "VEC3", kFloat);
         b.accessor(std::string(24, '\x01'), 3, "VEC2", 5125);
         b.accessor(kTriangle, 3, "VEC3", 5125);
         b.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1,\"COLOR_0\":2}}]");
         return b;
     },
     false,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; map ''; uv 0 1 rgba 1 1 1 1 n 0 0 0; uv 0 1 rgba 1 1 1 1 n 0 0 0"},
    {"ColoursOfShortsWithoutAlpha",
     [] {
         GltfBuilder b = triangle("{}", ",\"COLOR_0\":2");
         b.accessor(u16Bytes({65535, 0, 0, 0, 65535, 0, 0, 0, 65535}), 3, "VEC3", kU16, 0, ",\"normalized\":true");
         return b;
     },
     false,
     {},
     "colour 1 1 1 1; opaque 0.5; one side; authored; map ''; uv 0 1 rgba 1 0 0 1 n 0 0 0; uv 1 1 rgba 0 1 0 1 n 0 0 "
     "0; "
     "file colours"},
};

class GltfMaterial : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(GltfMaterial, ColourTextureAndAttributes) {
    const MaterialCase& c = GetParam();
    const std::string folder = testsupport::makeScratchDir("gltf-material");
    for (const auto& file : c.beside) ASSERT_TRUE(testsupport::writeFile(folder + "/" + file.first, file.second));
    const GltfBuilder builder = c.build();
    const std::string path = folder + (c.glb ? "/model.glb" : "/model.gltf");
    ASSERT_TRUE(testsupport::writeFile(path, c.glb ? builder.glb() : builder.gltfWithDataUri()));
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase, &refusal));
    EXPECT_EQ("", refusal);
    EXPECT_EQ(c.expected, described(model.get(), platform::directoryOf(path)));
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfMaterial, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MaterialCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
