// What a model's author set, as the readers load it: OBJ materials (Kd, Ka, Ks, Ns, d, Tr), vertex
// colours and normals of a model the user names; 3DS colour, shininess and transparency chunks; ASE
// material colours, the diffuse map's bitmap and objects without texture faces. Exact values.
#include "model/AseReader.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "model/ThreeDsReader.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ThreeDsBuilder.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Chunk;

// The member order is the order of the brace lists in the tables below, so it cannot change
// without them.
struct Rgba {
    float r, g, b, a;
};

// Reads four floats from actual, so the array must hold an alpha value as well. The comparison
// allows a few units in the last place because some expected values are themselves computed, such
// as 51 / 255. A wrong channel does not hide the others, since EXPECT carries on.
void expectColour(const Rgba& expected, const float* actual, const std::string& what) {
    EXPECT_FLOAT_EQ(expected.r, actual[0]) << what;
    EXPECT_FLOAT_EQ(expected.g, actual[1]) << what;
    EXPECT_FLOAT_EQ(expected.b, actual[2]) << what;
    EXPECT_FLOAT_EQ(expected.a, actual[3]) << what;
}

// The tables fill this by position: colour, ambient, specular, shininess, opacity, authored.
// Shininess is on the 0 to 128 scale and opacity runs from 0 to 1, where 1 is solid.
struct ExpectedMaterial {
    Rgba colour;
    Rgba ambient;
    Rgba specular;
    float shininess;
    float opacity;
    // Tells "the file set something" apart from "the values happen to be the defaults". A file
    // with Ns 900 and d 1.5 must have it set, although its opacity ends at the default of 1.
    bool authored;
};

// What a material holds when the file sets no value that is read: white, with black ambient and
// specular, no shininess and full opacity.
const ExpectedMaterial kUnset = {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, false};

void expectMaterial(const ExpectedMaterial& expected, const Material& material, const std::string& what) {
    expectColour(expected.colour, material.colour, what + ": colour");
    expectColour(expected.ambient, material.ambient, what + ": ambient");
    expectColour(expected.specular, material.specular, what + ": specular");
    EXPECT_FLOAT_EQ(expected.shininess, material.shininess) << what;
    EXPECT_FLOAT_EQ(expected.opacity, material.opacity) << what;
    EXPECT_EQ(expected.authored, material.authored) << what;
}

// Inserting at the front reverses the children, so C, B, A becomes A, B, C. Links without a child
// or a mesh are skipped, which means the size checked by the callers counts meshes and not links.
// The pointers refer to meshes reached through the model, so it has to outlive the result.
std::vector<const Mesh*> meshesInFileOrder(const Model& model) {
    std::vector<const Mesh*> meshes;
    for (const ModelLink* link : model.children)
        if (link->child && link->child->mesh) meshes.insert(meshes.begin(), link->child->mesh);
    return meshes;
}

// --- OBJ materials ---

struct MtlCase {
    // Passed along as the message of a failed check, which is how a failing row is found.
    const char* name;
    const char* statements;  // after "newmtl m"
    ExpectedMaterial expected;
};

const MtlCase kMtlCases[] = {
    {"no colours: as the design draws it", "map_Kd none.png\n", kUnset},
    {"Kd Ka Ks Ns d",
     "Kd 1 0 0\nKa 0.1 0.2 0.3\nKs 0.5 0.5 0.25\nNs 32\nd 0.5\n",
     {{1, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 1}, {0.5f, 0.5f, 0.25f, 1}, 32, 0.5f, true}},
    {"a single number is a grey",
     "Ka 0.25\nKs 0.75\n",
     {{1, 1, 1, 1}, {0.25f, 0.25f, 0.25f, 1}, {0.75f, 0.75f, 0.75f, 1}, 0, 1, true}},
    {"Tr alone: opacity 1 - Tr", "Tr 0.25\n", {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0.75f, true}},
    {"d wins over a Tr after it", "d 0.5\nTr 0.9\n", {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0.5f, true}},
    {"d wins over a Tr before it", "Tr 0.9\nd 0.5\n", {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0.5f, true}},
    {"d -halo reads its factor", "d -halo 0.4\n", {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0.4f, true}},
    {"Ns beyond GL's range is cut to 128, d to 0 .. 1",
     "Ns 900\nd 1.5\n",
     {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 128, 1, true}},
    {"spectral and xyz colours are not read", "Ka spectral ident.rfl\nKs xyz 1 1 1\n", kUnset},
};

// Works with real files, because the material library is a separate file that the OBJ text refers
// to by name.
TEST(AuthoredAttributes, ObjMaterialKeywords) {
    const std::string folder = testsupport::makeScratchDir("authored-mtl");
    ASSERT_FALSE(folder.empty());
    int index = 0;
    for (const MtlCase& c : kMtlCases) {
        // A number per case keeps the files of one case from overwriting those of another in the
        // shared folder.
        const std::string stem = folder + "/case" + std::to_string(index++);
        ASSERT_TRUE(testsupport::writeFile(stem + ".mtl", std::string("newmtl m\n") + c.statements));
        // Cuts the folder off, so ".../case3" becomes "case3.mtl". The mtllib line then has no
        // path, and the library has to be found beside the .obj.
        const std::string library = stem.substr(stem.rfind('/') + 1) + ".mtl";
        ASSERT_TRUE(testsupport::writeFile(stem + ".obj",
                                           "mtllib " + library + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n"));
        std::unique_ptr<Model> model(readModelFile(stem + ".obj", ReaderNameRule::ExtensionAnyCase));
        ASSERT_NE(nullptr, model) << c.name;
        std::vector<const Mesh*> meshes = meshesInFileOrder(*model);
        // Stops the test here if the count is wrong, because the next line reads meshes[0].
        ASSERT_EQ(1u, meshes.size()) << c.name;
        expectMaterial(c.expected, meshes[0]->material, c.name);
    }
}

// --- OBJ vertex colours and normals ---

std::unique_ptr<Model> loadObjText(const std::string& text, bool asAuthored) {
    DataBuffer buffer("model.obj", text.data(), static_cast<int32_t>(text.size()));
    // The two entry points read the same text differently: loadObjAsAuthored keeps vertex colours
    // and normals, while loadObj leaves both flags false and the colours white.
    return std::unique_ptr<Model>(asAuthored ? loadObjAsAuthored(buffer) : loadObj(buffer));
}

struct VertexColourCase {
    const char* name;
    const char* firstVertex;  // the rest of the first "v" line
    Rgba expected;
    // Expected value of the mesh's fileColours flag. It is separate from the colour because white
    // can also be the default.
    bool fileColours;
};

// The count of numbers decides the meaning. "0 0 0 1 0.5 0" is a position followed by red 1, green
// 0.5, blue 0, with alpha filled in as 1; a seventh number replaces that alpha. A fourth number
// alone is w, and five numbers fit neither form, so the vertex stays white. In the row with 1.5 -1
// 0.5, the channels are cut to 1, 0 and 0.5.
const VertexColourCase kVertexColourCases[] = {
    {"three numbers: a position", "0 0 0", {1, 1, 1, 1}, false},
    {"four numbers: a position and w", "0 0 0 1", {1, 1, 1, 1}, false},
    {"six numbers: a position and RGB", "0 0 0 1 0.5 0", {1, 0.5f, 0, 1}, true},
    {"seven numbers: a position and RGBA", "0 0 0 0 0 1 0.25", {0, 0, 1, 0.25f}, true},
    {"values are cut to 0 .. 1", "0 0 0 1.5 -1 0.5", {1, 0, 0.5f, 1}, true},
    {"odd white space", "0\t0  0 \t0.5 0.5 0.5 ", {0.5f, 0.5f, 0.5f, 1}, true},
    {"five numbers are no colour", "0 0 0 1 1", {1, 1, 1, 1}, false},
};

TEST(AuthoredAttributes, ObjVertexColoursOfEachArity) {
    for (const VertexColourCase& c : kVertexColourCases) {
        // The second form indents the first line by two spaces; both have to give the same result.
        for (const char* form : {"v %s\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "  v %s\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"}) {
            char text[256];
            // Text beyond 255 characters would be cut off without an error, so a much longer row
            // needs a larger array.
            std::snprintf(text, sizeof text, form, c.firstVertex);
            std::unique_ptr<Model> model = loadObjText(text, true);
            ASSERT_NE(nullptr, model) << c.name;
            // at() throws when there is no mesh, where operator[] would be undefined behaviour.
            const Mesh& mesh = *meshesInFileOrder(*model).at(0);
            EXPECT_EQ(c.fileColours, mesh.fileColours) << c.name << " | " << text;
            expectColour(c.expected, mesh.vertices[0].colour, std::string(c.name) + " | " + text);
            expectColour({1, 1, 1, 1}, mesh.vertices[1].colour, std::string(c.name) + ": an uncoloured vertex");
            // The extra numbers must not shift the position; x is 0 in each row.
            EXPECT_EQ(0.0f, mesh.vertices[0].position[0]) << c.name;
            // The scene's reading passes colours over, as before.
            std::unique_ptr<Model> designed = loadObjText(text, false);
            const Mesh& plain = *meshesInFileOrder(*designed).at(0);
            EXPECT_FALSE(plain.fileColours) << c.name;
            expectColour({1, 1, 1, 1}, plain.vertices[0].colour, std::string(c.name) + ": as designed");
        }
    }
}

// The vertex count is the one after copies were made for corners that need another normal, and
// normals has one entry per vertex of that count. fileNormals is expected to be true only when
// each corner of the mesh names a normal that exists.
struct NormalCase {
    const char* name;
    const char* text;
    int vertices;
    bool fileNormals;
    std::vector<std::vector<float>> normals;  // of the vertices, in order
};

// In the hard edge case, face 1 gives positions 1, 2 and 3 the first normal. Position 4 is new in
// face 2 and takes the second normal directly, while positions 1 and 3 already hold the first one
// and get a copy each. That makes 4 + 2 = 6 vertices, and face 3 reuses those copies. In the
// nearly equal case, 0.0017453 is the sine of a tenth of a degree, so the first normal is kept and
// no copy is made.
const NormalCase kNormalCases[] = {
    {"p//n corners share the vertex of one normal",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\nf 1//1 2//1 4//1 3//1\n",
     4,
     true,
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
    {"p/t/n corners",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0.6 0.8\nf 1/1/1 2/2/1 3/3/1\n",
     3,
     true,
     {{0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}}},
    {"a hard edge: one copy per other normal, shared by the corners alike",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nvn 0 0 1\nvn 1 0 0\nf 1//1 2//1 3//1\nf 1//2 3//2 4//2\nf 3//2 4//2 1//2\n",
     6,
     true,
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
    {"normals a tenth of a degree apart are one",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn 0 0.0017453 0.9999985\nf 1//1 2//1 3//1\nf 3//2 2//2 1//2\n",
     3,
     true,
     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
    {"relative normal numbers and general forms",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\n  vn\t1e0 0 0\nf 1//-1 2//1 3//1\n",
     3,
     true,
     {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
    {"a corner without a normal: no file normals",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2 3//1\n",
     3,
     false,
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}}},
    {"a normal number that names nothing: no normal",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//9 3//1\n",
     3,
     false,
     {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}}},
    {"normals without faces that name them",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1 2 3\n",
     3,
     false,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
};

TEST(AuthoredAttributes, ObjNormals) {
    for (const NormalCase& c : kNormalCases) {
        std::unique_ptr<Model> model = loadObjText(c.text, true);
        ASSERT_NE(nullptr, model) << c.name;
        std::vector<const Mesh*> meshes = meshesInFileOrder(*model);
        ASSERT_EQ(1u, meshes.size()) << c.name;
        const Mesh& mesh = *meshes[0];
        EXPECT_EQ(c.fileNormals, mesh.fileNormals) << c.name;
        // Has to hold before the loop, which uses the expected count to index the mesh's vertices.
        ASSERT_EQ(c.vertices, mesh.vertexCount) << c.name;
        for (int v = 0; v < c.vertices; ++v)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_FLOAT_EQ(c.normals[static_cast<size_t>(v)][static_cast<size_t>(axis)],
                                mesh.vertices[v].normal[axis])
                    << c.name << ", vertex " << v;
        // Every face still names its own position.
        std::unique_ptr<Model> designed = loadObjText(c.text, false);
        // The plain reading serves as the reference for positions. Copies give the two meshes
        // different vertex numbers, so the comparison goes through the faces and compares what
        // each corner points at. It is exact, because a copied vertex keeps the very same
        // position.
        const Mesh& plain = *meshesInFileOrder(*designed).at(0);
        EXPECT_FALSE(plain.fileNormals) << c.name;
        ASSERT_EQ(plain.faceCount, mesh.faceCount) << c.name;
        for (int f = 0; f < mesh.faceCount; ++f)
            for (int k = 0; k < 3; ++k)
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_EQ(plain.vertices[plain.faces[f].index[k]].position[axis],
                              mesh.vertices[mesh.faces[f].index[k]].position[axis])
                        << c.name;
    }
}

// Where the "vn" lines are many, they are read beside the reading pass: the same values, the plain
// lines and the others alike, and the face after them sees them all.
TEST(AuthoredAttributes, ManyObjNormalsReadBesideTheReadingPass) {
    constexpr int kNormals = 100000;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // Gives 0.000 to 0.999 in steps of a thousandth, which "%.3f" writes without losing a digit,
    // so the expected value can be worked out again from the number of the line.
    auto normalOf = [](int i) { return static_cast<float>(i % 1000) / 1000.0f; };
    for (int i = 0; i < kNormals; ++i) {
        char line[64];
        // One line in 97 uses a leading space, a tab and short numbers, the others the plain form.
        // A line that was skipped or stored out of place would shift the numbers after it, and the
        // high numbers checked below would show that.
        std::snprintf(line, sizeof line, i % 97 == 0 ? " vn\t%.3f 1 0\n" : "vn %.3f 1.0000 0.0\n", normalOf(i));
        text += line;
    }
    // The second face refers to the last normal by -1, which is number 100000 only if the whole
    // run of normals is known by then.
    text += "f 1//1 2//50000 3//100000\nf 2//-1 3//-1 1//-1\n";
    std::unique_ptr<Model> model = loadObjText(text, true);
    ASSERT_NE(nullptr, model);
    const Mesh& mesh = *meshesInFileOrder(*model).at(0);
    EXPECT_TRUE(mesh.fileNormals);
    // OBJ counts normals from 1 and normalOf from 0, hence the - 1 below. The values of x are 0,
    // 0.999 and 0.999; the first comes from a line in the odd form and the other two from plain
    // lines.
    const int normalNumbers[] = {1, 50000, 100000};
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& vertex = mesh.vertices[mesh.faces[0].index[k]];
        EXPECT_FLOAT_EQ(normalOf(normalNumbers[k] - 1), vertex.normal[0]) << k;
        // A y of exactly 1 beside an x of 0.999 shows that normals are kept as written and not
        // scaled to unit length.
        EXPECT_EQ(1.0f, vertex.normal[1]) << k;
    }
    // The second face's normal (the last, x = 0.999) is the first face's at positions 2 and 3; at
    // position 1 it differs from the first (x = 0) by far more than half a degree: one copy.
    EXPECT_EQ(4, mesh.vertexCount);
}

// --- 3DS ---

Chunk floatColour(uint16_t id, float r, float g, float b) { return Chunk(id).f32(r).f32(g).f32(b); }
// The brace list makes a string of exactly three bytes, zeros included; a string built from a C
// string would end at the first zero, as in 0, 255, 0.
Chunk byteColour(uint16_t id, int r, int g, int b) {
    return Chunk(id).raw(std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)});
}
// The two helpers write the same kind of quantity in different chunks, as a whole number here and
// as a float in the next one.
Chunk intPercent(int value) { return Chunk(0x0030).u16(value); }
Chunk floatPercent(float value) { return Chunk(0x0031).f32(value); }

// A material block named "m" with the given chunks, and a mesh of one triangle in the z = x plane
// (a Z-up model stands on x and y) that uses it.
std::string threeDsWith(std::initializer_list<Chunk> materialChunks) {
    // The name "m" appears twice, here and in the face list's material block, and the two must
    // match for the mesh to receive this material.
    Chunk material(0xAFFF);
    material.add(Chunk(0xA000).text("m"));
    // The chunks keep the order given, which the cases rely on, for example to put a
    // gamma-corrected colour before the plain one.
    for (const Chunk& chunk : materialChunks) material.add(chunk);
    Chunk vertices(0x4110);
    // A count of 3, then the points (0 0 0), (1 0 1) and (0 1 0). The test checks the second
    // point's z and the third point's y, which a swap of axes would change.
    vertices.u16(3).f32(0).f32(0).f32(0).f32(1).f32(0).f32(1).f32(0).f32(1).f32(0);
    Chunk faces(0x4120);
    // One face with corners 0, 1, 2 and a fourth value of 0. The nested block then assigns the
    // material to one face, number 0.
    faces.u16(1).u16(0).u16(1).u16(2).u16(0).add(Chunk(0x4130).text("m").u16(1).u16(0));
    return testsupport::threeDsFile(
        Chunk(0x3D3D).add(material).add(testsupport::objectBlock("tri", Chunk(0x4100).add(vertices).add(faces))));
}

struct ThreeDsCase {
    const char* name;
    // A std::string because the file's bytes contain zeros; the length has to travel with them.
    std::string bytes;
    ExpectedMaterial expected;
};

const float kByte = 1.0f / 255.0f;

// Covers each kind of chunk alone and then the combinations where one value changes another:
// strength scales the specular colour, and a texture map's amount fades the diffuse colour to
// white.
TEST(AuthoredAttributes, ThreeDsMaterialChunks) {
    // Shininess of 50 percent becomes 0.5 * 128 = 64, a strength of 40 percent scales specular 1
    // to 0.4, and transparency 25 leaves opacity 0.75. The float 0.5 is taken as a fraction, so
    // opacity is 0.5 and not 0.995. A map at 50 percent mixes the colour half with white: 0.5
    // becomes 0.75, 0 becomes 0.5 and 1 stays 1. At 100 percent white is left. A colour chunk that
    // ends early changes nothing, so an earlier whole colour stands.
    const ThreeDsCase cases[] = {
        {"no colour chunks", threeDsWith({}), kUnset},
        {"float colours",
         threeDsWith({Chunk(0xA020).add(floatColour(0x0010, 1, 0, 0.5f)),
                      Chunk(0xA010).add(floatColour(0x0010, 0.1f, 0.2f, 0.3f)),
                      Chunk(0xA030).add(floatColour(0x0010, 0.9f, 0.9f, 0.9f))}),
         {{1, 0, 0.5f, 1}, {0.1f, 0.2f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}, 0, 1, true}},
        {"byte colours",
         threeDsWith({Chunk(0xA020).add(byteColour(0x0011, 255, 0, 51))}),
         {{1, 0, 51 * kByte, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"a gamma-corrected byte colour alone",
         threeDsWith({Chunk(0xA020).add(byteColour(0x0012, 0, 255, 0))}),
         {{0, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"a gamma-corrected float colour alone",
         threeDsWith({Chunk(0xA020).add(floatColour(0x0013, 0, 0, 1))}),
         {{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"the plain colour wins over the gamma-corrected one beside it",
         threeDsWith({Chunk(0xA020).add(byteColour(0x0012, 0, 0, 255)).add(byteColour(0x0011, 255, 0, 0))}),
         {{1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"shininess and strength in integer percent, transparency in float percent",
         threeDsWith({Chunk(0xA030).add(floatColour(0x0010, 1, 1, 1)), Chunk(0xA040).add(intPercent(50)),
                      Chunk(0xA041).add(intPercent(40)), Chunk(0xA050).add(floatPercent(25))}),
         {{1, 1, 1, 1}, {0, 0, 0, 1}, {0.4f, 0.4f, 0.4f, 1}, 64, 0.75f, true}},
        {"a float percentage written as a fraction",
         threeDsWith({Chunk(0xA050).add(floatPercent(0.5f))}),
         {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0.5f, true}},
        {"a texture map at its full amount shows as it is",
         threeDsWith({Chunk(0xA020).add(floatColour(0x0010, 0.5f, 0.5f, 0.5f)),
                      Chunk(0xA200).add(intPercent(100)).add(Chunk(0xA300).text("skin.png"))}),
         {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"a texture map at half its amount",
         threeDsWith({Chunk(0xA020).add(floatColour(0x0010, 0.5f, 0, 1)),
                      Chunk(0xA200).add(intPercent(50)).add(Chunk(0xA300).text("s.png"))}),
         {{0.75f, 0.5f, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
        {"a cut colour chunk reads nothing", threeDsWith({Chunk(0xA020).add(Chunk(0x0010).f32(1).f32(0))}), kUnset},
        {"a cut colour chunk after a whole one keeps that one",
         threeDsWith({Chunk(0xA020).add(floatColour(0x0010, 0, 1, 0)), Chunk(0xA020).add(Chunk(0x0011).u16(0))}),
         {{0, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 1, true}},
    };
    for (const ThreeDsCase& c : cases) {
        DataBuffer buffer("m.3ds", c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        std::unique_ptr<Model> model(load3ds(buffer));
        ASSERT_NE(nullptr, model) << c.name;
        std::vector<const Mesh*> meshes = meshesInFileOrder(*model);
        ASSERT_EQ(1u, meshes.size()) << c.name;
        expectMaterial(c.expected, meshes[0]->material, c.name);
        // The Z-up triangle as stored.
        EXPECT_EQ(1.0f, meshes[0]->vertices[1].position[2]) << c.name;
        EXPECT_EQ(1.0f, meshes[0]->vertices[2].position[1]) << c.name;
        // The file holds no normals, so the flag has to stay false.
        EXPECT_FALSE(meshes[0]->fileNormals) << c.name;
    }
}

// --- ASE ---

std::unique_ptr<Model> loadAseText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    // The folder in this name is the "models/" that the map cases expect in front of their
    // bitmaps.
    DataBuffer buffer("models/box.ase", text.data(), static_cast<int32_t>(text.size()));
    return std::unique_ptr<Model>(loadAse(buffer));
}

// One triangle of material 0, without texture faces unless given, with its corners' normals.
std::vector<std::string> aseTriangle(const std::vector<std::string>& textureLines = {}) {
    // Vertex 1 gets a normal unlike the other two, (0 0.6 0.8), so a normal given to the wrong
    // corner is noticed.
    std::vector<std::string> lines = {"*GEOMOBJECT {",
                                      "\t*NODE_NAME \"tri\"",
                                      "\t*MESH {",
                                      "\t\t*MESH_NUMVERTEX 3",
                                      "\t\t*MESH_NUMFACES 1",
                                      "\t\t*MESH_VERTEX 0 0 0 0",
                                      "\t\t*MESH_VERTEX 1 1 0 0",
                                      "\t\t*MESH_VERTEX 2 0 1 0",
                                      "\t\t*MESH_FACE 0: A: 0 B: 1 C: 2"};
    // The texture lines go inside the mesh block, after the face and before the normals.
    lines.insert(lines.end(), textureLines.begin(), textureLines.end());
    for (const char* line : {"\t\t*MESH_NORMALS {", "\t\t\t*MESH_FACENORMAL 0 0 0 1",
                             "\t\t\t*MESH_VERTEXNORMAL 0 0 0 1", "\t\t\t*MESH_VERTEXNORMAL 1 0 0.6 0.8",
                             "\t\t\t*MESH_VERTEXNORMAL 2 0 0 1", "\t\t}", "\t}", "\t*MATERIAL_REF 0", "}"})
        lines.push_back(line);
    return lines;
}

// Wraps the lines as material 0, the number aseTriangle refers to.
std::vector<std::string> aseMaterial(const std::vector<std::string>& inside) {
    std::vector<std::string> lines = {"*MATERIAL_LIST {", "\t*MATERIAL_COUNT 1", "\t*MATERIAL 0 {"};
    lines.insert(lines.end(), inside.begin(), inside.end());
    lines.push_back("\t}");
    lines.push_back("}");
    return lines;
}

// Takes a by value, so the caller's vector stays as it was while the copy is extended and
// returned.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shine is a fraction of 128, so 0.25 gives 32, and transparency 0.4 gives an opacity of 1 - 0.4 =
// 0.6. The wire size has no effect on the expected material.
TEST(AuthoredAttributes, AseMaterialColours) {
    std::unique_ptr<Model> model = loadAseText(joined(
        aseMaterial({"\t\t*MATERIAL_AMBIENT 0.1000\t0.2000\t0.3000", "\t\t*MATERIAL_DIFFUSE 1.0000\t0.5000\t0.0000",
                     "\t\t*MATERIAL_SPECULAR 0.9000\t0.9000\t0.9000", "\t\t*MATERIAL_SHINE 0.2500",
                     "\t\t*MATERIAL_TRANSPARENCY 0.4000", "\t\t*MATERIAL_WIRESIZE 1.0000"}),
        aseTriangle()));
    ASSERT_NE(nullptr, model);
    const Mesh& mesh = *meshesInFileOrder(*model).at(0);
    expectMaterial({{1, 0.5f, 0, 1}, {0.1f, 0.2f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}, 32, 0.6f, true}, mesh.material,
                   "ASE colours");
    // Read without texture coordinates; the corners' own normals.
    ASSERT_EQ(1, mesh.faceCount);
    EXPECT_TRUE(mesh.fileNormals);
    // Goes through the face's index instead of assuming that corner B is vertex 1, so the check
    // does not depend on how the reader numbers vertices.
    EXPECT_FLOAT_EQ(0.8f, mesh.vertices[mesh.faces[0].index[1]].normal[2]);
    EXPECT_EQ(0.0f, mesh.vertices[mesh.faces[0].index[1]].texCoord[0]);
    EXPECT_EQ(1.0f, mesh.vertices[mesh.faces[0].index[1]].position[0]);
}

struct AseMapCase {
    const char* name;
    std::vector<std::string> material;
    const char* drawnMap;  // slot 4
    // The colour after the map's amount has been applied, not the one written in the file.
    Rgba colour;
};

TEST(AuthoredAttributes, AseDiffuseMapInTheSlotTheModelDraws) {
    // A relative path is kept whole below the model's folder, while an absolute one loses all but
    // its last part. The amount fades the colour to white as in the 3DS cases: at 0.5, the
    // channels 0, 0.5 and 1 become 0.5, 0.75 and 1. A bump map leaves the diffuse slot empty, and
    // then the colour stays as written.
    const AseMapCase cases[] = {
        {"a relative bitmap, at its full amount",
         {"\t\t*MATERIAL_DIFFUSE 0.5 0.5 0.5", "\t\t*MAP_DIFFUSE {", "\t\t\t*MAP_AMOUNT 1.0000",
          "\t\t\t*BITMAP \"maps\\brick.png\"", "\t\t\t*UVW_U_TILING 2.0000", "\t\t}"},
         "models/maps/brick.png",
         {1, 1, 1, 1}},
        {"an absolute bitmap is looked for beside the file, at half its amount",
         {"\t\t*MATERIAL_DIFFUSE 0 0.5 1", "\t\t*MAP_DIFFUSE {", "\t\t\t*MAP_AMOUNT 0.5000",
          "\t\t\t*BITMAP \"C:\\3dsmax\\maps\\brick.png\"", "\t\t}"},
         "models/brick.png",
         {0.5f, 0.75f, 1, 1}},
        {"a bump map's bitmap is not drawn",
         {"\t\t*MATERIAL_DIFFUSE 0 0.5 1", "\t\t*MAP_BUMP {", "\t\t\t*BITMAP \"bump.png\"", "\t\t}",
          "\t\t*BITMAP \"after.png\""},
         "",
         {0, 0.5f, 1, 1}},
    };
    for (const AseMapCase& c : cases) {
        std::unique_ptr<Model> model = loadAseText(
            joined(aseMaterial(c.material),
                   aseTriangle({"\t\t*MESH_NUMTVERTEX 3", "\t\t*MESH_TVERT 0 0 0 0", "\t\t*MESH_TVERT 1 1 0 0",
                                "\t\t*MESH_TVERT 2 0 1 0", "\t\t*MESH_NUMTVFACES 1", "\t\t*MESH_TFACE 0 0 1 2"})));
        ASSERT_NE(nullptr, model) << c.name;
        const Mesh& mesh = *meshesInFileOrder(*model).at(0);
        EXPECT_EQ(c.drawnMap, mesh.material.maps[Material::kDiffuseSlot].fileName) << c.name;
        expectColour(c.colour, mesh.material.colour, c.name);
        // The general bitmap slot is filled in each case, even by the bump map, so an empty
        // diffuse slot does not mean that the bitmap lines were missed.
        EXPECT_FALSE(mesh.material.maps[Material::kBitmapSlot].fileName.empty()) << c.name;
        EXPECT_EQ(1.0f, mesh.vertices[mesh.faces[0].index[1]].texCoord[0]) << c.name;
    }
}

}  // namespace
