/*
 * Checks the model tree and the material values in memory, with no GL context current. The node
 * tests build small trees through addChild, look at the order and the contents of the links, and
 * then call release, which has to free the meshes handed over with new. The material tests run
 * path prefixing, defaults, assignment and release on the map slots. The last test takes the ways
 * out of TextureMap that need no image to be read.
 */
#include "model/Material.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Also passed as a translation further down, where its first three floats (1, 0, 0) are what
// counts.
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(ModelNode, ChildrenRunFromTheLastAdded) {
    ModelNode root;
    const float translations[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(root.addChild(names[i], i == 1 ? new Mesh("b", 0, nullptr, nullptr, 0, true) : nullptr,
                                  translations[i], kIdentity));
    ASSERT_EQ(3u, root.children.size());
    // The newest child stands first: children[0] is "C", so its translation is translations[2 -
    // 0], which starts with 7.
    const char* expected[] = {"C", "B", "A"};
    for (int i = 0; i < 3; ++i) {
        const ModelLink* link = root.children[static_cast<size_t>(i)];
        EXPECT_EQ(expected[i], link->name);
        EXPECT_EQ(translations[2 - i][0], link->translation[0]);
        EXPECT_EQ(translations[2 - i][2], link->translation[2]);
        // Asserted, not expected, because the next lines go through the pointer.
        ASSERT_NE(nullptr, link->child);
        EXPECT_TRUE(link->child->children.empty());
        EXPECT_EQ(i == 1, link->child->mesh != nullptr);
    }
    root.release();
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(nullptr, root.mesh);
}

TEST(ModelNode, AddChildCopiesTheTransform) {
    ModelNode root;
    float translation[3] = {1, 2, 3};
    float rotation[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    root.addChild("x", nullptr, translation, rotation);
    // Changing the caller's arrays after the call shows whether the link kept values or pointers:
    // a kept pointer would read 100 here.
    translation[0] = 100;
    rotation[0] = 100;
    EXPECT_EQ(1, root.children[0]->translation[0]);
    EXPECT_EQ(0, root.children[0]->rotation[0]);
    // Index 3 holds -1 and index 1 holds 1, so a transposed copy would fail here.
    EXPECT_EQ(-1, root.children[0]->rotation[3]);
}

TEST(ModelNode, ReleaseFreesNestedTrees) {
    ModelNode* root = new ModelNode;
    root->addChild("outer", new Mesh("m", 0, nullptr, nullptr, 0, true), kIdentity, kIdentity);
    root->children[0]->child->addChild("inner", new Mesh("n", 0, nullptr, nullptr, 0, true), kIdentity, kIdentity);
    root->release();
    // The second call must find nothing left to free; a pointer kept after the first would be
    // freed twice.
    root->release();
    delete root;
}

struct PrefixCase {
    std::string directory;
    std::string fileName;
    std::string expected;
};

TEST(Material, PrefixTexturePaths) {
    // A backslash in the file name becomes a slash, but one in the directory stays and does not
    // count as its end, hence "models\\/brick.jpg". A name that starts with a slash takes no
    // directory, and an empty name stays empty.
    const PrefixCase cases[] = {
        {"", "tex/c.jpg", "tex/c.jpg"},
        {"", "tex\\c.jpg", "tex/c.jpg"},
        {"a/b", "c.jpg", "a/b/c.jpg"},
        {"models\\", "brick.jpg", "models\\/brick.jpg"},
        {"models/", "brick.jpg", "models/brick.jpg"},
        {"C:", "brick.jpg", "C:/brick.jpg"},
        {"a/b", "/maps/brick.jpg", "/maps/brick.jpg"},
        {"a/b", "", ""},
    };
    for (const PrefixCase& c : cases) {
        Material material;
        material.maps[4].fileName = c.fileName;
        material.maps[0].fileName = c.fileName;
        material.prefixTexturePaths(c.directory);
        EXPECT_EQ(c.expected, material.maps[4].fileName) << c.directory << " + " << c.fileName;
        EXPECT_EQ(c.expected, material.maps[0].fileName);
        EXPECT_EQ("", material.maps[1].fileName);
    }
}

TEST(Material, DefaultsCopyAndRelease) {
    Material material;
    EXPECT_EQ("", material.name);
    for (float c : material.colour) EXPECT_EQ(1.0f, c);
    for (const TextureMap& map : material.maps) {
        EXPECT_EQ("", map.fileName);
        EXPECT_EQ(0, map.unit);
        EXPECT_EQ(0u, map.texture);
        EXPECT_EQ(static_cast<GLenum>(GL_TEXTURE_2D), map.target);
        EXPECT_TRUE(map.mipmaps);
        EXPECT_EQ(0.0f, map.offset[0]);
        EXPECT_EQ(1.0f, map.tiling[1]);
    }

    Material source;
    source.name = "brick";
    source.colour[1] = 0.25f;
    // The target, mipmaps, offset and tiling differ from the defaults, so a field left out of the
    // assignment shows. The texture stays 0.
    source.maps[3] = TextureMap{"bump.png", 2, 0, GL_TEXTURE_1D, false, {0.5f, 0.25f}, {2, 3}, nullptr, {GL_REPEAT, GL_REPEAT}, 0, GL_LINEAR, nullptr};
    Material copy;
    copy = source;
    EXPECT_EQ("brick", copy.name);
    EXPECT_EQ(0.25f, copy.colour[1]);
    EXPECT_EQ("bump.png", copy.maps[3].fileName);
    EXPECT_EQ(2, copy.maps[3].unit);
    EXPECT_EQ(static_cast<GLenum>(GL_TEXTURE_1D), copy.maps[3].target);
    EXPECT_FALSE(copy.maps[3].mipmaps);
    EXPECT_EQ(0.25f, copy.maps[3].offset[1]);
    EXPECT_EQ(3.0f, copy.maps[3].tiling[1]);

    // Nothing was loaded, so nothing is deleted (no GL context is current here).
    copy.release();
    EXPECT_EQ("", copy.name);
    EXPECT_EQ("", copy.maps[3].fileName);
}

TEST(TextureMap, NothingToLoadOrApply) {
    TextureMap empty;
    EXPECT_TRUE(empty.loadTexture());
    EXPECT_EQ(0u, empty.texture);
    EXPECT_FALSE(empty.applyTextureMatrix());

    TextureMap otherTarget;
    otherTarget.fileName = "x.bmp";
    otherTarget.target = GL_TEXTURE_CUBE_MAP;
    // A load that fails has to reset this old id to 0.
    otherTarget.texture = 5;
    EXPECT_FALSE(otherTarget.loadTexture());
    EXPECT_EQ(0u, otherTarget.texture);
}

}  // namespace
