#include "app/ModelPlacement.h"
#include "app/ModelViewpoint.h"
#include "app/OwnModel.h"
#include "engine/Camera.h"
#include "model/Mesh.h"

#include "tests/support/MeshFiles.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>

namespace {

using testsupport::dataPath;

struct LoadCase {
    const char* label;
    std::string file;  // under the scratch folder, or an absolute path
    std::string bytes;  // written to the file unless empty and copyOf is empty
    std::string copyOf;  // a fixture copied to the file
    ViewerOptions::UpAxis up;
    std::string texture;
    std::string reason;  // empty: loads; otherwise part of the refusal
    float uprightSide;   // for a loaded model: the side of the placed box along y
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.label; }

using Up = ViewerOptions::UpAxis;

// The twelve triangles of a box from the origin to size.
std::vector<testsupport::StlTriangle> boxTriangles(float x, float y, float z) {
    const testsupport::Position p[8] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0},
                                        {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    std::vector<testsupport::StlTriangle> triangles;
    for (const auto& q : quads) {
        triangles.push_back({{0, 0, 0}, {p[q[0]], p[q[1]], p[q[2]]}});
        triangles.push_back({{0, 0, 0}, {p[q[0]], p[q[2]], p[q[3]]}});
    }
    return triangles;
}

// The same box as PLY: its corners as vertices, each triangle a face.
std::string boxPly(float x, float y, float z) {
    testsupport::PlyElementRows vertices{"vertex", {{"float", "x", ""}, {"float", "y", ""}, {"float", "z", ""}}, {}};
    testsupport::PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {}};
    for (const testsupport::StlTriangle& triangle : boxTriangles(x, y, z)) {
        std::vector<double> corners;
        for (const testsupport::Position& corner : triangle.corners) {
            corners.push_back(static_cast<double>(vertices.rows.size()));
            vertices.rows.push_back({{corner[0]}, {corner[1]}, {corner[2]}});
        }
        faces.rows.push_back({corners});
    }
    return testsupport::plyFile("ascii", {vertices, faces});
}

const LoadCase kLoads[] = {
    {"ObjStandsAsWritten", "figure.obj", "", "app/figure.obj", Up::FromExtension, "", "", 20},
    {"ExtensionInAnyCase", "FIGURE.OBJ", "", "app/figure.obj", Up::FromExtension, "", "", 20},
    {"ZUp3dsIsTurnedUpright", "figure.3ds", "", "app/figure.3ds", Up::FromExtension, "", "", 20},
    // Forced Y-up, the 3DS figure lies on its back: its depth (0.39 of its 1.8, nose included) stands up.
    {"UpYLeavesThe3dsLying", "figure.3ds", "", "app/figure.3ds", Up::Y, "", "", 20 * 0.39f / 1.8f},
    {"UpZTurnsAnObj", "figure.obj", "", "app/figure.obj", Up::Z, "", "", 20 * 0.39f / 1.8f},
    {"MissingFile", "none.obj", "", "", Up::FromExtension, "", "none.obj: no such file", 0},
    {"Folder", "folder.obj", "", "", Up::FromExtension, "", "not a regular file", 0},
    // A box 2 tall along y as PLY and along z as STL, their formats' up axes; forced y-up, the STL lies.
    {"PlyStandsAsWritten", "box.PLY", boxPly(1, 2, 0.5f), "", Up::FromExtension, "", "", 20},
    {"ZUpStlIsTurnedUpright", "box.stl", testsupport::binaryStl("", boxTriangles(1, 0.5f, 2)), "", Up::FromExtension,
     "", "", 20},
    {"UpYLeavesTheStlLying", "box.stl", testsupport::binaryStl("", boxTriangles(1, 0.5f, 2)), "", Up::Y, "", "", 5},
    {"StlWithoutFacets", "figure.stl", "solid\n", "", Up::FromExtension, "", "figure.stl: STL without facets", 0},
    {"UnknownExtension", "figure.wrl", "#VRML V2.0 utf8\n", "", Up::FromExtension, "", "no reader for this extension", 0},
    {"NoExtension", "figure", "v 0 0 0\n", "", Up::FromExtension, "", "no reader for this extension", 0},
    {"EmptyObj", "empty.obj", "# nothing\n", "", Up::FromExtension, "", "OBJ with no faces", 0},
    {"NotA3ds", "junk.3ds", "this is text", "", Up::FromExtension, "", "junk.3ds: ", 0},
    {"MissingTexture", "figure.obj", "", "app/figure.obj", Up::FromExtension, "skin.png", "skin.png: no such file", 0},
    {"TextureNotAnImage", "figure.obj", "", "app/figure.obj", Up::FromExtension, "figure.obj",
     "no image loader for this extension", 0},
};

class OwnModelLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(OwnModelLoad, LoadsOrSaysWhy) {
    const LoadCase& c = GetParam();
    const std::string folder = testsupport::makeScratchDir("own-model");
    ASSERT_FALSE(folder.empty());
    ::mkdir((folder + "/folder.obj").c_str(), 0755);
    const std::string path = folder + "/" + c.file;
    const std::string bytes = c.copyOf.empty() ? c.bytes : testsupport::readFile(dataPath(c.copyOf));
    if (!bytes.empty()) {
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
    }

    ViewerOptions options;
    options.model = path;
    options.up = c.up;
    if (!c.texture.empty()) options.texture = folder + "/" + c.texture;
    OwnModel own;
    std::string reason;
    const bool loaded = loadOwnModel(options, own, reason);
    if (!c.reason.empty()) {
        EXPECT_FALSE(loaded);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(own.model, nullptr);
        return;
    }
    ASSERT_TRUE(loaded) << reason;
    ASSERT_NE(own.model, nullptr);
    const ModelBox& placed = own.placement.placed;
    float largest = 0;
    for (int i = 0; i < 3; ++i) largest = std::max(largest, placed.max[i] - placed.min[i]);
    EXPECT_NEAR(largest, kPlacedModelSide, 1e-3);
    EXPECT_NEAR(placed.max[1] - placed.min[1], c.uprightSide, 1e-2);
    // The bottom centre stands on the sofa's spot.
    EXPECT_NEAR((placed.min[0] + placed.max[0]) / 2, 0, 1e-3);
    EXPECT_NEAR(placed.min[1], 9, 1e-3);
    EXPECT_NEAR((placed.min[2] + placed.max[2]) / 2, 60, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnModelLoad, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

// One triangle of a mesh whose fourth vertex no face uses, under a link turned 90 degrees about z
// and moved by (10, 0, 0): only the used vertices count, through the link's transform.
TEST(OwnModel, TheUpAxisByExtensionFollowsEachFormatsTools) {
    const std::pair<const char*, bool> rows[] = {{"a.obj", false},  {"a.ply", false}, {"a.gltf", false},
                                                 {"A.GLB", false},  {"a.3ds", true},  {"a.ASE", true},
                                                 {"part.Stl", true}, {"none", false}};
    for (const auto& row : rows) {
        ViewerOptions options;
        options.model = row.first;
        EXPECT_EQ(modelIsZUp(options), row.second) << row.first;
    }
}

TEST(ModelBox, UsesTheFacesVerticesThroughTheLinks) {
    MeshVertex vertices[4] = {};
    const float positions[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 3}, {100, 100, 100}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) vertices[i].position[k] = positions[i][k];
    MeshFace face = {{0, 1, 2}, {0, 0, 0}};
    Model root;
    const float translation[3] = {10, 0, 0};
    // Columns: x goes to y, y goes to -x, z stays.
    const float rotation[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    root.addChild("tri", new Mesh("tri", 4, vertices, &face, 1, true), translation, rotation);
    ModelBox box;
    ASSERT_TRUE(modelBox(root, box));
    EXPECT_FLOAT_EQ(box.min[0], 8);
    EXPECT_FLOAT_EQ(box.max[0], 10);
    EXPECT_FLOAT_EQ(box.min[1], 0);
    EXPECT_FLOAT_EQ(box.max[1], 1);
    EXPECT_FLOAT_EQ(box.min[2], 0);
    EXPECT_FLOAT_EQ(box.max[2], 3);
    root.release();
}

TEST(ModelBox, NoFacesNoBox) {
    Model root;
    ModelBox box;
    EXPECT_FALSE(modelBox(root, box));
}

// The orbit starts at the placed box's centre, and from its start view every corner of the box lies
// inside the 45-degree view: the sphere around the box fills 80 % of the smaller side.
TEST(ModelViewpoint, OrbitFramesTheWholeBox) {
    const float sides[][3] = {{20, 20, 20}, {20, 2, 2}, {2, 20, 2}, {2, 2, 20}};
    for (const auto& side : sides)
        for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 0.75f}) {
            const ModelBox placed = {{-side[0] / 2, 9, 60 - side[2] / 2}, {side[0] / 2, 9 + side[1], 60 + side[2] / 2}};
            OrbitCamera orbit = modelOrbit(placed, true);
            orbit.frame(aspect);
            Camera view{};
            orbit.writeTo(view);
            const float* d = view.direction;
            const float* u = view.up;
            const float s[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(view.position[i] + orbit.distance() * d[i], (placed.min[i] + placed.max[i]) / 2, 1e-3);
            const float tanV = std::tan(22.5f * 3.14159265f / 180);
            for (int corner = 0; corner < 8; ++corner) {
                const float p[3] = {corner & 1 ? placed.max[0] : placed.min[0], corner & 2 ? placed.max[1] : placed.min[1],
                                    corner & 4 ? placed.max[2] : placed.min[2]};
                float eye[3];
                for (int i = 0; i < 3; ++i) eye[i] = p[i] - view.position[i];
                const float depth = eye[0] * d[0] + eye[1] * d[1] + eye[2] * d[2];
                ASSERT_GT(depth, 0);
                EXPECT_LE(std::fabs(eye[0] * u[0] + eye[1] * u[1] + eye[2] * u[2]) / depth, tanV);
                EXPECT_LE(std::fabs(eye[0] * s[0] + eye[1] * s[1] + eye[2] * s[2]) / depth, tanV * aspect);
            }
        }
}

// Over the scene the eye stays above the model's feet; on the plain backdrop it goes below.
TEST(ModelViewpoint, OverTheSceneTheEyeStaysAboveTheFeet) {
    const ModelBox placed = {{-10, 9, 50}, {10, 29, 70}};
    for (bool overScene : {true, false}) {
        OrbitCamera orbit = modelOrbit(placed, overScene);
        orbit.frame(1);
        orbit.orbit(0, -1000);
        Camera view{};
        orbit.writeTo(view);
        EXPECT_EQ(view.position[1] > placed.min[1], overScene) << view.position[1];
    }
}

// On the plain backdrop the model is centred at the origin, 20 units on its largest side.
TEST(ModelPlacement, PlainBackdropCentresAtTheOrigin) {
    const ModelBox box = {{1, 2, 3}, {3, 12, 4}};
    for (bool zUp : {false, true}) {
        const ModelPlacement placement = placeModel(box, zUp, ModelStand::Origin);
        float largest = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(placement.placed.min[i] + placement.placed.max[i], 0, 1e-4) << i;
            largest = std::max(largest, placement.placed.max[i] - placement.placed.min[i]);
        }
        EXPECT_NEAR(largest, kPlacedModelSide, 1e-4);
    }
}

}  // namespace
