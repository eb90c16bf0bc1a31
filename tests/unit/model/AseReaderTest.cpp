/*
 * Feeds small ASE texts, built line by line in memory, to loadAse and checks the model that comes
 * back. A table of cases compares whole models with a one-line description, and the tests after it
 * look at single fields: names, transforms, materials and merged vertices. The builders return
 * vectors of lines, which are joined, given a line end and loaded from a buffer. The expectations
 * rest on two traits of the reader: children come out in reverse file order, and some values, such
 * as the matrix rows, persist from one object to the next.
 */
#include "model/AseReader.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "tests/unit/model/ModelDescription.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes ownership of the pointer loadAse returns; a failed load gives an empty pointer. The buffer
// is destroyed on return, so the tests read the model after its buffer is gone. The buffer's name
// matters too: its folder, models/, is what MaterialsAndBitmaps expects in front of the diffuse
// bitmap.
std::unique_ptr<Model> load(const std::string& text) {
    DataBuffer buffer("models/scene.ase", text.data(), static_cast<int32_t>(text.size()));
    return std::unique_ptr<Model>(loadAse(buffer));
}

// Lines joined with the given line end.
std::string lines(const std::vector<std::string>& all, const std::string& end = "\r\n") {
    // The last line gets the line end as well, and an empty vector gives an empty text.
    std::string text;
    for (const std::string& line : all) text += line + end;
    return text;
}

// A geometry object with one triangle: positions (0 0 0) (1 0 0) (0 1 0), texture vertices (0 0)
// (1 0) (0 1), material number materialRef.
std::vector<std::string> triangleObject(const std::string& name, int materialRef = -1) {
    // NamesAndTransforms inserts its transform lines at index 2, so the opening line and the name
    // have to stay the first two elements.
    std::vector<std::string> object = {
        "*GEOMOBJECT {",
        "\t*NODE_NAME \"" + name + "\"",
        "\t*MESH {",
        "\t\t*MESH_NUMVERTEX 3",
        "\t\t*MESH_NUMFACES 1",
        "\t\t*MESH_VERTEX_LIST {",
        "\t\t\t*MESH_VERTEX    0\t0.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_VERTEX    1\t1.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_VERTEX    2\t0.0000\t1.0000\t0.0000",
        "\t\t}",
        "\t\t*MESH_FACE_LIST {",
        "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1\t *MESH_SMOOTHING 1",
        "\t\t}",
        "\t\t*MESH_NUMTVERTEX 3",
        "\t\t*MESH_TVERTLIST {",
        "\t\t\t*MESH_TVERT 0\t0.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_TVERT 1\t1.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_TVERT 2\t0.0000\t1.0000\t0.0000",
        "\t\t}",
        "\t\t*MESH_NUMTVFACES 1",
        "\t\t*MESH_TFACELIST {",
        "\t\t\t*MESH_TFACE 0\t0\t1\t2",
        "\t\t}",
        "\t}",
    };
    // A negative number leaves the line out, which is how a test gets an object that names no
    // material. Number 0 is a real reference and is written.
    if (materialRef >= 0) object.push_back("\t*MATERIAL_REF " + std::to_string(materialRef));
    object.push_back("}");
    return object;
}

// Keeps the order of the parts, which matters because the reader carries state from line to line
// and reverses the objects.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One pair of brackets is one mesh: vertices as position/texture coordinate, separated by commas,
// then a bar and the vertex indices of the faces. Here "1 0 0/1 0" is vertex 1, and "0 1 2" is the
// single face.
const char kTriangle[] = "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1 | 0 1 2]";

// The expected text is a description in the notation of kTriangle. Two more forms occur: "[-]" is
// an object that has no mesh, and "null" is a load that failed altogether.
struct AseCase {
    const char* name;
    std::string text;
    const char* expected;
};

// In the shared texture vertex case, face 0 pairs positions 0, 1, 2 with texture vertices 0, 0, 1.
// Position 0 claims texture vertex 0 and position 2 claims 1, so position 1 gets a copy, vertex 2:
// face "0 2 1". Face 1 pairs positions 2, 1, 0 with 1, 0, 0; the owners are reused, but position 1
// gets a second copy, vertex 3, instead of sharing the first: "1 3 0".
const AseCase kCases[] = {
    {"an empty file gives one empty mesh", "", "[ |]"},
    {"lines ending in CR LF", lines(triangleObject("t")), kTriangle},
    {"lines ending in LF alone", lines(triangleObject("t"), "\n"), kTriangle},
    {"lines ending in CR alone", lines(triangleObject("t"), "\r"), kTriangle},
    {"objects A, B, C give C, B, A", lines(join({triangleObject("A"), triangleObject("B"), triangleObject("C")})),
     "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1 | 0 1 2][0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1 | 0 1 2]"
     "[0 0 0/0 0, 1 0 0/1 0, 0 1 0/0 1 | 0 1 2]"},
    {"a texture vertex serves only the position that first used it",
     lines({"*MESH_NUMVERTEX 3", "*MESH_NUMFACES 2", "*MESH_VERTEX 0 0 0 0", "*MESH_VERTEX 1 1 0 0",
            "*MESH_VERTEX 2 0 1 0", "*MESH_FACE 0: A: 0 B: 1 C: 2", "*MESH_FACE 1: A: 2 B: 1 C: 0",
            "*MESH_NUMTVERTEX 2", "*MESH_TVERT 0 0.5 0.5 0", "*MESH_TVERT 1 1 1 0", "*MESH_NUMTVFACES 2",
            "*MESH_TFACE 0 0 0 1", "*MESH_TFACE 1 1 0 0"}),
     "[0 0 0/0.5 0.5, 0 1 0/1 1, 1 0 0/0.5 0.5, 1 0 0/0.5 0.5 | 0 2 1, 1 3 0]"},
    {"faces outside their arrays are dropped with their texture faces",
     lines({"*MESH_NUMVERTEX 3", "*MESH_NUMFACES 3", "*MESH_VERTEX 0 0 0 0", "*MESH_VERTEX 1 1 0 0",
            "*MESH_VERTEX 2 0 1 0", "*MESH_FACE 0: A: 0 B: 1 C: 3", "*MESH_FACE 1: A: 0 B: 1 C: 2",
            "*MESH_FACE 2: A: 0 B: 1 C: 2", "*MESH_NUMTVERTEX 3", "*MESH_TVERT 0 0 0 0", "*MESH_TVERT 1 1 0 0",
            "*MESH_TVERT 2 0 1 0", "*MESH_NUMTVFACES 3", "*MESH_TFACE 0 0 1 2", "*MESH_TFACE 1 0 1 2",
            "*MESH_TFACE 2 0 -1 2"}),
     kTriangle},
    {"negative counts size empty arrays",
     lines({"*MESH_NUMVERTEX 3", "*MESH_NUMFACES 1", "*MESH_VERTEX 0 0 0 0", "*MESH_VERTEX 1 1 0 0",
            "*MESH_VERTEX 2 0 1 0", "*MESH_FACE 0: A: 0 B: 1 C: 2", "*MESH_NUMTVERTEX -3", "*MESH_NUMTVFACES 1",
            "*MESH_TFACE 0 0 1 2"}),
     "[ |]"},
    {"an object without faces is not closed by the next one",
     lines(join({{"*GEOMOBJECT {", "*NODE_NAME \"first\"", "*MESH_NUMVERTEX 1", "*MESH_VERTEX 0 9 9 9", "}"},
                 triangleObject("second")})),
     kTriangle},
    {"an object without texture faces is read without texture coordinates",
     lines({"*MESH_NUMVERTEX 3", "*MESH_NUMFACES 1", "*MESH_VERTEX 0 0 0 0", "*MESH_VERTEX 1 1 0 0",
            "*MESH_VERTEX 2 0 1 0", "*MESH_FACE 0: A: 0 B: 1 C: 2"}),
     "[0 0 0/0 0, 1 0 0/0 0, 0 1 0/0 0 | 0 1 2]"},
    {"an object with fewer texture faces than faces has no mesh",
     lines({"*MESH_NUMVERTEX 1", "*MESH_NUMFACES 2", "*MESH_NUMTVFACES 1"}), "[-]"},
    {"a vertex index equal to the count fails the load", lines({"*MESH_NUMVERTEX 5", "*MESH_VERTEX 5 0 0 0"}), "null"},
    {"a texture vertex with three numbers fails the load", lines({"*MESH_NUMTVERTEX 1", "*MESH_TVERT 0 1 1"}), "null"},
    {"a face before the face count fails the load", lines({"*MESH_FACE 0: A: 0 B: 1 C: 2"}), "null"},
    {"a position with two numbers fails the load", lines({"*TM_POS 1 2"}), "null"},
    {"a count that is no number sizes an empty array", lines({"*MESH_NUMVERTEX many", "*MESH_VERTEX 0 0 0 0"}), "null"},
    {"a count beyond the file's length is cut to it", lines({"*MESH_NUMVERTEX 2000000000", "*MESH_VERTEX 1000 0 0 0"}),
     "null"},
    {"unknown keywords and braces are ignored", lines({"*3DSMAX_ASCIIEXPORT 200", "{", "}", "*SCENE {", "*FOO bar"}),
     "[ |]"},
};

TEST(AseReader, Cases) {
    // The temporary model lives until the end of the statement, so the pointer from get() stays
    // valid while it is described. EXPECT lets the remaining cases run after a mismatch.
    for (const AseCase& c : kCases) EXPECT_EQ(c.expected, testsupport::describeModel(load(c.text).get())) << c.name;
}

TEST(AseReader, NamesAndTransforms) {
    std::vector<std::string> first = triangleObject("first");
    // TM_ROW3 and TM_POS differ on purpose: the expected translation 1 2 3 shows that the position
    // comes from TM_POS. The axis, angle and scale lines leave no trace in the expected values.
    first.insert(first.begin() + 2,
                 {"*NODE_TM {", "*TM_ROW0 0 1 0", "*TM_ROW1 -1 0 0", "*TM_ROW2 0 0 2", "*TM_ROW3 7 7 7",
                  "*TM_POS 1 2 3", "*TM_ROTAXIS 0 0 1", "*TM_ROTANGLE 1.5", "*TM_SCALE 2 2 2", "}"});
    // The tab inside the quotes is expected back as a space.
    std::vector<std::string> second = triangleObject("second name\twith tab");
    std::unique_ptr<Model> model = load(lines(join({first, second})));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(2u, model->children.size());
    // The object read last is child 0, so the second object comes before the first.
    const ModelLink& inheriting = *model->children[0];
    const ModelLink& rotated = *model->children[1];
    EXPECT_EQ("first", rotated.name);
    EXPECT_EQ("first", rotated.child->mesh->name);
    EXPECT_EQ("second name with tab", inheriting.name);
    const float translation[3] = {1, 2, 3};
    // Columns of the rotation are the columns of the matrix whose rows are TM_ROW0 to TM_ROW2.
    const float rotation[9] = {0, -1, 0, 1, 0, 0, 0, 0, 2};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(translation[i], rotated.translation[i]);
    // TM_ROW0 0 1 0 ends up in elements 0, 3 and 6, TM_ROW1 -1 0 0 in 1, 4 and 7, and TM_ROW2 in
    // 2, 5 and 8. Storing the rows one after another would put 1 in element 1, where -1 is
    // expected.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rotation[i], rotated.rotation[i]) << i;
    // The next object starts at the origin but inherits the rows.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0.0f, inheriting.translation[i]);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rotation[i], inheriting.rotation[i]) << i;
    // Vertices are not transformed.
    EXPECT_EQ(1.0f, rotated.child->mesh->vertices[1].position[0]);
}

// A single object without matrix rows shows the start value itself, not rows left behind by an
// earlier object.
TEST(AseReader, RotationStartsAsIdentity) {
    std::unique_ptr<Model> model = load(lines(triangleObject("plain")));
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(identity[i], model->children[0]->rotation[i]);
}

TEST(AseReader, MaterialsAndBitmaps) {
    // Material 1 has two map blocks, and both write to map 0. The later bump block replaces the
    // file name and the U offset, while the V tiling of 4 stays because that block does not set
    // one.
    std::vector<std::string> materials = {
        "*BITMAP \"before.jpg\"",  // before any *MATERIAL: material 0
        "*MATERIAL_LIST {",
        "\t*MATERIAL 1 {",
        "\t\t*MAP_DIFFUSE {",
        "\t\t\t*BITMAP \"C:\\maps\\first.jpg\"",
        "\t\t\t*UVW_U_OFFSET 0.5",
        "\t\t\t*UVW_V_TILING 4",
        "\t\t}",
        "\t\t*MAP_BUMP {",
        "\t\t\t*BITMAP \"second.jpg\"",
        "\t\t\t*UVW_U_OFFSET 0.25",
        "\t\t}",
        "\t}",
        "}",
    };
    std::unique_ptr<Model> model = load(lines(join({materials, triangleObject("one", 1), triangleObject("zero", 0),
                                                    triangleObject("undefined", 7), triangleObject("none")})));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(4u, model->children.size());
    // The return type is written out because a deduced one would copy the Material; this way the
    // references below point into the model. Index 3 is the object "one", 2 is "zero", 1 is
    // "undefined" and 0 is "none".
    auto materialOf = [&](size_t i) -> const Material& { return model->children[i]->child->mesh->material; };
    const TextureMap& one = materialOf(3).maps[0];
    EXPECT_EQ("second.jpg", one.fileName);
    EXPECT_EQ(0.25f, one.offset[0]);
    EXPECT_EQ(4.0f, one.tiling[1]);
    EXPECT_EQ(1.0f, one.tiling[0]);
    EXPECT_EQ("before.jpg", materialOf(2).maps[0].fileName);
    // A reference to material 7, which is not in the file, ends like no reference at all: an empty
    // file name and no failed load.
    EXPECT_EQ("", materialOf(1).maps[0].fileName);
    EXPECT_EQ("", materialOf(0).maps[0].fileName);
    // The diffuse map's bitmap, found beside the file by its last part, in the slot the model object
    // draws, with that block's placement; the bump map's is not.
    const TextureMap& drawn = materialOf(3).maps[Material::kDiffuseSlot];
    EXPECT_EQ("models/first.jpg", drawn.fileName);
    EXPECT_EQ(0.5f, drawn.offset[0]);
    EXPECT_EQ(4.0f, drawn.tiling[1]);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ("", materialOf(i).name);
        for (float c : materialOf(i).colour) EXPECT_EQ(1.0f, c);
        // Slot 0 was checked above, so the loop starts at 1. The diffuse slot of object "one" is
        // the single other slot that may hold a file name.
        for (int slot = 1; slot < Material::kMapCount; ++slot) {
            if (i != 3 || slot != Material::kDiffuseSlot) {
                EXPECT_EQ("", materialOf(i).maps[slot].fileName);
            }
        }
    }
}

// An object without faces stays open: the next object's lines overwrite its fields, and what they do
// not overwrite (here the material number) carries over.
TEST(AseReader, AnOpenObjectPassesOnWhatIsNotOverwritten) {
    // Built without a material number, so a material found on the second object can come only from
    // the first one's *MATERIAL_REF.
    std::vector<std::string> second = triangleObject("second");
    std::unique_ptr<Model> model = load(lines(join({{"*MATERIAL 1", "*BITMAP \"kept.jpg\"", "*GEOMOBJECT {",
                                                     "*NODE_NAME \"first\"", "*TM_POS 4 5 6", "*MATERIAL_REF 1", "}"},
                                                    second})));
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(1u, model->children.size());
    const ModelLink& link = *model->children[0];
    EXPECT_EQ("second", link.name);
    // The position of "first" stays because "second" has no TM_POS. In NamesAndTransforms the
    // first object has faces, and there the next one starts at the origin again.
    EXPECT_EQ(4.0f, link.translation[0]);
    EXPECT_EQ("kept.jpg", link.child->mesh->material.maps[0].fileName);
}

// A stored name: its backslashes separate folders, and it is not put below the model's folder.
TEST(AseReader, QuotedBitmapKeepsItsPath) {
    // The bitmap stands directly in the material, outside a diffuse map block, and is read from
    // map 0. The diffuse slot treats the same kind of path differently, keeping just its last part
    // below the model's folder.
    std::unique_ptr<Model> model =
        load(lines(join({{"*MATERIAL 0 {", "*BITMAP \"C:\\maps\\brick.jpg\"", "}"}, triangleObject("t", 0)})));
    EXPECT_EQ("C:/maps/brick.jpg", model->children[0]->child->mesh->material.maps[0].fileName);
}

TEST(AseReader, MergedVerticesCarryNormalsAndWhite) {
    std::unique_ptr<Model> model =
        load(lines({"*MESH_NUMVERTEX 3", "*MESH_NUMFACES 1", "*MESH_VERTEX 0 0 0 0", "*MESH_VERTEX 1 1 0 0",
                    "*MESH_VERTEX 2 0 1 0", "*MESH_VERTEXNORMAL 1 0 0 1", "*MESH_FACE 0: A: 0 B: 1 C: 2",
                    "*MESH_FACENORMAL 0 0 0 -1", "*MESH_NUMTVERTEX 4", "*MESH_TVERT 0 0 0 0", "*MESH_TVERT 1 1 0 0",
                    "*MESH_TVERT 2 0 1 0", "*MESH_NUMTVFACES 1", "*MESH_TFACE 0 0 1 2"}));
    const Mesh& mesh = *model->children[0]->child->mesh;
    // Merged vertices are counted by texture vertices: 4 are declared against 3 positions, so the
    // count is 4.
    ASSERT_EQ(4, mesh.vertexCount);  // the unused texture vertex is still counted
    // The normal given for position 1 has to follow it to the merged vertex that carries that
    // position.
    EXPECT_EQ(1.0f, mesh.vertices[1].normal[2]);
    EXPECT_EQ(-1.0f, mesh.faces[0].normal[2]);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(1.0f, mesh.vertices[i].position[3]);
        for (float c : mesh.vertices[i].colour) EXPECT_EQ(1.0f, c);
    }
    // Vertex 3 belongs to no face and was given no data, yet its colour is white too.
    for (float c : mesh.vertices[3].colour) EXPECT_EQ(1.0f, c);
    EXPECT_EQ(3, mesh.edgeCount);
}

}  // namespace
