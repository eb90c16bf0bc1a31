// A .glb's embedded image becomes one GL texture with its sampler's modes, bottom row first, shared by
// the meshes that use it and deleted with them; the decoded pixels are let go once uploaded.
#include "engine/GLExtensions.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads from the texture bound on the active unit; -1 equals none of the modes compared below, so
// a failed query cannot pass.
GLint parameter(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

TEST(GltfTextureGl, EmbeddedImageUploadedOnceWithItsSampler) {
    glext::loadGLExtensions();
    testsupport::GltfBuilder b;
    b.accessor(testsupport::floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}), 3, "VEC3", 5126);
    b.accessor(testsupport::floatBytes({0, 0, 1, 0, 0, 1}), 3, "VEC2", 5126);
    // Top row red, bottom row blue, so a missing vertical flip shows in the readback.
    const int image = b.view(testsupport::pngTwoByTwo({255, 0, 0, 255, 0, 0}, {0, 0, 255, 0, 0, 255}));
    b.member("images", "[{\"bufferView\":" + std::to_string(image) + ",\"mimeType\":\"image/png\"}]");
    // glTF uses GL's own enum values: 33071 is clamp to edge, 33648 mirrored repeat, 9728 nearest.
    b.member("samplers", "[{\"wrapS\":33071,\"wrapT\":33648,\"minFilter\":9728,\"magFilter\":9728}]");
    b.member("textures", "[{\"source\":0,\"sampler\":0}]");
    // The materials differ only in doubleSided and name the same texture, giving two meshes with
    // one image to share.
    b.member("materials",
             "[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}},"
             "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}},\"doubleSided\":true}]");
    b.mesh(
        "[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"material\":0},"
        "{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"material\":1}]");
    const std::string path = testsupport::makeScratchDir("gltf-texture") + "/model.glb";
    ASSERT_TRUE(testsupport::writeFile(path, b.glb()));

    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(2u, model->children.size());
    std::vector<TextureMap*> maps;
    for (ModelLink* link : model->children) maps.push_back(&link->child->mesh->material.maps[Material::kDiffuseSlot]);
    GLuint before = 0;
    // Counts uploads by probing for names, relying on the driver handing them out in sequence:
    // with before = 5 the shared texture is 6 and after is 7, while one upload per map would make
    // it 8. Both probes stay allocated until the end so that their names are not reused.
    glGenTextures(1, &before);
    for (TextureMap* map : maps) {
        map->unit = 0;
        EXPECT_TRUE(map->loadTexture());
        EXPECT_EQ(nullptr, map->image);
    }
    GLuint after = 0;
    glGenTextures(1, &after);
    EXPECT_EQ(before + 2, after);
    ASSERT_NE(0u, maps[0]->texture);
    EXPECT_EQ(maps[0]->texture, maps[1]->texture);

    glBindTexture(GL_TEXTURE_2D, maps[0]->texture);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, parameter(GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_MIRRORED_REPEAT, parameter(GL_TEXTURE_WRAP_T));
    EXPECT_EQ(GL_NEAREST, parameter(GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_NEAREST, parameter(GL_TEXTURE_MAG_FILTER));
    // Four bytes a pixel, eight a row: indices 0 and 2 are red and blue of the bottom left pixel,
    // 8 and 10 those of the pixel above it.
    unsigned char pixels[2 * 2 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Row 0 is the image's bottom row (blue), where glTF's v = 1 lands after the flip to v' = 0.
    EXPECT_EQ(0, pixels[0]);
    EXPECT_EQ(255, pixels[2]);
    EXPECT_EQ(255, pixels[8]);
    EXPECT_EQ(0, pixels[10]);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
    // Kept aside because the maps go away with the model.
    const GLuint shared = maps[0]->texture;
    model.reset();
    EXPECT_EQ(GL_FALSE, glIsTexture(shared));
}

}  // namespace
