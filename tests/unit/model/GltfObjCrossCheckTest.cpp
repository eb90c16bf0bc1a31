// The same mesh written as OBJ and as glTF (JSON and GLB) reads as the same triangles and bounds.
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes one bumpy grid three times, as OBJ text, as glTF JSON and as GLB, then reads each file
// back through readModelFile. cornersOf flattens a model into a plain list of triangle corners, so
// vertex numbering inside a mesh does not matter, while the order of the triangles and of the
// corners within them does. The OBJ result is the reference, and both glTF results are held
// against it corner by corner and then by mesh bounds. The three files describe the same surface
// only if the two loops that fill them keep the same vertex and triangle order.
constexpr int kSide = 5;  // 5 × 5 quads, 50 triangles

struct Corner {
    float position[3];
    float texCoord[2];
};

// The remainder is 0 to 4, so heights run from 0 to 1 in steps of 0.25, which floats and
// six-decimal text hold exactly. For i = 2, j = 1 it is 17 % 5 = 2, giving 0.5. A step along i or
// j changes the remainder by 2 or 3, so neighbours along an edge differ in height.
float heightAt(int i, int j) { return 0.25f * static_cast<float>((i * 7 + j * 3) % 5); }

// The corners of every triangle in order, with the link's transform applied.
std::vector<Corner> cornersOf(const Model& model) {
    std::vector<Corner> corners;
    // The list holds the last link first, so walking it backwards gives file order.
    for (auto link = model.children.rbegin(); link != model.children.rend(); ++link) {
        const Mesh& mesh = *(*link)->child->mesh;
        for (int f = 0; f < mesh.faceCount; ++f)
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& v = mesh.vertices[mesh.faces[f].index[k]];
                Corner corner;
                // The rotation is stored column by column: elements 0 to 2 are where the x axis
                // goes, 3 to 5 the y axis, 6 to 8 the z axis.
                for (int i = 0; i < 3; ++i)
                    corner.position[i] = (*link)->rotation[i] * v.position[0] +
                                         (*link)->rotation[3 + i] * v.position[1] +
                                         (*link)->rotation[6 + i] * v.position[2] + (*link)->translation[i];
                corner.texCoord[0] = v.texCoord[0];
                corner.texCoord[1] = v.texCoord[1];
                corners.push_back(corner);
            }
    }
    return corners;
}

TEST(GltfObjCrossCheck, SameTrianglesAndBounds) {
    std::string obj;
    std::vector<float> positions, texCoords;
    // With j outside and i inside, vertex (i, j) gets the number j * (kSide + 1) + i, which the
    // face loop below relies on.
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            const float p[3] = {static_cast<float>(i), heightAt(i, j), static_cast<float>(j)};
            const float uv[2] = {static_cast<float>(i) / kSide, static_cast<float>(j) / kSide};
            obj += "v " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
            obj += "vt " + std::to_string(uv[0]) + " " + std::to_string(uv[1]) + "\n";
            positions.insert(positions.end(), p, p + 3);
            // glTF's v runs down the image.
            texCoords.insert(texCoords.end(), {uv[0], 1.0f - uv[1]});
        }
    std::string indices;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // For i = 2, j = 1 the corners are a = 8, b = 9, c = 15, d = 14. Both triangles share
            // the diagonal from a to c, and another diagonal would give a different surface
            // because the quads are not flat.
            const uint32_t a = j * (kSide + 1) + i, b = a + 1, c = a + kSide + 2, d = a + kSide + 1;
            for (uint32_t index : {a, b, c, a, c, d}) indices += testsupport::u32Bytes({index});
            // OBJ counts from 1 and glTF from 0, hence the + 1. Position and texture coordinate
            // share a number because one vt was written for each v.
            obj += "f " + std::to_string(a + 1) + "/" + std::to_string(a + 1) + " " + std::to_string(b + 1) + "/" +
                   std::to_string(b + 1) + " " + std::to_string(c + 1) + "/" + std::to_string(c + 1) + "\n";
            obj += "f " + std::to_string(a + 1) + "/" + std::to_string(a + 1) + " " + std::to_string(c + 1) + "/" +
                   std::to_string(c + 1) + " " + std::to_string(d + 1) + "/" + std::to_string(d + 1) + "\n";
        }
    testsupport::GltfBuilder gltf;
    const int vertexCount = (kSide + 1) * (kSide + 1);
    // The order of the three accessor calls matters: the mesh JSON below names them by number, 0
    // for positions, 1 for texture coordinates and 2 for indices.
    gltf.accessor(std::string(reinterpret_cast<const char*>(positions.data()), positions.size() * 4), vertexCount,
                  "VEC3", 5126);
    gltf.accessor(std::string(reinterpret_cast<const char*>(texCoords.data()), texCoords.size() * 4), vertexCount,
                  "VEC2", 5126);
    gltf.accessor(indices, kSide * kSide * 6, "SCALAR", 5125);
    gltf.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"indices\":2}]");

    const std::string folder = testsupport::makeScratchDir("gltf-obj");
    ASSERT_TRUE(testsupport::writeFile(folder + "/field.obj", obj));
    ASSERT_TRUE(testsupport::writeFile(folder + "/field.gltf", gltf.gltfWithDataUri()));
    ASSERT_TRUE(testsupport::writeFile(folder + "/field.glb", gltf.glb()));
    std::unique_ptr<Model> fromObj(readModelFile(folder + "/field.obj", ReaderNameRule::ExtensionAnyCase));
    ASSERT_TRUE(fromObj);
    const std::vector<Corner> expected = cornersOf(*fromObj);
    // 150 corners. Without this check, models that all came back empty would compare as equal.
    ASSERT_EQ(3u * 2 * kSide * kSide, expected.size());
    // Bounds are compared as the mesh stores them, without the link's transform, and only for the
    // first link.
    const Mesh& objMesh = *fromObj->children.front()->child->mesh;
    for (const char* name : {"/field.gltf", "/field.glb"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Model> fromGltf(readModelFile(folder + name, ReaderNameRule::ExtensionAnyCase));
        ASSERT_TRUE(fromGltf);
        const std::vector<Corner> corners = cornersOf(*fromGltf);
        // Must stop the test on a mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(expected.size(), corners.size());
        for (size_t i = 0; i < corners.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(expected[i].position[axis], corners[i].position[axis], 1e-5f);
            for (int axis = 0; axis < 2; ++axis)
                EXPECT_NEAR(expected[i].texCoord[axis], corners[i].texCoord[axis], 1e-5f);
        }
        const Mesh& gltfMesh = *fromGltf->children.front()->child->mesh;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(objMesh.boundsMin[axis], gltfMesh.boundsMin[axis], 1e-5f);
            EXPECT_NEAR(objMesh.boundsMax[axis], gltfMesh.boundsMax[axis], 1e-5f);
        }
    }
}

}  // namespace
