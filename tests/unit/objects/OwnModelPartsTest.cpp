// The user's model's meshes as it draws them: in the tree's drawing order under their links'
// transforms, blended where the material or a vertex colour says so, and the blended ones farthest first.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "objects/txObj_OwnModelParts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One triangle around (x, 0, 0) with vertex alpha and material opacity as given.
Mesh* triangle(const std::string& name, float x, float vertexAlpha, float opacity) {
    MeshVertex vertices[3] = {};
    const float corners[3][2] = {{-0.5f, 0}, {0.5f, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        vertices[i].position[0] = x + corners[i][0];
        vertices[i].position[1] = corners[i][1];
        vertices[i].position[3] = 1;
        for (float& channel : vertices[i].colour) channel = 1;
        vertices[i].colour[3] = vertexAlpha;
    }
    MeshFace face = {};
    for (int c = 0; c < 3; ++c) face.index[c] = c;
    auto* mesh = new Mesh(name, 3, vertices, &face, 1, true);
    mesh->fileColours = vertexAlpha < 1;
    mesh->material.opacity = opacity;
    return mesh;
}

const float kNoTurn[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(OwnModelParts, FollowTheTreesDrawingOrderUnderTheComposedLinks) {
    Model model;
    const float up[3] = {0, 5, 0};
    const float aside[3] = {2, 0, 0};
    // A quarter turn about z: x goes to y.
    const float quarter[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    model.addChild("second", triangle("second", 0, 1, 1), up, kNoTurn);
    model.addChild("first", nullptr, aside, quarter);
    model.children.front()->child->addChild("nested", triangle("nested", 0, 1, 1), up, kNoTurn);

    const std::vector<OwnModelPart> parts = collectOwnModelParts(model);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].mesh->name, "nested");
    EXPECT_EQ(parts[1].mesh->name, "second");
    // The nested mesh's origin: turned (0, 5, 0) is (-5, 0, 0), then moved by (2, 0, 0).
    EXPECT_FLOAT_EQ(parts[0].transform[12], -3);
    EXPECT_FLOAT_EQ(parts[0].transform[13], 0);
    EXPECT_FLOAT_EQ(parts[0].transform[1], 1);  // x goes to y
    EXPECT_FLOAT_EQ(parts[1].transform[13], 5);
}

struct BlendRow {
    const char* label;
    float vertexAlpha;
    float opacity;
    bool blended;
};

class OwnModelPartBlend : public ::testing::TestWithParam<BlendRow> {};

TEST_P(OwnModelPartBlend, IsBlendedWhereOpacityOrVertexAlphaIsBelowOne) {
    const BlendRow& row = GetParam();
    Model model;
    const float none[3] = {0, 0, 0};
    model.addChild("mesh", triangle("mesh", 0, row.vertexAlpha, row.opacity), none, kNoTurn);
    const std::vector<OwnModelPart> parts = collectOwnModelParts(model);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].blended, row.blended);
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnModelPartBlend,
                         ::testing::Values(BlendRow{"Opaque", 1, 1, false}, BlendRow{"HalfOpacity", 1, 0.5f, true},
                                           BlendRow{"VertexAlpha", 0.5f, 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Looking along -z from the origin, turned a quarter about y (the eye's -z is the model's +x): the
// mesh at the largest x is the farthest; opaque meshes are left out.
TEST(OwnModelParts, BlendedOnesComeFarthestFirst) {
    Model model;
    const float none[3] = {0, 0, 0};
    model.addChild("near", triangle("near", -10, 1, 0.5f), none, kNoTurn);
    model.addChild("opaque", triangle("opaque", 5, 1, 1), none, kNoTurn);
    model.addChild("far", triangle("far", 20, 1, 0.5f), none, kNoTurn);
    model.addChild("middle", triangle("middle", 3, 1, 0.5f), none, kNoTurn);
    const std::vector<OwnModelPart> parts = collectOwnModelParts(model);
    // Column-major: the model's x goes to the eye's -z.
    const float modelview[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const std::vector<size_t> order = blendedBackToFront(parts, modelview);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(parts[order[0]].mesh->name, "far");
    EXPECT_EQ(parts[order[1]].mesh->name, "middle");
    EXPECT_EQ(parts[order[2]].mesh->name, "near");
}

}  // namespace
