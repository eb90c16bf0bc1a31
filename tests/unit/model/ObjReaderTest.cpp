/*
 * Runs the OBJ reader on short texts held in memory and compares the resulting models with
 * expected descriptions. A table pairs each text with a string that lists, mesh by mesh, the
 * vertices as position/texture coordinate and, after the bar, the triangles as vertex indices
 * counted from 0. One test compares those strings, a second goes over the same table for the
 * fields the strings leave out, and a last one loads a path meant to be missing. A case added to
 * the table therefore goes through both table tests.
 */
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ModelDescription.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The text outlives the buffer here, and the raw pointer from loadObj goes straight into a
// unique_ptr, so each caller owns its model.
std::unique_ptr<Model> loadText(const std::string& text) {
    DataBuffer buffer("test.obj", text.data(), static_cast<int32_t>(text.size()));
    return std::unique_ptr<Model>(loadObj(buffer));
}

// Three positions and no face: cases append their own faces, and on its own this text must
// describe as an empty string.
const char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// The text is a std::string because many cases are joined at run time; expected is a bare pointer,
// so whatever it points to must live as long as the table.
struct ObjCase {
    const char* name;
    std::string text;
    const char* expected;
};

// Puts corner i at (i, 0, 0) and names all corners in one face line. Three corners give positions
// 0, 1 and 2 followed by "f 1 2 3".
std::string polygon(int corners) {
    std::string text;
    for (int i = 0; i < corners; ++i) text += "v " + std::to_string(i) + " 0 0\n";
    text += "f";
    // Face numbers in OBJ start at 1, hence the shifted range.
    for (int i = 1; i <= corners; ++i) text += " " + std::to_string(i);
    return text + "\n";
}

// Builds the description that polygon(corners) must produce: all corners in order with texture
// coordinate 0 0, then a fan around corner 0.
std::string expectedFan(int corners) {
    std::string text = "[";
    for (int i = 0; i < corners; ++i) text += (i ? ", " : "") + std::to_string(i) + " 0 0/0 0";
    text += " |";
    // k stops at corners - 2, so 32 corners give 30 triangles, from "0 1 2" to "0 30 31".
    for (int k = 1; k + 1 < corners; ++k)
        text += (k > 1 ? ", 0 " : " 0 ") + std::to_string(k) + " " + std::to_string(k + 1);
    return text + "]";
}

// Both strings must be defined above kCases: the table copies the first and keeps a c_str()
// pointer into the second while it is being initialised.
const std::string kThirtyTwoGon = polygon(32);
const std::string kThirtyTwoFan = expectedFan(32);

// Meshes are expected with the last group first. In the split case, corner 1/4 pairs position 0 0
// 0 with texture 9 9, which vertex 0 does not have, so a copy is added as vertex 3 and the second
// face becomes 3 2 1. When a later face asks for 1/4 again, it gets another copy, vertex 4,
// instead of sharing vertex 3.
const ObjCase kCases[] = {
    {"quad with its own texture coordinates",
     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n",
     "[0 0 0/0 0, 1 0 0/1 0, 1 1 0/1 1, 0 1 0/0 1 | 0 1 2, 0 2 3]"},
    {"two groups: the last first, numbers counting on",
     std::string(kTriangle) + "f 1 2 3\nv 5 0 0\nv 6 0 0\nv 7 0 0\nf 4 5 6\n",
     "[5 0 0/0 0, 6 0 0/0 0, 7 0 0/0 0 | 0 1 2][0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"a position with two texture coordinates is split",
     std::string(kTriangle) + "vt 0 0\nvt 1 0\nvt 0 1\nvt 9 9\nf 1/1 2/2 3/3\nf 1/4 3/3 2/2\n",
     "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1, 0 0 0/9 9 | 0 1 2, 3 2 1]"},
    {"copies are not shared between corners",
     std::string(kTriangle) + "vt 0 0\nvt 1 0\nvt 0 1\nvt 9 9\nf 1/1 2/2 3/3\nf 1/4 2/2 3/3\nf 1/4 3/3 2/2\n",
     "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1, 0 0 0/9 9, 0 0 0/9 9 | 0 1 2, 3 1 2, 4 2 1]"},
    {"two corners add no triangle", std::string(kTriangle) + "f 1 2\n", ""},
    {"five corners fan around the first", std::string(kTriangle) + "v 1 1 0\nv 2 2 0\nf 1 2 3 4 5\n",
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0, 1 1 0/0 0, 2 2 0/0 0 | 0 1 2, 0 2 3, 0 3 4]"},
    {"more than thirty corners keep them all", kThirtyTwoGon, kThirtyTwoFan.c_str()},
    {"before vt a corner is its position number", std::string(kTriangle) + "f 3/7/2 1 2\n",
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 2 0 1]"},
    {"after vt a corner is a position/texture pair",
     std::string(kTriangle) + "vt 0 0\nvt 1 0\nvt 0 1\nvt 0 0\nvt 0 0\nvt 0 0\nvt 0.5 0.25\nf 3/7/2 1/1 2/2\n",
     "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0.5 0.25 | 2 0 1]"},
    {"ignored keywords change nothing",
     "mtllib a.mtl\no thing\ng group\nusemtl brick\ns 1\n" + std::string(kTriangle) +
         "g other\nusemtl stone\nf 1 2 3\ns off\nf 3 2 1\n",
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2, 2 1 0]"},
    {"a vn line after faces ends the group, a second one adds an empty mesh",
     std::string(kTriangle) + "f 1 2 3\nvn 0 0 1\nvn 0 0 1\n", "[ |][0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"spaces and tabs read alike; a hash starts a comment",
     "   v\t1   2 3   \n#v 9 9 9\n\tv 4 5 6\nv 7 8 9\n f  1\t2   3 \n", "[1 2 3/0 0, 4 5 6/0 0, 7 8 9/0 0 | 0 1 2]"},
    {"negative numbers count back from the last read", std::string(kTriangle) + "f -3 -2 -1\nf -1 -3 -2\n",
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2, 2 0 1]"},
    {"numbers of an earlier group are copied into the group",
     std::string(kTriangle) + "f 1 2 3\nv 5 5 5\nf 1 2 4\nf -1 2 3\n",
     "[5 5 5/0 0, 0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 1 2 0, 0 2 3][0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"texture numbers of an earlier group resolve in the whole file",
     std::string(kTriangle) + "vt 0.5 0.5\nf 1/1 2/1 3/1\nv 5 5 5\nf -1/1 1/1 2/-1\n",
     "[5 5 5/0.5 0.5, 0 0 0/0.5 0.5, 1 0 0/0.5 0.5 | 0 1 2][0 0 0/0.5 0.5, 1 0 0/0.5 0.5, 0 1 0/0.5 0.5 | 0 1 2]"},
    {"a corner without a texture number gets (0, 0)", std::string(kTriangle) + "vt 0.5 0.5\nf 1/1 2 3//4\n",
     "[0 0 0/0.5 0.5, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"faces with numbers that name nothing are dropped",
     std::string(kTriangle) + "vt 0.5 0.5\nf 1/1 2/1 4/1\nf 0/1 1/1 2/1\nf 1/2 2/1 3/1\nf 1/0 2/1 3/1\n"
                              "f 1/-2 2/1 3/1\nf a/1 2/1 3/1\nf 1/1 2/1 3/1\n",
     "[0 0 0/0.5 0.5, 1 0 0/0.5 0.5, 0 1 0/0.5 0.5 | 0 1 2]"},
    {"a dropped face borrows nothing", std::string(kTriangle) + "f 1 2 3\nv 5 5 5\nf 1 2 9\nf -1 -1 -1\n",
     "[5 5 5/0 0 | 0 0 0][0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"lines ending in CR alone", "v 0 0 0\rv 1 0 0\rv 0 1 0\rf 1 2 3", "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"lines ending in CR LF", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n",
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"missing coordinates are 0", "v 1\nv\nv 1 2\nvt\nf 1/1 2/1 3/1\n", "[1 0 0/0 0, 0 0 0/0 0, 1 2 0/0 0 | 0 1 2]"},
    {"positions without faces give nothing", std::string(kTriangle), ""},
    {"an empty text gives nothing", "", ""},
};

// Even a text that yields no mesh must return a root, and the root itself carries no mesh: meshes
// hang from its children.
TEST(ObjReader, Cases) {
    for (const ObjCase& c : kCases) {
        std::unique_ptr<Model> model = loadText(c.text);
        ASSERT_NE(nullptr, model) << c.name;
        EXPECT_EQ(c.expected, testsupport::describeModel(model.get())) << c.name;
        EXPECT_EQ(nullptr, model->mesh);
    }
}

// Every field the reader does not set is 0, colours are white, links carry no transform.
TEST(ObjReader, UnsetFieldsAreZeroAndColoursWhite) {
    for (const ObjCase& c : kCases) {
        std::unique_ptr<Model> model = loadText(c.text);
        for (const ModelLink* link : model->children) {
            EXPECT_EQ("", link->name);
            const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (int i = 0; i < 9; ++i) EXPECT_EQ(identity[i], link->rotation[i]);
            for (float t : link->translation) EXPECT_EQ(0.0f, t);
            // Dereferenced without a check, so a link without a child or a mesh would crash this
            // test rather than fail it.
            const Mesh& mesh = *link->child->mesh;
            EXPECT_EQ("", mesh.name);
            for (int32_t i = 0; i < mesh.vertexCount; ++i) {
                const MeshVertex& v = mesh.vertices[i];
                // The fourth position component is the one exception to the zeros: it must be 1.
                EXPECT_EQ(1.0f, v.position[3]) << c.name;
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(0.0f, v.normal[axis]) << c.name;
                    EXPECT_EQ(0.0f, v.tangent[axis]) << c.name;
                    EXPECT_EQ(0.0f, v.binormal[axis]) << c.name;
                }
                for (float component : v.colour) EXPECT_EQ(1.0f, component) << c.name;
            }
            for (int32_t i = 0; i < mesh.faceCount; ++i)
                for (float n : mesh.faces[i].normal) EXPECT_EQ(0.0f, n) << c.name;
        }
    }
}

// A file that cannot be found gives the same result as an empty text, a root without children, and
// not a null pointer.
TEST(ObjReader, MissingFileGivesAnEmptyRoot) {
    DataBuffer buffer(testsupport::dataPath("model/no-such-file.obj").c_str());
    std::unique_ptr<Model> model(loadObj(buffer));
    ASSERT_NE(nullptr, model);
    EXPECT_TRUE(model->children.empty());
}

}  // namespace
