// The glTF reader on documents the tests write: what it reads (counts, positions after the node tree,
// colours, texture names) and why it refuses.
#include "model/GltfReader.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "model/ModelMemoryLimit.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/GltfBuilder.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::floatBytes;
using testsupport::GltfBuilder;
using testsupport::i16Bytes;
using testsupport::u16Bytes;
using testsupport::u32Bytes;
using testsupport::u8Bytes;

// Runs a table of small glTF documents through the reader and compares each result as text. A
// case's build function assembles the document with GltfBuilder, written saves it in the form the
// case asks for, and readModelFile loads it. described then prints the model's links, transformed
// vertices, faces and colour as one string, which must equal the expected text exactly. A
// successful read must also leave the refusal text empty.
constexpr int kU8 = 5121, kI16 = 5122, kU16 = 5123, kU32 = 5125, kFloat = 5126;

// Where the buffer's bytes are kept: inside the JSON as a data URI, in a .bin file beside it, or
// in the binary chunk of a GLB.
enum class Form { DataUri, ExternalBin, Glb };

// Writes the document into a fresh folder as name.gltf (with name.bin beside it for ExternalBin) or
// name.glb, with extra files beside it; returns the model's path.
std::string written(const GltfBuilder& builder, Form form, const std::string& name = "model",
                    const std::vector<std::pair<std::string, std::string>>& beside = {}) {
    const std::string folder = testsupport::makeScratchDir("gltf");
    // EXPECT is used here because gtest's ASSERT macros return without a value, which a function
    // returning a string does not allow.
    for (const auto& file : beside) EXPECT_TRUE(testsupport::writeFile(folder + "/" + file.first, file.second));
    if (form == Form::Glb) {
        EXPECT_TRUE(testsupport::writeFile(folder + "/" + name + ".glb", builder.glb()));
        return folder + "/" + name + ".glb";
    }
    if (form == Form::ExternalBin) {
        EXPECT_TRUE(testsupport::writeFile(folder + "/" + name + ".bin", builder.binary()));
        // The URI is the bare file name, relative to the .gltf, so both files have to be in the
        // same folder.
        EXPECT_TRUE(testsupport::writeFile(folder + "/" + name + ".gltf", builder.json(name + ".bin")));
    } else {
        EXPECT_TRUE(testsupport::writeFile(folder + "/" + name + ".gltf", builder.gltfWithDataUri()));
    }
    return folder + "/" + name + ".gltf";
}

std::string number(float value) {
    char text[32];
    // Rounding noise of the node matrices (and -0) shown as 0.
    std::snprintf(text, sizeof text, "%g", std::fabs(value) < 1e-5f ? 0.0 : static_cast<double>(value));
    return text;
}

std::string numbers(const float* values, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + number(values[i]);
    return out;
}

// Each link in file order: "link/mesh: V vertices, T faces; positions (after the link's transform)
// with texture coordinates; faces; colour; diffuse map". Up to six vertices and four faces are shown.
std::string described(const Model* model) {
    // A failed read becomes plain text too, so the test reports a mismatch instead of
    // dereferencing null.
    if (!model) return "null";
    std::string out;
    for (auto link = model->children.rbegin(); link != model->children.rend(); ++link) {
        const Mesh& mesh = *(*link)->child->mesh;
        out += (*link)->name + "/" + mesh.name + ": " + std::to_string(mesh.vertexCount) + " vertices, " +
               std::to_string(mesh.faceCount) + " faces;";
        for (int v = 0; v < mesh.vertexCount && v < 6; ++v) {
            const float* p = mesh.vertices[v].position;
            const float* r = (*link)->rotation;
            const float* t = (*link)->translation;
            float world[3];
            // The rotation is column by column, as r[i], r[3 + i], r[6 + i] show, and the
            // translation is added last. The printed positions therefore show the effect of the
            // whole node tree.
            for (int i = 0; i < 3; ++i) world[i] = r[i] * p[0] + r[3 + i] * p[1] + r[6 + i] * p[2] + t[i];
            out += " (" + numbers(world, 3) + "/" + numbers(mesh.vertices[v].texCoord, 2) + ")";
        }
        out += ";";
        // The counts printed above are the full ones, so a mesh larger than the shown part still
        // differs when its size is wrong.
        for (int f = 0; f < mesh.faceCount && f < 4; ++f)
            out += " " + std::to_string(mesh.faces[f].index[0]) + "," + std::to_string(mesh.faces[f].index[1]) + "," +
                   std::to_string(mesh.faces[f].index[2]);
        out += "; colour " + numbers(mesh.material.colour, 4);
        const TextureMap& map = mesh.material.maps[Material::kDiffuseSlot];
        if (!map.fileName.empty()) out += "; map " + map.fileName;
        out += "\n";
    }
    return out;
}

const std::string kQuad = floatBytes({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
// v runs down the image here and comes back as 1 - v: the first corner's (0, 1) is expected as 0
// 0.
const std::string kQuadUv = floatBytes({0, 1, 1, 1, 1, 0, 0, 0});

// Puts the same six indices in one of three widths, so the three cases can share one expected
// text. Any type other than kU8 and kU16 gets 32-bit indices. The numbers that accessor returns go
// into the mesh JSON, so the accessors can be reordered without touching it.
GltfBuilder indexedQuad(int indexType) {
    GltfBuilder b;
    const int position = b.accessor(kQuad, 4, "VEC3", kFloat);
    const int uv = b.accessor(kQuadUv, 4, "VEC2", kFloat);
    const std::string indices = indexType == kU8    ? u8Bytes({0, 1, 2, 0, 2, 3})
                                : indexType == kU16 ? u16Bytes({0, 1, 2, 0, 2, 3})
                                                    : u32Bytes({0, 1, 2, 0, 2, 3});
    const int index = b.accessor(indices, 6, "SCALAR", indexType);
    b.mesh("[{\"attributes\":{\"POSITION\":" + std::to_string(position) + ",\"TEXCOORD_0\":" + std::to_string(uv) +
           "},\"indices\":" + std::to_string(index) + "}]");
    return b;
}

// Five vertices along a zigzag, drawn by one primitive of the mode, without indices.
GltfBuilder fiveVertices(int mode) {
    GltfBuilder b;
    const int position = b.accessor(floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 2, 0}), 5, "VEC3", kFloat);
    // Mode 4 makes separate triangles, so five vertices give one face and the last two are left
    // over. Mode 5 is a strip, 0,1,2 2,1,3 2,3,4, where the middle face swaps two corners to keep
    // its winding. Mode 6 is a fan around vertex 0, which is listed last in each face: 1,2,0 2,3,0
    // 3,4,0.
    b.mesh("[{\"attributes\":{\"POSITION\":" + std::to_string(position) + "},\"mode\":" + std::to_string(mode) + "}]");
    return b;
}

struct ReadCase {
    const char* label;
    // A function rather than a finished builder, so the document is put together when its test
    // runs and not while the table is initialised.
    std::function<GltfBuilder()> build;
    Form form;
    std::string expected;
};

// Has to be defined above the table, which copies it during initialisation. With no material in
// the document, the colour is expected to be white.
const std::string kQuadIndexed =
    "node 0/mesh 0: 4 vertices, 2 faces; (0 0 0/0 0) (1 0 0/1 0) (1 1 0/1 1) (0 1 0/0 1); 0,1,2 0,2,3; colour 1 1 1 "
    "1\n";

const ReadCase kReadCases[] = {
    {"IndexedBytes", [] { return indexedQuad(kU8); }, Form::DataUri, kQuadIndexed},
    {"IndexedShorts", [] { return indexedQuad(kU16); }, Form::ExternalBin, kQuadIndexed},
    {"IndexedInts", [] { return indexedQuad(kU32); }, Form::Glb, kQuadIndexed},
    {"WithoutIndices",
     [] {
         // Without indices, each three vertices in a row form a face. Without texture coordinates
         // the reader yields 0 1 for every vertex, which is (0, 0) after the v flip.
         GltfBuilder b;
         const int p =
             b.accessor(floatBytes({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1}), 6, "VEC3", kFloat);
         b.mesh("[{\"attributes\":{\"POSITION\":" + std::to_string(p) + "}}]");
         return b;
     },
     Form::DataUri,
     "node 0/mesh 0: 6 vertices, 2 faces; (0 0 0/0 1) (1 0 0/0 1) (1 1 0/0 1) (0 0 1/0 1) (1 0 1/0 1) (1 1 1/0 1); "
     "0,1,2 3,4,5; colour 1 1 1 1\n"},
    {"Strip", [] { return fiveVertices(5); }, Form::Glb,
     "node 0/mesh 0: 5 vertices, 3 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 0,1,2 2,1,3 "
     "2,3,4; colour 1 1 1 1\n"},
    {"Fan", [] { return fiveVertices(6); }, Form::Glb,
     "node 0/mesh 0: 5 vertices, 3 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 1,2,0 2,3,0 "
     "3,4,0; colour 1 1 1 1\n"},
    {"PointsAndLinesLeftOut",
     [] {
         GltfBuilder b = fiveVertices(4);
         // The second mesh has only points and lines (modes 0, 1 and 3) and must leave no link
         // behind, so the expected text names node 0 alone. The primitives reuse accessor 0 from
         // fiveVertices.
         b.mesh(
             "[{\"attributes\":{\"POSITION\":0},\"mode\":0},{\"attributes\":{\"POSITION\":0},\"mode\":1},"
             "{\"attributes\":{\"POSITION\":0},\"mode\":3}]");
         return b;
     },
     Form::Glb,
     "node 0/mesh 0: 5 vertices, 1 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 0,1,2; colour 1 "
     "1 1 1\n"},
    {"NestedToTheLimit",
     [] {
         // 255 levels with the document's own object; brackets inside a string are not counted.
         GltfBuilder b = fiveVertices(4);
         // The six opening brackets in the string would bring a naive count to 261, above the
         // limit of 256, so this case fails if the depth check ignores quoting.
         b.member("extras", std::string(254, '[') + "\"[[[{{{\"" + std::string(254, ']'));
         return b;
     },
     Form::Glb,
     "node 0/mesh 0: 5 vertices, 1 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 0,1,2; "
     "colour 1 1 1 1\n"},
    {"InterleavedByStride",
     [] {
         GltfBuilder b;
         // x y z u v a vertex, 20 bytes apart; both accessors read one view.
         const int v = b.view(floatBytes({0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0, 0, 1}), 20);
         b.accessorJson("{\"bufferView\":" + std::to_string(v) +
                        ",\"componentType\":5126,\"count\":3,\"type\":\"VEC3\"}");
         // The offset of 12 skips the three position floats. The second vertex starts at byte 20
         // and its texture coordinates at byte 32, which gives (2, 0, 0) with (1, 0), shown as 1 1
         // after the flip.
         b.accessorJson("{\"bufferView\":" + std::to_string(v) +
                        ",\"byteOffset\":12,\"componentType\":5126,\"count\":3,\"type\":\"VEC2\"}");
         b.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1}}]");
         return b;
     },
     Form::DataUri, "node 0/mesh 0: 3 vertices, 1 faces; (0 0 0/0 1) (2 0 0/1 1) (0 2 0/0 0); 0,1,2; colour 1 1 1 1\n"},
    {"Quantized",
     [] {
         GltfBuilder b;
         // Each element takes 6 bytes at a stride of 8, so one padding value follows the first
         // two; the last needs none, which makes 11 values. Normalized, 32767 reads as 1 and
         // -32767 as -1.
         b.accessor(i16Bytes({0, 0, 0, 0, 32767, 0, 0, 0, 0, -32767, 0}), 3, "VEC3", kI16, 8, ",\"normalized\":true");
         b.accessor(u16Bytes({0, 0, 65535, 0, 0, 65535}), 3, "VEC2", kU16, 0, ",\"normalized\":true");
         // Not normalized, so the integers 4 and 5 are taken as coordinates unchanged.
         b.accessor(i16Bytes({0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 0, 0}), 3, "VEC3", kI16, 8);
         b.member("extensionsUsed", "[\"KHR_mesh_quantization\"]");
         // A required extension makes the reader refuse the file unless it implements it, so this
         // line also checks that quantization is accepted.
         b.member("extensionsRequired", "[\"KHR_mesh_quantization\"]");
         // Two primitives in one mesh become two meshes, told apart by a second number in the
         // name: mesh 0 0 and mesh 0 1.
         b.mesh("[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1}},{\"attributes\":{\"POSITION\":2}}]");
         return b;
     },
     Form::Glb,
     "node 0/mesh 0 0: 3 vertices, 1 faces; (0 0 0/0 1) (1 0 0/1 1) (0 -1 0/0 0); 0,1,2; colour 1 1 1 1\n"
     "node 0/mesh 0 1: 3 vertices, 1 faces; (0 0 0/0 1) (4 0 0/0 1) (0 5 0/0 1); 0,1,2; colour 1 1 1 1\n"},
    {"Sparse",
     [] {
         GltfBuilder b;
         const int base = b.view(kQuad);
         // Elements 1 and 3 are replaced by (5, 0, 0) and (0, 5, 0); elements 0 and 2 keep their
         // base values. Both accessors below share these two views.
         const int indices = b.view(u8Bytes({1, 3}));
         const int values = b.view(floatBytes({5, 0, 0, 0, 5, 0}));
         b.accessorJson("{\"bufferView\":" + std::to_string(base) +
                        ",\"componentType\":5126,\"count\":4,\"type\":\"VEC3\",\"sparse\":{\"count\":2,"
                        "\"indices\":{\"bufferView\":" +
                        std::to_string(indices) +
                        ",\"componentType\":5121},"
                        "\"values\":{\"bufferView\":" +
                        std::to_string(values) + "}}}");
         // Without a view: zeros, then the sparse values.
         b.accessorJson(
             "{\"componentType\":5126,\"count\":4,\"type\":\"VEC3\",\"sparse\":{\"count\":2,"
             "\"indices\":{\"bufferView\":" +
             std::to_string(indices) +
             ",\"componentType\":5121,"
             "\"byteOffset\":0},\"values\":{\"bufferView\":" +
             std::to_string(values) + "}}}");
         // A fan uses all four vertices, so both replaced elements appear in faces. The next mesh
         // has the default mode, where the fourth vertex is left over and only one face results.
         b.mesh("[{\"attributes\":{\"POSITION\":0},\"mode\":6}]");
         b.mesh("[{\"attributes\":{\"POSITION\":1}}]");
         return b;
     },
     Form::ExternalBin,
     "node 0/mesh 0: 4 vertices, 2 faces; (0 0 0/0 1) (5 0 0/0 1) (1 1 0/0 1) (0 5 0/0 1); 1,2,0 2,3,0; colour 1 1 1 "
     "1\n"
     "node 1/mesh 1: 4 vertices, 1 faces; (0 0 0/0 1) (5 0 0/0 1) (0 0 0/0 1) (0 5 0/0 1); 0,1,2; colour 1 1 1 1\n"},
    {"NodeTree",
     [] {
         GltfBuilder b = fiveVertices(4);
         // Parent moved by (10, 0, 0); its child turned a quarter about z and doubled; a grandchild with a
         // matrix that moves it up by 1; the mesh is drawn twice, by the child and by the grandchild.
         b.member("nodes",
                  "[{\"name\":\"parent\",\"translation\":[10,0,0],\"children\":[1]},"
                  "{\"name\":\"child\",\"mesh\":0,\"rotation\":[0,0,0.70710678,0.70710678],\"scale\":[2,2,2],"
                  "\"children\":[2]},{\"mesh\":0,\"matrix\":[1,0,0,0,0,1,0,0,0,0,1,0,0,1,0,1]}]");
         // Scene 0 starts at the child and would lose the parent's move by 10. The positions come
         // out right only if the chosen scene 1 is read.
         b.member("scenes", "[{\"nodes\":[1]},{\"nodes\":[0]}]");
         b.member("scene", "1");
         return b;
     },
     Form::DataUri,
     "child/mesh 0: 5 vertices, 1 faces; (10 0 0/0 1) (10 2 0/0 1) (8 0 0/0 1) (8 2 0/0 1) (6 0 0/0 1); 0,1,2; colour "
     "1 1 1 1\n"
     "node 2/mesh 0: 5 vertices, 1 faces; (8 0 0/0 1) (8 2 0/0 1) (6 0 0/0 1) (6 2 0/0 1) (4 0 0/0 1); 0,1,2; colour 1 "
     "1 1 1\n"},
    {"WithoutScenesEveryRoot",
     [] {
         GltfBuilder b = fiveVertices(4);
         b.member("scenes", "[]");
         b.member("scene", "-1");
         // Nodes 0 and 1 are nobody's child and count as roots. Node 2 is reached through node 1
         // and must be drawn once, not again as a root.
         b.member("nodes", "[{\"mesh\":0,\"translation\":[0,0,1]},{\"mesh\":0,\"children\":[2]},{\"mesh\":0}]");
         return b;
     },
     Form::Glb,
     "node 0/mesh 0: 5 vertices, 1 faces; (0 0 1/0 1) (1 0 1/0 1) (0 1 1/0 1) (1 1 1/0 1) (0 2 1/0 1); 0,1,2; colour 1 "
     "1 1 1\n"
     "node 1/mesh 0: 5 vertices, 1 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 0,1,2; colour 1 "
     "1 1 1\n"
     "node 2/mesh 0: 5 vertices, 1 faces; (0 0 0/0 1) (1 0 0/0 1) (0 1 0/0 1) (1 1 0/0 1) (0 2 0/0 1); 0,1,2; colour 1 "
     "1 1 1\n"},
};

class GltfRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GltfRead, CountsPositionsAndFaces) {
    const ReadCase& c = GetParam();
    std::string refusal;
    // readModelFile returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Model> model(readModelFile(written(c.build(), c.form), ReaderNameRule::ExtensionAnyCase, &refusal));
    EXPECT_EQ(c.expected, described(model.get()));
    // Both checks are non-fatal, so a failed read shows "null" together with the reason.
    EXPECT_EQ("", refusal);
}

// The label becomes part of the test's name, so gtest requires it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GltfRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

}  // namespace
