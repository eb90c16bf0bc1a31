/*
 * Feeds 3DS files built in memory to the reader and checks the model that comes back. Each file is
 * put together as nested chunks, turned into bytes and wrapped in a DataBuffer. The result is
 * compared as a describeModel text, by link names or field by field. The damaged files are the
 * exception: for them it is enough that reading ends.
 */
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ThreeDsReader.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ModelDescription.h"
#include "tests/unit/model/ThreeDsBuilder.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Chunk;
using testsupport::faceList;
using testsupport::materialBlock;
using testsupport::objectBlock;
using testsupport::threeDsFile;
using testsupport::vertexList;

// Buffer and bytes may be gone by the time a test looks at the model, so the model has to own what
// it keeps. The name matters for materials, as its directory goes in front of map file names; the
// default has none.
std::unique_ptr<Model> load(const std::string& bytes, const char* name = "room.3ds") {
    DataBuffer buffer(name, bytes.data(), static_cast<int32_t>(bytes.size()));
    return std::unique_ptr<Model>(load3ds(buffer));
}

// The material group is a sub-chunk of the face list and must go in before the list is added to
// the mesh, because add() copies. It names one face, number 0.
Chunk triangleMesh(const std::string& material = "") {
    Chunk faces = faceList({{0, 1, 2}});
    if (!material.empty()) faces.add(Chunk(0x4130).text(material).u16(1).u16(0));
    return Chunk(0x4100).add(vertexList(3)).add(faces);
}

std::vector<std::string> linkNames(const Model& model) {
    std::vector<std::string> names;
    for (const ModelLink* link : model.children) names.push_back(link->name);
    return names;
}

const char kTriangle[] = "[0 0 0/0 0, 1 2 3/0 0, 2 4 6/0 0 | 0 1 2]";

// An empty expected text means that the description is not compared, not that the model is empty;
// "null" stands for a load that returned no model. The links are compared whenever there is a
// model.
struct StructureCase {
    const char* name;
    std::string bytes;
    const char* expected;
    std::vector<std::string> links;
};

// Some expected values come from sizes. The "huge" file has 49 bytes, room for four points of 12
// bytes, so its count of 65 535 comes down to four vertices, the last three zero. The 48 bytes of
// local axes are twelve floats of about 3, so any use of them would show in the vertices or the
// link. In the face case only indices 0 to 2 exist, which drops the faces with 3 and with -1,
// stored as 65 535.
const StructureCase kStructureCases[] = {
    {"not a main chunk", "XX\x06\0\0\0", "null", {}},
    {"empty file", "", "null", {}},
    {"a main chunk header alone", Chunk(0x4D4D).bytes(), "null", {}},
    {"a main chunk without an editor chunk", Chunk(0x4D4D).add(Chunk(0x0002).u32(3)).bytes(), "null", {}},
    {"a version chunk before the editor chunk",
     Chunk(0x4D4D).add(Chunk(0x0002).u32(3)).add(Chunk(0x3D3D).add(objectBlock("tri", triangleMesh()))).bytes(), kTriangle,
     {"tri"}},
    {"only materials", threeDsFile(Chunk(0x3D3D).add(materialBlock("a", "a.jpg"))), "", {}},
    {"objects A, B, C give C, B, A",
     threeDsFile(Chunk(0x3D3D)
                     .add(objectBlock("A", triangleMesh()))
                     .add(objectBlock("B", triangleMesh()))
                     .add(objectBlock("C", triangleMesh()))),
     "", {"C", "B", "A"}},
    {"lights and cameras add no link",
     threeDsFile(Chunk(0x3D3D)
                     .add(objectBlock("lamp", Chunk(0x4600).f32(1).f32(2).f32(3)))
                     .add(objectBlock("eye", Chunk(0x4700).f32(0)))
                     .add(objectBlock("tri", triangleMesh()))),
     kTriangle, {"tri"}},
    {"local axes change no vertex",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("tri", Chunk(0x4100)
                                                     .add(vertexList(3))
                                                     .add(Chunk(0x4160).raw(std::string(48, '\x40')))
                                                     .add(faceList({{0, 1, 2}}))))),
     kTriangle, {"tri"}},
    {"texture coordinates before the vertex list are lost",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("tri", Chunk(0x4100)
                                                     .add(Chunk(0x4140).u16(2).f32(0.5f).f32(0.5f).f32(1).f32(1))
                                                     .add(vertexList(3))
                                                     .add(faceList({{0, 1, 2}}))))),
     kTriangle, {"tri"}},
    {"texture coordinates alone make the vertex array",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("uv", Chunk(0x4100).add(Chunk(0x4140).u16(2).f32(0.5f).f32(0.25f).f32(1).f32(1))))),
     "[0 0 0/0.5 0.25, 0 0 0/1 1 |]", {"uv"}},
    {"more texture coordinates than vertices fill the vertices there are",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("uv", Chunk(0x4100).add(vertexList(1)).add(
                                                    Chunk(0x4140).u16(3).f32(0.5f).f32(0.25f).f32(1).f32(1).f32(2).f32(2))))),
     "[0 0 0/0.5 0.25 |]", {"uv"}},
    {"a vertex list cut short by the end of the file",
     [] {
         // The last 8 bytes are y and z of the third point (2, 4, 6). Its x is still read and the
         // rest stays zero, which gives "2 0 0".
         std::string bytes = threeDsFile(Chunk(0x3D3D).add(objectBlock("cut", Chunk(0x4100).add(vertexList(3)))));
         return bytes.substr(0, bytes.size() - 8);
     }(),
     "[0 0 0/0 0, 1 2 3/0 0, 2 0 0/0 0 |]", {"cut"}},
    {"faces outside the vertex array are dropped (0xFFFF is 65 535)",
     threeDsFile(Chunk(0x3D3D).add(
         objectBlock("tri", Chunk(0x4100).add(vertexList(3)).add(faceList({{0, 1, 3}, {0, 1, 2}, {-1, 0, 1}, {2, 1, 0}}))))),
     "[0 0 0/0 0, 1 2 3/0 0, 2 4 6/0 0 | 0 1 2, 2 1 0]", {"tri"}},
    {"a count of 65 535 larger than the file can describe is cut",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("huge", Chunk(0x4100).add(Chunk(0x4110).u16(0xFFFF).f32(1).f32(2).f32(3))))),
     "[1 2 3/0 0, 0 0 0/0 0, 0 0 0/0 0, 0 0 0/0 0 |]", {"huge"}},
};

TEST(ThreeDsReader, Structure) {
    for (const StructureCase& c : kStructureCases) {
        std::unique_ptr<Model> model = load(c.bytes);
        if (std::string(c.expected) != "") {
            EXPECT_EQ(c.expected, testsupport::describeModel(model.get())) << c.name;
        }
        // A load without a model has no links to walk, and the comparison above has already
        // covered it.
        if (!model) continue;
        EXPECT_EQ(c.links, linkNames(*model)) << c.name;
        for (const ModelLink* link : model->children) {
            // Each link must carry the identity and no translation, also in the case whose mesh
            // holds local axes.
            const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (int i = 0; i < 9; ++i) EXPECT_EQ(identity[i], link->rotation[i]) << c.name;
            for (float t : link->translation) EXPECT_EQ(0.0f, t) << c.name;
            ASSERT_NE(nullptr, link->child->mesh);
            EXPECT_EQ(link->name, link->child->mesh->name);
        }
    }
}

// Counts and indices are unsigned 16-bit: a mesh past 32 767 vertices keeps every face, and indices
// with the top bit set name the vertices they count to.
TEST(ThreeDsReader, ReadsCountsAndIndicesAsUnsigned16Bit) {
    // Both counts are above 32 767 and below 65 536. Read as signed 16-bit they would turn
    // negative: 40 000 into -25 536 and 60 000 into -5 536.
    constexpr int kVertices = 40000;
    constexpr int kFaces = 60000;
    // Used both to write the file and to check it. The stride keeps the three corners of a face
    // apart and wraps them round the vertex array: face 30 000 gets 30 000, 3 331 and 16 662.
    auto corner = [](int face, int k) { return (face + k * 13331) % kVertices; };
    Chunk faces(0x4120);
    faces.u16(kFaces);
    for (int f = 0; f < kFaces; ++f) faces.u16(corner(f, 0)).u16(corner(f, 1)).u16(corner(f, 2)).u16(0);
    std::unique_ptr<Model> model =
        load(threeDsFile(Chunk(0x3D3D).add(objectBlock("big", Chunk(0x4100).add(vertexList(kVertices)).add(faces)))));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(1u, model->children.size());
    const Mesh& mesh = *model->children[0]->child->mesh;
    ASSERT_EQ(kVertices, mesh.vertexCount);
    ASSERT_EQ(kFaces, mesh.faceCount);
    int highIndices = 0;
    for (int f = 0; f < kFaces; ++f) {
        for (int k = 0; k < 3; ++k) {
            const int index = mesh.faces[f].index[k];
            ASSERT_EQ(corner(f, k), index) << "face " << f;
            // vertexList puts vertex i at (i, 2i, 3i): the index resolved to the vertex it names.
            ASSERT_EQ(static_cast<float>(index), mesh.vertices[index].position[0]);
            highIndices += index > 32767;
        }
    }
    // Guards the test's own data. In the first 40 000 faces each of the three corner series meets
    // every vertex once, 7 232 of them high. The last 20 000 faces add 0, 563 and 7 232 more,
    // which makes 29 491 in all.
    EXPECT_GT(highIndices, 25000);  // of 180 000 corners, those on vertices 32 768 to 39 999
    EXPECT_EQ(39999.0f, mesh.boundsMax[0]);
}

// Lengths that point back into the header, past the end or nowhere must end every walk.
TEST(ThreeDsReader, DamagedLengthsEndTheWalks) {
    // A forced length changes only the header, so the real payload still follows it. The
    // reflection map writes its sub-chunk header by hand, with length -100. The cut file keeps the
    // main header and 3 of the 6 bytes of the editor's. In the last case a mesh chunk of 50 bytes
    // claims 1000.
    const std::pair<const char*, std::string> cases[] = {
        {"material sub-chunk of length 0",
         threeDsFile(Chunk(0x3D3D).add(Chunk(0xAFFF).add(Chunk(0xA000).text("m").forceLength(0))))},
        {"material block of length 2", threeDsFile(Chunk(0x3D3D).add(Chunk(0xAFFF).forceLength(2)))},
        {"object of length 0", threeDsFile(Chunk(0x3D3D).add(objectBlock("o", triangleMesh()).forceLength(0)))},
        {"object of negative length", threeDsFile(Chunk(0x3D3D).add(objectBlock("o", triangleMesh()).forceLength(-6)))},
        {"mesh sub-chunk of length 1",
         threeDsFile(Chunk(0x3D3D).add(objectBlock("o", Chunk(0x4100).add(vertexList(3).forceLength(1)))))},
        {"face sub-chunk of length 3",
         threeDsFile(Chunk(0x3D3D).add(
             objectBlock("o", Chunk(0x4100).add(faceList({{0, 0, 0}}).add(Chunk(0x4150).forceLength(3))))))},
        {"map sub-chunk of length 5",
         threeDsFile(Chunk(0x3D3D).add(Chunk(0xAFFF).add(Chunk(0xA200).add(Chunk(0xA354).forceLength(5)))))},
        {"reflection map pointing backwards",
         threeDsFile(Chunk(0x3D3D).add(Chunk(0xAFFF).add(Chunk(0xA220).u16(0xA300).u32(-100))))},
        {"editor sub-chunk of huge length", threeDsFile(Chunk(0x3D3D).add(Chunk(0x1234).forceLength(0x7FFFFFFF)))},
        {"header cut off", threeDsFile(Chunk(0x3D3D)).substr(0, 9)},
        {"mesh walk past the object",
         threeDsFile(Chunk(0x3D3D).add(objectBlock("o", Chunk(0x4100).add(vertexList(3)).forceLength(1000))))},
    };
    for (const auto& [name, bytes] : cases) {
        std::unique_ptr<Model> model = load(bytes);
        // No result is demanded: a null model and a partial one both pass. A walk that did not end
        // would hang the test here.
        SUCCEED() << name;
    }
}

// The slot is the index into the material's maps, and an empty slotFile means that the slot must
// hold no file. An empty materialName stands for the default material.
struct MaterialCase {
    const char* name;
    std::string bytes;
    const char* fileName;  // name given to the buffer
    std::string materialName;
    int slot;
    std::string slotFile;
};

// Materials are matched by name whatever their place in the file, so one that follows the mesh
// still reaches it. With several groups the first in the face list decides, here "b", although "a"
// is named twice. In the reflection cases the file name is looked for in the second sub-chunk,
// after the 0x0030 one; any other chunk there leaves slot 2 empty.
const MaterialCase kMaterialCases[] = {
    {"a material after the meshes reaches them",
     threeDsFile(Chunk(0x3D3D).add(objectBlock("o", triangleMesh("brick"))).add(materialBlock("brick", "brick.jpg"))),
     "room.3ds", "brick", 4, "brick.jpg"},
    {"the later of two same-named materials wins",
     threeDsFile(Chunk(0x3D3D)
                     .add(materialBlock("brick", "first.jpg"))
                     .add(materialBlock("brick", "second.jpg"))
                     .add(objectBlock("o", triangleMesh("brick")))),
     "room.3ds", "brick", 4, "second.jpg"},
    {"the first of three material groups names the mesh's material",
     threeDsFile(Chunk(0x3D3D)
                     .add(materialBlock("a", "a.jpg"))
                     .add(materialBlock("b", "b.jpg"))
                     .add(objectBlock("o", Chunk(0x4100)
                                          .add(vertexList(3))
                                          .add(faceList({{0, 1, 2}})
                                                   .add(Chunk(0x4130).text("b").u16(0))
                                                   .add(Chunk(0x4130).text("a").u16(0))
                                                   .add(Chunk(0x4130).text("a").u16(0)))))),
     "room.3ds", "b", 4, "b.jpg"},
    {"no material group keeps the default material",
     threeDsFile(Chunk(0x3D3D).add(materialBlock("a", "a.jpg")).add(objectBlock("o", triangleMesh()))), "room.3ds", "", 4,
     ""},
    {"an undefined material keeps the default material",
     threeDsFile(Chunk(0x3D3D).add(materialBlock("a", "a.jpg")).add(objectBlock("o", triangleMesh("nope")))), "room.3ds", "",
     4, ""},
    {"the model's directory goes in front of map file names",
     threeDsFile(Chunk(0x3D3D).add(materialBlock("m", "brick.jpg")).add(objectBlock("o", triangleMesh("m")))),
     "models/room.3ds", "m", 4, "models/brick.jpg"},
    {"reflection map: the second sub-chunk names the file",
     threeDsFile(Chunk(0x3D3D)
                     .add(Chunk(0xAFFF)
                              .add(Chunk(0xA000).text("r"))
                              .add(Chunk(0xA220).add(Chunk(0x0030).u16(100)).add(Chunk(0xA300).text("sky.jpg"))))
                     .add(objectBlock("o", triangleMesh("r")))),
     "room.3ds", "r", 2, "sky.jpg"},
    {"reflection map: another second sub-chunk leaves it empty",
     threeDsFile(Chunk(0x3D3D)
                     .add(Chunk(0xAFFF)
                              .add(Chunk(0xA000).text("r"))
                              .add(Chunk(0xA220).add(Chunk(0x0030).u16(100)).add(Chunk(0xA351).u16(0))))
                     .add(objectBlock("o", triangleMesh("r")))),
     "room.3ds", "r", 2, ""},
};

TEST(ThreeDsReader, Materials) {
    for (const MaterialCase& c : kMaterialCases) {
        DataBuffer buffer(c.fileName, c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        std::unique_ptr<Model> model(load3ds(buffer));
        ASSERT_NE(nullptr, model) << c.name;
        ASSERT_EQ(1u, model->children.size()) << c.name;
        const Material& material = model->children[0]->child->mesh->material;
        EXPECT_EQ(c.materialName, material.name) << c.name;
        EXPECT_EQ(c.slotFile, material.maps[c.slot].fileName) << c.name;
        // None of the files sets a colour, so it stays at 1 both for materials found by name and
        // for the default one.
        for (float component : material.colour) EXPECT_EQ(1.0f, component) << c.name;
        EXPECT_EQ("", material.maps[0].fileName) << c.name;
        EXPECT_EQ("", material.maps[7].fileName) << c.name;
    }
}

TEST(ThreeDsReader, MapSlotsTilingAndOffset) {
    // The lambda returns a copy: its deduced return type drops the reference that add() gives,
    // which would otherwise point to a temporary already gone.
    auto map = [](uint16_t id, const std::string& file) { return Chunk(id).add(Chunk(0xA300).text(file)); };
    Chunk block(0xAFFF);
    // The maps are written in another order than their slots: 0xA200 goes to slot 4, 0xA204 to 1,
    // 0xA210 to 6, 0xA230 to 3 and 0xA33A to 5. Tiling and offset use four different values, so
    // that two swapped fields would show.
    block.add(Chunk(0xA000).text("all"))
        .add(map(0xA200, "diffuse.jpg")
                 .add(Chunk(0xA354).f32(2))
                 .add(Chunk(0xA356).f32(3))
                 .add(Chunk(0xA358).f32(0.5f))
                 .add(Chunk(0xA35A).f32(0.25f)))
        .add(map(0xA204, "specular.jpg"))
        .add(map(0xA210, "opacity.jpg"))
        .add(map(0xA230, "bump.jpg"))
        .add(map(0xA33A, "second.jpg"));
    std::unique_ptr<Model> model = load(threeDsFile(Chunk(0x3D3D).add(block).add(objectBlock("o", triangleMesh("all")))));
    const Material& material = model->children[0]->child->mesh->material;
    const std::pair<int, const char*> slots[] = {
        {0, ""},           {1, "specular.jpg"}, {2, ""}, {3, "bump.jpg"}, {4, "diffuse.jpg"},
        {5, "second.jpg"}, {6, "opacity.jpg"},  {7, ""}};
    for (const auto& [slot, file] : slots) EXPECT_EQ(file, material.maps[slot].fileName) << slot;
    EXPECT_EQ(2.0f, material.maps[4].tiling[0]);
    EXPECT_EQ(3.0f, material.maps[4].tiling[1]);
    EXPECT_EQ(0.5f, material.maps[4].offset[0]);
    EXPECT_EQ(0.25f, material.maps[4].offset[1]);
    // The specular map has no tiling or offset chunks and shows the defaults, 1 and 0; the values
    // of the diffuse map must not spill over to it.
    EXPECT_EQ(1.0f, material.maps[1].tiling[0]);
    EXPECT_EQ(0.0f, material.maps[1].offset[1]);
}

// Normals and tangent frames start at zero, colours white; the first corners get their tangents.
TEST(ThreeDsReader, VertexFieldsStartInitialised) {
    // Vertices 0 to 2 have texture coordinates equal to their x and y, so the tangent is (1,0,0),
    // the binormal (0,1,0) and the face normal (0,0,1). Vertex 3 belongs to no face and gets no
    // coordinates, as there are three pairs for four vertices.
    Chunk mesh(0x4100);
    mesh.add(Chunk(0x4110).u16(4).f32(0).f32(0).f32(0).f32(1).f32(0).f32(0).f32(0).f32(1).f32(0).f32(5).f32(5).f32(5))
        .add(Chunk(0x4140).u16(3).f32(0).f32(0).f32(1).f32(0).f32(0).f32(1))
        .add(faceList({{0, 1, 2}}));
    std::unique_ptr<Model> model = load(threeDsFile(Chunk(0x3D3D).add(objectBlock("o", mesh))));
    const Mesh& m = *model->children[0]->child->mesh;
    ASSERT_EQ(4, m.vertexCount);
    EXPECT_FLOAT_EQ(1.0f, m.faces[0].normal[2]);
    EXPECT_FLOAT_EQ(1.0f, m.vertices[0].tangent[0]);
    EXPECT_FLOAT_EQ(1.0f, m.vertices[0].binormal[1]);
    for (int32_t i = 0; i < m.vertexCount; ++i) {
        const MeshVertex& v = m.vertices[i];
        EXPECT_EQ(1.0f, v.position[3]);
        // The vertex normals stay zero even for the corners of the face; after loading, only the
        // face has its normal.
        for (float n : v.normal) EXPECT_EQ(0.0f, n);
        for (float c : v.colour) EXPECT_EQ(1.0f, c);
        // Vertex 0, the first corner of the face, is the one that received a tangent. Vertices 1
        // and 2 are corners too, yet theirs must still be zero.
        if (i == 0) continue;
        for (float t : v.tangent) EXPECT_EQ(0.0f, t);
    }
    EXPECT_EQ(0.0f, m.vertices[3].texCoord[0]);
}

}  // namespace
