// The user's model's scene object in a real GL context, on the fixed pipeline: the opaque meshes in
// Draw, the blended ones in Finish and farthest first, back faces of single-sided materials culled,
// and the GL state as it was before either call.
#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "model/Mesh.h"
#include "objects/txObj_OwnModel.h"
#include "tests/support/GlContext.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one mesh of the tree is: a square of side 2 at depth z, facing +z (or -z), in a colour.
struct Square {
    // Larger z is nearer the viewer: the fixture's projection looks down -z, so a square at 1 lies
    // in front of one at -1.
    float z;
    std::array<float, 4> colour;  // the material's diffuse colour; alpha below 1: blended
    bool facingAway = false;
    bool doubleSided = true;
    // A negative value leaves the mode to the alpha. Zero or more makes the material masked even
    // where the alpha alone would make it blended.
    float maskCutoff = -1;  // 0 to 1: a masked material with this cutoff
};

// Builds one square as two triangles with its material set from the row. The mesh is allocated
// here and handed on to the tree by initialised; no test deletes it.
Mesh* squareMesh(const Square& square) {
    MeshVertex vertices[4] = {};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].position[0] = corners[i][0];
        vertices[i].position[1] = corners[i][1];
        vertices[i].position[2] = square.z;
        vertices[i].position[3] = 1;
        // White vertices leave the material's colour as the only colour that differs between
        // squares.
        for (float& channel : vertices[i].colour) channel = 1;
    }
    MeshFace faces[2] = {};
    const int32_t front[2][3] = {{0, 1, 2}, {0, 2, 3}};
    // The corners run counter-clockwise seen from +z, which GL takes as the front by default.
    // Facing away reads each triangle backwards, so 0, 1, 2 becomes 2, 1, 0 and the same square
    // shows its back.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c) faces[f].index[c] = front[f][square.facingAway ? 2 - c : c];
    auto* mesh = new Mesh("square", 4, vertices, faces, 2, true);
    for (int i = 0; i < 4; ++i) mesh->material.colour[i] = square.colour[static_cast<size_t>(i)];
    mesh->material.opacity = 1;
    mesh->material.doubleSided = square.doubleSided;
    if (square.colour[3] < 1) mesh->material.alphaMode = Material::AlphaMode::Blend;
    // This comes after the alpha test so that it wins: alpha 0.3 with cutoff 0.5 is first set to
    // Blend, then to Mask.
    if (square.maskCutoff >= 0) {
        mesh->material.alphaMode = Material::AlphaMode::Mask;
        mesh->material.alphaCutoff = square.maskCutoff;
    }
    return mesh;
}

class OwnModelObject : public ::testing::Test {
protected:
    // The GL context outlives a single test, so the matrices, the clear and the depth test are set
    // afresh here.
    void SetUp() override {
        glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view spans -2 to 2 on both axes, so a square from -1 to 1 covers the middle half and
        // contains the centre pixel that the tests read.
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }

    // Wraps the squares in a model tree and returns the object ready to draw. The tree is passed
    // on as a raw pointer and not touched again here.
    std::unique_ptr<txObj_OwnModel> initialised(const std::vector<Square>& squares) {
        auto* tree = new Model;
        const float none[3] = {0, 0, 0};
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        // The squares are added last first: for a list of blue, red the calls pass red, then blue.
        for (auto square = squares.rbegin(); square != squares.rend(); ++square)
            tree->addChild("square", squareMesh(*square), none, identity);
        auto object = std::make_unique<txObj_OwnModel>("squares.obj", "", tree);
        // The world is set before Init runs. The object keeps a pointer to the fixture's member,
        // which outlives it because the object is a local of the test body.
        object->world = &world;
        object->Init();
        return object;
    }

    // Reads one pixel as 0 to 255 per channel. The pack alignment needs no change, since it only
    // matters between rows.
    std::array<int, 3> centre() const {
        unsigned char rgb[3] = {0, 0, 0};
        glReadPixels(testing::kGlWindowWidth / 2, testing::kGlWindowHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    // The order of these three members matters: the log's path is built from scratch and the world
    // takes the log's address, so each must be constructed before the next and destroyed after it.
    std::string scratch = testsupport::makeScratchDir("own-model-object");
    txErrorFile log{(scratch + "/Main.log").c_str()};
    txWorld world{&log};
};

const std::array<float, 4> kRed = {1, 0, 0, 1};
const std::array<float, 4> kHalfRed = {1, 0, 0, 0.5f};
const std::array<float, 4> kHalfBlue = {0, 0, 1, 0.5f};

TEST_F(OwnModelObject, DrawsOpaqueMeshesInDrawAndBlendedOnesInFinish) {
    auto object = initialised({{-1, kHalfBlue}});
    EXPECT_EQ(object->mode, 1);
    object->Draw();
    // Still the clear colour, so Draw has left the blended square out.
    EXPECT_EQ(centre(), (std::array<int, 3>{0, 0, 0}));
    object->Finish();
    const std::array<int, 3> blended = centre();
    EXPECT_EQ(blended[0], 0);
    // Half of full blue is about 128. The wide bounds leave room for what lighting does to it,
    // while an untouched pixel or full blue would fall outside.
    EXPECT_GT(blended[2], 40);
    EXPECT_LT(blended[2], 200);
}

// Blue in front of red, listed first: drawn farthest first, blue covers half of red's light.
TEST_F(OwnModelObject, BlendsFarthestFirst) {
    // Without lighting, red first gives 128 red, then blue halves that to 64 and adds 128 blue.
    // The other order would give 64 blue and 128 red.
    auto object = initialised({{1, kHalfBlue}, {-1, kHalfRed}});
    object->Draw();
    object->Finish();
    const std::array<int, 3> mixed = centre();
    EXPECT_GT(mixed[2], mixed[0] + 20) << mixed[0] << " " << mixed[2];
    // Some red must remain: if the near square hid the far one through the depth buffer, blue
    // alone would pass the check above.
    EXPECT_GT(mixed[0], 20);
}

struct SideRow {
    const char* label;
    bool facingAway;
    bool doubleSided;
    bool drawn;
};

class OwnModelSides : public OwnModelObject, public ::testing::WithParamInterface<SideRow> {};

TEST_P(OwnModelSides, CullsBackFacesOfSingleSidedMaterials) {
    const SideRow& row = GetParam();
    auto object = initialised({{0, kRed, row.facingAway, row.doubleSided}});
    object->Draw();
    // The background has no red, so anything above 40 counts as drawn, with room for dim lighting.
    EXPECT_EQ(centre()[0] > 40, row.drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnModelSides,
                         ::testing::Values(SideRow{"FrontSingleSided", false, false, true},
                                           SideRow{"BackSingleSided", true, false, false},
                                           SideRow{"BackDoubleSided", true, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct MaskRow {
    const char* label;
    float alpha;
    bool drawn;
};

class OwnModelMask : public OwnModelObject, public ::testing::WithParamInterface<MaskRow> {};

// A masked material is opaque where its alpha reaches the cutoff and absent elsewhere.
TEST_P(OwnModelMask, DrawsWhereAlphaReachesTheCutoff) {
    const MaskRow& row = GetParam();
    // The row's alpha, 0.3 or 0.7, lies on either side of the cutoff 0.5. Both are below 1, so the
    // square would be blended if the cutoff did not make it masked.
    auto object = initialised({{0, {1, 0, 0, row.alpha}, false, true, 0.5f}});
    object->Draw();
    // Both passes run, so a square that should be absent must not turn up in Finish either.
    object->Finish();
    const std::array<int, 3> pixel = centre();
    EXPECT_EQ(pixel[0] > 100, row.drawn) << pixel[0];
}

INSTANTIATE_TEST_SUITE_P(Rows, OwnModelMask,
                         ::testing::Values(MaskRow{"BelowCutoff", 0.3f, false}, MaskRow{"AboveCutoff", 0.7f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// What the objects drawn after the model find, whatever it set while drawing.
struct StateSnapshot {
    GLboolean blend, cull, depthMask, colourMaterial, lighting, texture2d, alphaTest;
    GLint boundTexture, matrixMode, activeTexture, cullFace;
    GLfloat colour[4], textureMatrix[16], modelview[16], lightModelAmbient[4];

    // The 2D texture switch, binding and matrix belong to the active texture unit, so the unit is
    // recorded with them.
    static StateSnapshot take() {
        StateSnapshot s{};
        s.blend = glIsEnabled(GL_BLEND);
        s.cull = glIsEnabled(GL_CULL_FACE);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.texture2d = glIsEnabled(GL_TEXTURE_2D);
        s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, s.lightModelAmbient);
        return s;
    }
};

// The checks do not stop at the first difference, so one run lists every state that leaked. Floats
// are compared exactly: the values must be put back, not worked out again.
void expectSame(const StateSnapshot& a, const StateSnapshot& b) {
    EXPECT_EQ(a.blend, b.blend);
    EXPECT_EQ(a.cull, b.cull);
    EXPECT_EQ(a.depthMask, b.depthMask);
    EXPECT_EQ(a.colourMaterial, b.colourMaterial);
    EXPECT_EQ(a.lighting, b.lighting);
    EXPECT_EQ(a.texture2d, b.texture2d);
    EXPECT_EQ(a.alphaTest, b.alphaTest);
    EXPECT_EQ(a.boundTexture, b.boundTexture);
    EXPECT_EQ(a.matrixMode, b.matrixMode);
    EXPECT_EQ(a.activeTexture, b.activeTexture);
    EXPECT_EQ(a.cullFace, b.cullFace);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.colour[i], b.colour[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.lightModelAmbient[i], b.lightModelAmbient[i]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.textureMatrix[i], b.textureMatrix[i]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.modelview[i], b.modelview[i]) << i;
}

TEST_F(OwnModelObject, LeavesTheStateAsItFoundIt) {
    // One opaque single-sided square and one blended square give both Draw and Finish something to
    // do, with culling and blending involved.
    auto object = initialised({{-1, kRed, false, false}, {1, kHalfBlue}});
    // A moved and turned object makes its matrix differ from the identity, so a modelview matrix
    // left behind would show.
    object->matrix.translation[0] = 0.5f;
    object->matrix.rotation[0] = -90;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glDisable(GL_BLEND);
    // GL's default is GL_BACK. Like the bound texture and the odd colour, this value differs from
    // the default, so code that resets to defaults instead of restoring would fail.
    glCullFace(GL_FRONT);
    const StateSnapshot before = StateSnapshot::take();
    object->Draw();
    // Compared after each call on its own, so that Finish cannot hide something Draw left changed.
    expectSame(before, StateSnapshot::take());
    object->Finish();
    expectSame(before, StateSnapshot::take());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

}  // namespace
