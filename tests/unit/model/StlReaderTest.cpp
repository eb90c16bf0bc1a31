// The STL reader on files made here: binary (with a "solid" header, trailing bytes), ASCII (several
// solids, any case, CR LF, polygons), corners joined by their bits, normals from the file or the
// winding; and the refusals with their exact reasons.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelMemoryLimit.h"
#include "model/StlReader.h"
#include "tests/support/MeshFiles.h"
#include "tests/unit/model/ModelDescription.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::asciiStl;
using testsupport::binaryStl;
using testsupport::StlTriangle;

// The refusal is copied out of the buffer after the load, because the buffer ends with this
// function. Callers that pass no string learn of a refusal by the null model alone.
std::unique_ptr<Model> load(const std::string& bytes, std::string* refusal = nullptr) {
    DataBuffer buffer("parts/bracket.stl", bytes.data(), static_cast<int32_t>(bytes.size()));
    std::unique_ptr<Model> model(loadStl(buffer));
    if (refusal) *refusal = buffer.refusal;
    return model;
}

// Two triangles of a square that share an edge; the first with its normal given, the second with
// a zero normal, so the winding gives it.
const std::vector<StlTriangle> kSquare = {
    {{0, 0, 2}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}},
    {{0, 0, 0}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}},
};
// Positions and texture coordinates stand before the bar, vertex indices of the faces after it.
// The six corners become four vertices: the second triangle finds (0,0,0) and (1,1,0) as 0 and 2
// and adds only (0,1,0) as 3, hence "0 2 3".
const char kSquareDescribed[] = "[0 0 0/0 0, 1 0 0/0 0, 1 1 0/0 0, 0 1 0/0 0 | 0 1 2, 0 2 3]";

std::string upperCaseCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, static_cast<char>(std::toupper(c)));
    return out;
}

struct KindCase {
    const char* label;
    std::string bytes;
    const char* expected;  // describeModel
};

// kSquare must stay defined above this table, since both are built before main in their order in
// this file. The word "solid" in a binary header must not decide the kind. With "trailing" the
// file has 192 bytes where two triangles need 84 + 2 * 50 = 184, and is still read. The pentagon
// is fanned from its first corner, so five corners give three faces.
const KindCase kKinds[] = {
    {"binary", binaryStl("exported", kSquare), kSquareDescribed},
    {"binary whose header begins with solid", binaryStl("solid square", kSquare), kSquareDescribed},
    {"binary whose header begins with solid after blanks", binaryStl("  SOLID square", kSquare), kSquareDescribed},
    {"binary with trailing bytes", binaryStl("solid square", kSquare, "trailing"), kSquareDescribed},
    {"ascii", asciiStl({{"square", kSquare}}), kSquareDescribed},
    {"ascii without a name", asciiStl({{"", kSquare}}), kSquareDescribed},
    {"ascii upper case with CR LF", upperCaseCrLf(asciiStl({{"square", kSquare}})), kSquareDescribed},
    {"ascii without endsolid",
     "solid cut\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
     "vertex 1 1 0\nendloop\nendfacet\n",
     "[0 0 0/0 0, 1 0 0/0 0, 1 1 0/0 0 | 0 1 2]"},
    {"ascii pentagon fanned",
     "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 2 1 0\n"
     "vertex 1 2 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid p\n",
     "[0 0 0/0 0, 1 0 0/0 0, 2 1 0/0 0, 1 2 0/0 0, 0 1 0/0 0 | 0 1 2, 0 2 3, 0 3 4]"},
    {"ascii numbers with signs and exponents",
     "solid s\nfacet normal 0 0 +1\nouter loop\nvertex +0 0 0\n"
     "vertex 1e0 0 0\nvertex 1.0E+0 1 -0\nendloop\nendfacet\nendsolid\n",
     "[0 0 0/0 0, 1 0 0/0 0, 1 1 0/0 0 | 0 1 2]"},
    // A degenerate facet is kept, and its corners join the vertex they share with the others.
    {"binary degenerate", binaryStl("", {kSquare[0], {{0, 0, 0}, {{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}}}}),
     "[0 0 0/0 0, 1 0 0/0 0, 1 1 0/0 0 | 0 1 2, 2 2 0]"},
};

TEST(StlReader, ReadsBothKinds) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.label);
        std::string refusal;
        std::unique_ptr<Model> model = load(c.bytes, &refusal);
        EXPECT_EQ(testsupport::describeModel(model.get()), c.expected) << refusal;
        // A refused file has already failed the comparison above, with its reason in the message;
        // the checks below need a model.
        if (!model) continue;
        const Mesh* mesh = model->children.front()->child->mesh;
        // An STL normal belongs to a facet and is checked on the faces in a later test. This flag
        // stays false even though the file does hold normals.
        EXPECT_FALSE(mesh->fileNormals);
        EXPECT_FALSE(mesh->fileColours);
        EXPECT_EQ(mesh->vertices[0].colour[0], 1.0f);
        EXPECT_EQ(mesh->vertices[0].position[3], 1.0f);
    }
}

// Unjoined corners would leave two separate triangles with six edges, so the count shows that
// joining comes before the edge table is made.
TEST(StlReader, JoinedCornersLinkTheFacesThroughTheEdgeTable) {
    for (const std::string& bytes : {binaryStl("", kSquare), asciiStl({{"square", kSquare}})}) {
        std::unique_ptr<Model> model = load(bytes);
        ASSERT_NE(model, nullptr);
        // Five edges: the diagonal is shared by both faces.
        EXPECT_EQ(model->children.front()->child->mesh->edgeCount, 5);
    }
}

// -0.0f and 0.0f compare equal but differ in their sign bit, and corners are joined by their bits.
// The reader has to drop the sign first; otherwise the two origins would stay apart and give five
// vertices instead of four.
TEST(StlReader, MinusZeroJoinsPlusZero) {
    const std::vector<StlTriangle> triangles = {{{0, 0, 1}, {{{-0.0f, 0, 0}, {1, 0, 0}, {1, 1, 0}}}},
                                                {{0, 0, 1}, {{{0, -0.0f, -0.0f}, {1, 1, 0}, {0, 1, 0}}}}};
    std::unique_ptr<Model> model = load(binaryStl("", triangles));
    ASSERT_NE(model, nullptr);
    const Mesh* mesh = model->children.front()->child->mesh;
    EXPECT_EQ(mesh->vertexCount, 4);
    // signbit is needed here because a comparison with 0.0f also holds for -0.0f.
    EXPECT_FALSE(std::signbit(mesh->vertices[0].position[0]));
}

// The given normal has length 2 and must come back as 2, not scaled to 1. For the second facet the
// edges from its first corner are (1,1,0) and (0,1,0), whose cross product is (0,0,1).
TEST(StlReader, KeepsTheFileNormalAndTakesTheWindingsWhereItIsZero) {
    for (const std::string& bytes : {binaryStl("", kSquare), asciiStl({{"square", kSquare}})}) {
        std::unique_ptr<Model> model = load(bytes);
        ASSERT_NE(model, nullptr);
        const Mesh* mesh = model->children.front()->child->mesh;
        EXPECT_EQ(mesh->faces[0].normal[2], 2.0f);
        EXPECT_EQ(mesh->faces[1].normal[0], 0.0f);
        EXPECT_EQ(mesh->faces[1].normal[1], 0.0f);
        EXPECT_EQ(mesh->faces[1].normal[2], 1.0f);
    }
}

// The links come in the reverse of the file's order, and the solid without facets adds none: three
// solids give two children, "right" first. Corners are joined within one solid only, so each mesh
// numbers its vertices from 0.
TEST(StlReader, EachAsciiSolidIsAMeshNamedAfterIt) {
    std::unique_ptr<Model> model =
        load(asciiStl({{"left part", {kSquare[0]}}, {"empty", {}}, {"right", {kSquare[1]}}}));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->children.size(), 2u);
    EXPECT_EQ(model->children[0]->name, "right");
    EXPECT_EQ(model->children[0]->child->mesh->name, "right");
    EXPECT_EQ(model->children[1]->name, "left part");
    EXPECT_EQ(testsupport::describeModel(model.get()),
              "[0 0 0/0 0, 1 1 0/0 0, 0 1 0/0 0 | 0 1 2][0 0 0/0 0, 1 0 0/0 0, 1 1 0/0 0 | 0 1 2]");
}

struct RefusalCase {
    const char* label;
    std::string bytes;
    const char* reason;
};

const char kFacetStart[] = "solid s\nfacet normal 0 0 1\nouter loop\n";

const RefusalCase kRefusals[] = {
    {"empty", "", "STL without facets"},
    {"shorter than the header", "binary but short", "binary STL of 16 bytes, shorter than its 84-byte header"},
    {"shorter than the count says", binaryStl("", kSquare).substr(0, 133),
     "binary STL of 2 triangles needs 184 bytes; the file has 133"},
    {"a solid header and a count beyond the file", binaryStl("solid x", kSquare).substr(0, 133),
     "binary STL of 2 triangles needs 184 bytes; the file has 133"},
    {"no triangles", binaryStl("", {}), "STL without facets"},
    {"nan corner", binaryStl("", {kSquare[0], {{0, 0, 1}, {{{0, 0, 0}, {NAN, 1, 0}, {0, 1, 0}}}}}),
     "STL facet 1: a corner's position is not a number"},
    {"ascii nan corner", std::string(kFacetStart) + "vertex 0 0 0\nvertex nan 0 0\nvertex 0 1 0\nendloop\nendfacet\n",
     "STL facet 0: a corner's position is not a number"},
    {"ascii nan corner in a second solid",
     asciiStl({{"a", kSquare}}) + kFacetStart + "vertex 0 0 0\nvertex 1 0 0\nvertex 0 nan 0\nendloop\nendfacet\n",
     "STL facet 2: a corner's position is not a number"},
    {"ascii solid alone", "solid nothing\nendsolid nothing\n", "STL without facets"},
    {"ascii without normal", "solid s\nfacet 0 0 1\n", "ASCII STL line 2: expected \"normal\", found \"0\""},
    {"ascii bad number", std::string(kFacetStart) + "vertex 0 0 0\nvertex 1 O 0\n",
     "ASCII STL line 5: expected a number, found \"O\""},
    {"ascii two vertices", std::string(kFacetStart) + "vertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n",
     "ASCII STL line 6: a facet with 2 vertices"},
    {"ascii ends in a facet", std::string(kFacetStart) + "vertex 0 0 0\n",
     "ASCII STL line 5: the text ends inside a facet"},
    {"ascii stray word",
     std::string(kFacetStart) + "vertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\nendfacet\n"
                                "facets\n",
     "ASCII STL line 9: expected \"facet\" or \"endsolid\", found \"facets\""},
    {"ascii after endsolid", "solid a\nendsolid a\nsolids b\n",
     "ASCII STL line 3: expected \"solid\" after \"endsolid\", found \"solids\""},
};

TEST(StlReader, RefusesWithTheReason) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.label);
        std::string refusal;
        std::unique_ptr<Model> model = load(c.bytes, &refusal);
        EXPECT_EQ(model, nullptr);
        EXPECT_EQ(refusal, c.reason);
    }
}

TEST(StlReader, RefusesAModelAboveTheMemoryLimit) {
    // The limit equals the bytes of the square's two faces, which must not be enough for the whole
    // model.
    overrideModelMemoryLimit(2 * Mesh::kBytesPerFace);
    std::string refusal;
    std::unique_ptr<Model> model = load(binaryStl("", kSquare), &refusal);
    // The limit outlives this test, so it is put back before the checks; otherwise the tests that
    // follow would load under it.
    overrideModelMemoryLimit(0);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(refusal, kModelTooLargeReason);
}

}  // namespace
