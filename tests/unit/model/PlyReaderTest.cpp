// The PLY reader on files made here: every encoding with every position, count and index type,
// colours as bytes and floats, the texture-coordinate and index-list names, passed-over elements
// and properties, strips, the texture comment; and the refusals with their exact reasons.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelMemoryLimit.h"
#include "model/PlyReader.h"
#include "tests/support/MeshFiles.h"
#include "tests/unit/model/ModelDescription.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::PlyElementRows;
using testsupport::plyFile;
using testsupport::PlyProperty;
using Rows = std::vector<std::vector<std::vector<double>>>;

// Loads from memory under a made-up file name. The refusal is copied out because the buffer that
// holds it ends with this function. The directory in the default name matters to the texture
// comment test, which expects it in front of the map's name.
std::unique_ptr<Model> load(const std::string& bytes, std::string* refusal = nullptr,
                            const char* name = "scans/part.ply") {
    DataBuffer buffer(name, bytes.data(), static_cast<int32_t>(bytes.size()));
    std::unique_ptr<Model> model(loadPly(buffer));
    if (refusal) *refusal = buffer.refusal;
    return model;
}

// Gives the mesh when the root has exactly one child link that leads to a model, and null
// otherwise. A null model is accepted, so a refused load reaches the caller's ASSERT_NE instead of
// crashing. The pointer is borrowed and lasts only as long as the model.
const Mesh* onlyMesh(const Model* model) {
    if (!model || model->children.size() != 1 || !model->children.front()->child) return nullptr;
    return model->children.front()->child->mesh;
}

// A square of four corners, one quad face, fanned into (0 1 2) and (0 2 3).
const double kSquare[4][3] = {{0, 0, 0}, {3, 0, 0}, {3, 2, 1}, {0, 2, 1}};

// Builds the vertex element for kSquare. A property is written as type, name and count type, where
// an empty count type means a scalar. Extra values come in by property, one inner vector per entry
// of more, each with at least four numbers, one for each corner.
PlyElementRows xyzVertices(const std::string& type, std::vector<PlyProperty> more = {},
                           std::vector<std::vector<double>> moreValues = {}) {
    PlyElementRows vertices{"vertex", {{type, "x", ""}, {type, "y", ""}, {type, "z", ""}}, {}};
    for (const PlyProperty& property : more) vertices.properties.push_back(property);
    for (int i = 0; i < 4; ++i) {
        // Each cell is itself a vector, so that a list property can hold several numbers; a scalar
        // is a cell with one.
        std::vector<std::vector<double>> row = {{kSquare[i][0]}, {kSquare[i][1]}, {kSquare[i][2]}};
        // Turns the values from one vector per property into one row per vertex: row i takes the
        // number i of each.
        for (const std::vector<double>& values : moreValues) row.push_back({values[i]});
        vertices.rows.push_back(row);
    }
    return vertices;
}

// One face whose single property is the list 0 1 2 3. The parameters change only how that list is
// declared, so the expected triangles stay 0 1 2 and 0 2 3.
PlyElementRows quadFace(const std::string& countType = "uchar", const std::string& indexType = "int",
                        const std::string& name = "vertex_indices") {
    return PlyElementRows{"face", {{indexType, name, countType}}, {{{0, 1, 2, 3}}}};
}

// One combination of encoding and types for the parameterised test. The label becomes part of the
// test's name, so it may hold only letters, digits and underscores and must be unique.
struct EncodingCase {
    std::string label;
    std::string encoding;
    std::string positionType;
    std::string countType;
    std::string indexType;
    bool byteColours;  // uchar red green blue alpha; else float red green blue (alpha 1)
};

// GoogleTest finds this operator and prints the label for a failing parameter instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EncodingCase& c) { return out << c.label; }

// Pairs each of the 3 encodings with each of the 16 position types, 48 cases, and rotates the
// other types along instead of trying every combination.
std::vector<EncodingCase> encodingCases() {
    const char* encodings[] = {"ascii", "binary_little_endian", "binary_big_endian"};
    const char* positions[] = {"char", "uchar", "short", "ushort", "int",   "uint",   "float",   "double",
                               "int8", "uint8", "int16", "uint16", "int32", "uint32", "float32", "float64"};
    const char* counts[] = {"uchar", "char", "ushort", "short", "uint", "int", "uint8", "int16"};
    const char* indices[] = {"int", "uint", "short", "ushort", "char", "uchar", "int32", "uint16"};
    std::vector<EncodingCase> cases;
    int n = 0;
    for (const char* encoding : encodings)
        for (const char* position : positions) {
            // n alone picks the remaining types. For n = 5, "ascii_uint", the count type is
            // counts[5], "int", the index type is indices[2], "short", and the colours are floats
            // because n is odd. With 16 positions and lists of 8, a position type meets the same
            // count and index types in all three encodings.
            EncodingCase c{std::string(encoding) + "_" + position,
                           encoding,
                           position,
                           counts[n % 8],
                           indices[(n / 2) % 8],
                           n % 2 == 0};
            ++n;
            cases.push_back(c);
        }
    return cases;
}

class PlyEncodings : public ::testing::TestWithParam<EncodingCase> {};

// Writes the square with normals, colours and texture coordinates in the types of the case and
// expects the same mesh from all of them. The positions are whole numbers from 0 to 3, which even
// the 8-bit types hold exactly.
TEST_P(PlyEncodings, ReadsPositionsNormalsColoursAndTexCoords) {
    const EncodingCase& c = GetParam();
    const std::string colour = c.byteColours ? "uchar" : "float";
    // Byte colours are stored from 0 to 255 and read back from 0 to 1: 0.2 is written as 51, and
    // 51 / 255 is 0.2 again.
    const double scale = c.byteColours ? 255.0 : 1.0;
    std::vector<PlyProperty> more = {{"float", "nx", ""}, {"float", "ny", ""},   {"float", "nz", ""},
                                     {colour, "red", ""}, {colour, "green", ""}, {colour, "blue", ""},
                                     {"float", "u", ""},  {"float", "v", ""}};
    // One line per entry of more, in the same order, with a number for each of the four corners.
    // The two lists must stay in step, or values land under the wrong property.
    std::vector<std::vector<double>> values = {{0, 0, 0, 0},
                                               {0, 0, 0, 0},
                                               {1, 1, 1, 1},
                                               {1 * scale, 0, 0.2 * scale, 1 * scale},
                                               {0, 1 * scale, 0.2 * scale, 1 * scale},
                                               {0, 0, 0.2 * scale, 1 * scale},
                                               {0, 1, 1, 0},
                                               {0, 0, 1, 1}};
    // Only the byte variant has an alpha property; 255, 255, 51 and 0 must come back as 1, 1, 0.2
    // and 0.
    if (c.byteColours) {
        more.push_back({"uchar", "alpha", ""});
        values.push_back({255, 255, 51, 0});
    }
    const std::string bytes =
        plyFile(c.encoding, {xyzVertices(c.positionType, more, values), quadFace(c.countType, c.indexType)});
    std::string refusal;
    std::unique_ptr<Model> model = load(bytes, &refusal);
    const Mesh* mesh = onlyMesh(model.get());
    ASSERT_NE(mesh, nullptr) << refusal;
    EXPECT_EQ(testsupport::describeModel(model.get()), "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 1, 0 2 1/0 1 | 0 1 2, 0 2 3]");
    EXPECT_TRUE(mesh->fileNormals);
    EXPECT_TRUE(mesh->fileColours);
    EXPECT_TRUE(mesh->material.authored);
    // Red, green and blue expected at each corner, so the columns written above appear here as
    // rows: red, green, dark grey, white.
    const float red[4][3] = {{1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1}};
    const float alpha[4] = {1, 1, 0.2f, 0};
    for (int v = 0; v < 4; ++v) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(mesh->vertices[v].colour[k], red[v][k], 1e-6) << v;
        // Without an alpha property the colour must be opaque, so the float variant expects 1 at
        // all four corners.
        EXPECT_NEAR(mesh->vertices[v].colour[3], c.byteColours ? alpha[v] : 1.0f, 1e-6) << v;
        // The vertex normal is the file's own (0, 0, 1), kept although the square is tilted; only
        // the face normals below follow the geometry.
        EXPECT_EQ(mesh->vertices[v].normal[2], 1.0f);
        EXPECT_EQ(mesh->vertices[v].position[3], 1.0f);
    }
    // Flat normals from the winding: the square's plane is y = 2z.
    EXPECT_NEAR(mesh->faces[0].normal[1], -0.4472136f, 1e-6);
    // For triangle 0 1 2 the cross product of (3, 0, 0) and (3, 2, 1) is (0, -3, 6). Divided by
    // its length, about 6.708, it gives (0, -0.447, 0.894).
    EXPECT_NEAR(mesh->faces[0].normal[2], 0.8944272f, 1e-6);
    // The four sides and the diagonal from 0 to 2, which both triangles share and which counts
    // once.
    EXPECT_EQ(mesh->edgeCount, 5);
}

INSTANTIATE_TEST_SUITE_P(EveryTypeInEveryEncoding, PlyEncodings, ::testing::ValuesIn(encodingCases()),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.label; });

// A file layout and the description it must load as; unlike EncodingCase, the finished bytes are
// stored in the table.
struct LayoutCase {
    const char* label;
    std::string bytes;
    const char* expected;  // describeModel of the result
};

// Gives the square the texture coordinates (0, 0), (1, 0), (1, 1) and (0, 1) under the property
// names passed in, so that each accepted pair of names must yield the same mesh.
std::string withTexCoords(const char* u, const char* v) {
    return plyFile("ascii", {xyzVertices("float", {{"float", u, ""}, {"float", v, ""}}, {{0, 1, 1, 0}, {0, 0, 1, 1}}),
                             quadFace()});
}

// Elements and properties the reader passes over: a camera element before the vertices, a list
// among the vertex's properties, a scalar and a list after the face's indices, an edge element.
std::string withSkipped(const std::string& encoding) {
    // The camera holds a scalar and a list of three. Its bytes come before the vertices, so a
    // wrong size here would shift every position after it.
    PlyElementRows camera{"camera", {{"float", "view_px", ""}, {"uchar", "names", "uint"}}, {{{1.5}, {7, 8, 9}}}};
    // The property s stands behind the skipped list and comes without a t. The expected texture
    // coordinates therefore have s as their first number and 0 as their second.
    PlyElementRows vertices =
        xyzVertices("float", {{"float", "weights", "uchar"}, {"float", "s", ""}}, {{0, 0, 0, 0}, {0, 1, 1, 0}});
    // Vertex i gets i weights, from none up to three, so the rows differ in size and have to be
    // walked one by one rather than with a fixed stride.
    for (size_t i = 0; i < vertices.rows.size(); ++i) vertices.rows[i][3] = std::vector<double>(i, 0.5);
    // The texcoord list holds a pair for each corner, but the result must still show the vertices'
    // own values: corner 2 stays 1 0 although its pair here is 1 1.
    PlyElementRows face{"face",
                        {{"uint8", "flags", ""}, {"int", "vertex_indices", "uchar"}, {"float", "texcoord", "uchar"}},
                        {{{3}, {0, 1, 2, 3}, {0, 0, 1, 0, 1, 1, 0, 1}}}};
    PlyElementRows edges{"edge", {{"int", "vertex1", ""}, {"int", "vertex2", ""}}, {{{0}, {1}}, {{1}, {2}}}};
    return plyFile(encoding, {camera, vertices, face, edges});
}

std::string withStrips(const std::string& encoding) {
    // A single list of eight numbers that holds two strips, 0 1 3 2 and 2 1 0, with -1 between
    // them.
    PlyElementRows strips{"tristrips", {{"int", "vertex_indices", "int"}}, {{{0, 1, 3, 2, -1, 2, 1, 0}}}};
    return plyFile(encoding, {xyzVertices("float"), strips});
}

std::string withPolygons() {
    // There are only four vertices, so the pentagon names corner 0 twice, and the last triangle of
    // its fan is 0 3 0.
    PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {{{0, 1, 2, 3, 0}}, {{1, 1, 2}}, {{2, 3}}}};
    return plyFile("binary_little_endian", {xyzVertices("float"), faces});
}

// The vertices are expected in file order, whatever the faces do with them. Where a layout has no
// texture coordinates, each vertex shows 0 0.
const LayoutCase kLayouts[] = {
    {"s t", withTexCoords("s", "t"), "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 1, 0 2 1/0 1 | 0 1 2, 0 2 3]"},
    {"u v", withTexCoords("u", "v"), "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 1, 0 2 1/0 1 | 0 1 2, 0 2 3]"},
    {"texture_u texture_v", withTexCoords("texture_u", "texture_v"),
     "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 1, 0 2 1/0 1 | 0 1 2, 0 2 3]"},
    {"vertex_index", plyFile("binary_big_endian", {xyzVertices("float"), quadFace("uchar", "uint", "vertex_index")}),
     "[0 0 0/0 0, 3 0 0/0 0, 3 2 1/0 0, 0 2 1/0 0 | 0 1 2, 0 2 3]"},
    {"skipped ascii", withSkipped("ascii"), "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 0, 0 2 1/0 0 | 0 1 2, 0 2 3]"},
    {"skipped little-endian", withSkipped("binary_little_endian"),
     "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 0, 0 2 1/0 0 | 0 1 2, 0 2 3]"},
    {"skipped big-endian", withSkipped("binary_big_endian"),
     "[0 0 0/0 0, 3 0 0/1 0, 3 2 1/1 0, 0 2 1/0 0 | 0 1 2, 0 2 3]"},
    // Strip 0 1 3 2 gives (0 1 3) and (3 1 2) turned back to keep the winding; -1 starts 2 1 0.
    {"tristrips ascii", withStrips("ascii"), "[0 0 0/0 0, 3 0 0/0 0, 3 2 1/0 0, 0 2 1/0 0 | 0 1 3, 3 1 2, 2 1 0]"},
    {"tristrips binary", withStrips("binary_little_endian"),
     "[0 0 0/0 0, 3 0 0/0 0, 3 2 1/0 0, 0 2 1/0 0 | 0 1 3, 3 1 2, 2 1 0]"},
    // A pentagon fans into three, a degenerate triangle is kept, a two-corner list gives none.
    {"polygons", withPolygons(), "[0 0 0/0 0, 3 0 0/0 0, 3 2 1/0 0, 0 2 1/0 0 | 0 1 2, 0 2 3, 0 3 0, 1 1 2]"},
    {"CR LF header",
     [] {
         // Each line end becomes CR LF, in the body as well as in the header. This works because
         // the file is ascii; in a binary body a byte equal to a line feed may be part of a
         // number, and widening it would shift the data.
         std::string text = plyFile("ascii", {xyzVertices("float"), quadFace()});
         std::string crlf;
         for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return crlf;
     }(),
     "[0 0 0/0 0, 3 0 0/0 0, 3 2 1/0 0, 0 2 1/0 0 | 0 1 2, 0 2 3]"},
};

// Each layout lacks normals and colours, so besides the description the test checks that neither
// is reported as coming from the file and that the colour falls back to 1.
TEST(PlyReader, ReadsEveryLayout) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.label);
        std::string refusal;
        std::unique_ptr<Model> model = load(c.bytes, &refusal);
        EXPECT_EQ(testsupport::describeModel(model.get()), c.expected) << refusal;
        const Mesh* mesh = onlyMesh(model.get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->fileNormals);
        EXPECT_FALSE(mesh->fileColours);
        EXPECT_EQ(mesh->vertices[0].colour[0], 1.0f);
    }
}

// The map's name is what follows "TextureFile", with the space inside it kept and the trailing
// ones dropped, placed in the directory of the loaded file: "scans/part.ply" and "maps/skin
// tone.png" give "scans/maps/skin tone.png". The ordinary comment before it must not disturb this.
TEST(PlyReader, TheTextureCommentNamesTheDiffuseMapBesideTheFile) {
    const std::string bytes = plyFile("binary_little_endian", {xyzVertices("float"), quadFace()},
                                      {"comment made by a scanner", "comment TextureFile maps/skin tone.png  "});
    std::unique_ptr<Model> model = load(bytes);
    const Mesh* mesh = onlyMesh(model.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->material.maps[Material::kDiffuseSlot].fileName, "scans/maps/skin tone.png");
    // The comment may fill only the diffuse slot, so all the others must still be empty.
    for (int slot = 0; slot < Material::kMapCount; ++slot) {
        if (slot != Material::kDiffuseSlot) {
            EXPECT_EQ(mesh->material.maps[slot].fileName, "");
        }
    }
}

// A malformed file and the whole text of the refusal it must cause, so rewording a message in the
// reader means changing it here too.
struct RefusalCase {
    const char* label;
    std::string bytes;
    const char* reason;
};

// The three position properties that most of the body cases share. They take 12 bytes per vertex
// in binary and count as at least 6 in ascii, a digit and a separator for each number; the size
// messages rest on these figures.
const char kXyz[] = "property float x\nproperty float y\nproperty float z\n";

// Header lines are counted from 1, with "ply" as the first. Sizes are checked against the bytes
// after the header: 1000 vertices of 12 bytes need 12000 and have 36. They also add up over the
// elements: 3 vertices use all 36 bytes and leave none for the face's count byte. In the list
// case, a count of 5 asks for 20 bytes where 8 follow. In the last case, 10 bytes remain for two
// edges that need 16.
const RefusalCase kRefusals[] = {
    {"empty", "", "not a PLY file: it is empty"},
    {"not ply", "plyx\nformat ascii 1.0\n", "not a PLY file: the first line is not \"ply\""},
    {"no end_header", "ply\nformat ascii 1.0\nelement vertex 0\n", "PLY header without end_header"},
    {"no format", "ply\nelement vertex 0\nend_header\n", "PLY header line 3: no format line"},
    {"unknown format", "ply\nformat binary 1.0\nend_header\n", "PLY header line 2: format \"binary\" unknown"},
    {"unknown keyword", "ply\nformat ascii 1.0\nelements vertex 3\nend_header\n",
     "PLY header line 3: unknown keyword \"elements\""},
    {"unknown type", "ply\nformat ascii 1.0\nelement vertex 1\nproperty real x\nend_header\n0\n",
     "PLY header line 4: property type \"real\" unknown"},
    {"unknown item type", "ply\nformat ascii 1.0\nelement face 1\nproperty list uchar integer vertex_indices\n",
     "PLY header line 4: property type \"integer\" unknown"},
    {"list without types", "ply\nformat ascii 1.0\nelement face 1\nproperty list vertex_indices\nend_header\n",
     "PLY header line 4: list property without its count and item types"},
    {"list with one type", "ply\nformat ascii 1.0\nelement face 1\nproperty list int vertex_indices\nend_header\n",
     "PLY header line 4: list property without its count and item types"},
    {"float list count", "ply\nformat ascii 1.0\nelement face 1\nproperty list float int vertex_indices\n",
     "PLY header line 4: list count type \"float\" is not an integer"},
    {"property outside an element", "ply\nformat ascii 1.0\nproperty float x\nend_header\n",
     "PLY header line 3: property outside an element"},
    {"count not a number", "ply\nformat ascii 1.0\nelement vertex -3\nend_header\n",
     "PLY header line 3: element count \"-3\" is not a count"},
    {"binary count the file cannot hold",
     std::string("ply\nformat binary_little_endian 1.0\nelement vertex 1000\n") + kXyz + "end_header\n" +
         std::string(36, '\0'),
     "PLY element \"vertex\": 1000 of at least 12 bytes each do not fit in the 36 bytes after the header"},
    {"ascii count the file cannot hold",
     std::string("ply\nformat ascii 1.0\nelement vertex 100\n") + kXyz + "end_header\n0 0 0\n",
     "PLY element \"vertex\": 100 of at least 6 bytes each do not fit in the 6 bytes after the header"},
    {"counts that together do not fit",
     std::string("ply\nformat binary_big_endian 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n" + std::string(36, '\0'),
     "PLY element \"face\": 1 of at least 1 bytes each do not fit in the 36 bytes after the header"},
    {"no vertex element", "ply\nformat ascii 1.0\nelement point 1\nproperty float x\nend_header\n0\n",
     "PLY without a vertex element"},
    {"no z", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nend_header\n0 0\n",
     "PLY vertex element without x, y and z"},
    {"a point cloud", std::string("ply\nformat ascii 1.0\nelement vertex 2\n") + kXyz + "end_header\n0 0 0\n1 1 1\n",
     "PLY without faces (a point cloud has nothing to draw)"},
    {"index outside",
     std::string("ply\nformat ascii 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
     "PLY element \"face\" 0: vertex index 3 outside the 3 vertices"},
    {"negative index",
     std::string("ply\nformat ascii 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 -1 2\n",
     "PLY element \"face\" 0: vertex index -1 outside the 3 vertices"},
    {"fractional index",
     std::string("ply\nformat ascii 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar float vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1.5 2\n",
     "PLY element \"face\" 0: vertex index 1.5 outside the 3 vertices"},
    {"not a number",
     std::string("ply\nformat ascii 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 zero 0\n0 1 0\n3 0 1 2\n",
     "PLY element \"vertex\" 1 of 3: the body ends or a value is not a number"},
    {"a list longer than the body",
     std::string("ply\nformat binary_little_endian 1.0\nelement vertex 1\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n" + std::string(12, '\0') + "\x05" +
         std::string(8, '\0'),
     "PLY element \"face\" 0 of 1: the body ends or a value is not a number"},
    // The header's least sizes fit, but the face's list takes the bytes the edges needed.
    {"a passed-over element cut short",
     std::string("ply\nformat binary_little_endian 1.0\nelement vertex 3\n") + kXyz +
         "element face 1\nproperty list uchar int vertex_indices\nelement edge 2\nproperty int vertex1\n"
         "property int vertex2\nend_header\n" + std::string(36, '\0') + "\x03" + std::string(12, '\0') +
         std::string(10, '\0'),
     "PLY element \"edge\": the body ends inside it"},
};

// A refusal is a null model together with a reason. The reason is compared exactly, so line
// numbers, element names and byte counts are all part of the check.
TEST(PlyReader, RefusesWithTheReason) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.label);
        std::string refusal;
        std::unique_ptr<Model> model = load(c.bytes, &refusal);
        EXPECT_EQ(model, nullptr);
        EXPECT_EQ(refusal, c.reason);
    }
}

// Finds the limit's exact edge by loading the same square twice. The override stays in force until
// the next call, so each load has to follow its own setting.
TEST(PlyReader, RefusesAModelAboveTheMemoryLimit) {
    const std::string bytes = plyFile("ascii", {xyzVertices("float"), quadFace()});
    // Room for four vertices but just one face, while the quad becomes two triangles, so the model
    // is over the limit by a single face.
    overrideModelMemoryLimit(4 * Mesh::kBytesPerVertex + Mesh::kBytesPerFace);
    std::string refusal;
    std::unique_ptr<Model> refused = load(bytes, &refusal);
    // Exactly what the model needs; reaching the limit is still allowed, and only going above it
    // is refused.
    overrideModelMemoryLimit(4 * Mesh::kBytesPerVertex + 2 * Mesh::kBytesPerFace);
    std::unique_ptr<Model> loaded = load(bytes);
    // The limit is set again before the results are checked, so that it does not carry over into
    // tests that run later in the same process.
    overrideModelMemoryLimit(0);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(refusal, kModelTooLargeReason);
    EXPECT_NE(loaded, nullptr);
}

}  // namespace
