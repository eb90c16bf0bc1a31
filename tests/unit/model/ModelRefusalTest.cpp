// Why the 3DS and ASE readers refuse a file, or find nothing to draw in it, and the memory each
// predicts for a load against the model memory limit.
#include "model/AseReader.h"
#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "model/ThreeDsReader.h"
#include "tests/support/TestPaths.h"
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

std::string triangle3ds() {
    return threeDsFile(
        Chunk(0x3D3D).add(objectBlock("tri", Chunk(0x4100).add(vertexList(3)).add(faceList({{0, 1, 2}})))));
}

std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

// One triangle with three texture vertices; with split its corners all use texture vertex 0, so the
// second and third corner, whose positions differ from the first's, get merged vertices of their own.
// With indented, each line starts with blanks and the name holds a count keyword's text.
std::string triangleAse(bool split = false, bool indented = false) {
    std::vector<std::string> all = {
        "*GEOMOBJECT {",
        indented ? "*NODE_NAME \"*MESH_NUMVERTEX 100000\"" : "*NODE_NAME \"tri\"",
        "*MESH_NUMVERTEX 3",
        "*MESH_NUMFACES 1",
        "*MESH_VERTEX 0 0 0 0",
        "*MESH_VERTEX 1 1 0 0",
        "*MESH_VERTEX 2 0 1 0",
        "*MESH_FACE 0: A: 0 B: 1 C: 2",
        "*MESH_NUMTVERTEX 3",
        "*MESH_TVERT 0 0 0 0",
        "*MESH_TVERT 1 1 0 0",
        "*MESH_TVERT 2 0 1 0",
        "*MESH_NUMTVFACES 1",
        split ? "*MESH_TFACE 0 0 0 0" : "*MESH_TFACE 0 0 1 2",
        "}",
    };
    if (indented)
        for (std::string& line : all) line = "\t \v" + line;
    return lines(all);
}

struct Read {
    std::unique_ptr<Model> model;
    std::string refusal;
};

Read read(ModelReader reader, const std::string& bytes) {
    DataBuffer buffer("models/case", bytes.data(), static_cast<int32_t>(bytes.size()));
    Read result;
    result.model.reset(reader(buffer));
    result.refusal = buffer.refusal;
    return result;
}

struct RefusalCase {
    const char* name;
    ModelReader reader;
    std::string bytes;
    bool returnsModel;
    std::string reason;  // empty: no refusal
};

const RefusalCase kRefusals[] = {
    {"3DS: a good triangle", load3ds, triangle3ds(), true, ""},
    {"3DS: empty file", load3ds, "", false, "3DS without a main chunk"},
    {"3DS: not a main chunk", load3ds, "XX\x06\0\0\0", false, "3DS without a main chunk"},
    {"3DS: a main chunk with a version chunk only", load3ds, Chunk(0x4D4D).add(Chunk(0x0002).u32(3)).bytes(), false,
     "3DS without an editor chunk"},
    {"3DS: only materials", load3ds, threeDsFile(Chunk(0x3D3D).add(materialBlock("m", "m.jpg"))), true,
     "3DS without a triangle mesh"},
    {"3DS: a mesh without a face list", load3ds,
     threeDsFile(Chunk(0x3D3D).add(objectBlock("v", Chunk(0x4100).add(vertexList(3))))), true,
     "3DS meshes hold no faces"},
    {"3DS: faces naming vertices that do not exist", load3ds,
     threeDsFile(Chunk(0x3D3D).add(
         objectBlock("tri", Chunk(0x4100).add(vertexList(3)).add(faceList({{0, 1, 3}, {65535, 0, 1}}))))),
     true, "3DS mesh \"tri\": 2 of 2 faces name a vertex beyond its 3"},
    {"ASE: a good triangle", loadAse, triangleAse(), true, ""},
    {"ASE: empty file", loadAse, "", true, "ASE without faces to draw"},
    {"ASE: a vertex index equal to the count", loadAse, lines({"*MESH_NUMVERTEX 5", "*MESH_VERTEX 5 0 0 0"}), false,
     "ASE line 2: *MESH_VERTEX index 5 outside a list of 5"},
    {"ASE: a texture vertex with three numbers", loadAse, lines({"", "*MESH_NUMTVERTEX 1", "\t*MESH_TVERT 0 1 1"}),
     false, "ASE line 3: *MESH_TVERT with fewer than 4 numbers"},
    {"ASE: a face before the face count", loadAse, lines({"*MESH_FACE 0: A: 0 B: 1 C: 2"}), false,
     "ASE line 1: *MESH_FACE index 0 outside a list of 0"},
    {"ASE: a position with two numbers", loadAse, lines({"*TM_POS 1 2"}), false,
     "ASE line 1: *TM_POS with fewer than 3 numbers"},
    {"ASE: fewer texture faces than faces", loadAse,
     lines({"*NODE_NAME box", "*MESH_NUMVERTEX 1", "*MESH_NUMFACES 2", "*MESH_NUMTVFACES 1"}), true,
     "ASE object \"box\": 2 faces but 1 texture faces"},
    {"ASE: a face naming a vertex that does not exist", loadAse,
     lines({"*NODE_NAME t", "*MESH_NUMVERTEX 3", "*MESH_NUMFACES 1", "*MESH_FACE 0: A: 0 B: 1 C: 3",
            "*MESH_NUMTVERTEX 3", "*MESH_NUMTVFACES 1", "*MESH_TFACE 0 0 1 2"}),
     true, "ASE object \"t\": 1 of 1 faces name an entry outside their lists"},
};

TEST(ModelRefusal, EachCauseHasItsReason) {
    for (const RefusalCase& c : kRefusals) {
        Read result = read(c.reader, c.bytes);
        EXPECT_EQ(c.returnsModel, result.model != nullptr) << c.name;
        EXPECT_EQ(c.reason, result.refusal) << c.name;
    }
}

// The model file entry hands the reader's reason on, for a null result and for nothing to draw.
TEST(ModelRefusal, ReadModelFileReportsTheReadersReason) {
    const std::string dir = testsupport::makeScratchDir("model-refusal");
    const std::pair<std::string, std::string> files[] = {
        {"a.3ds", "XX\x06\0\0\0"},
        {"b.ase", lines({"*TM_POS 1 2"})},
        {"c.3ds", threeDsFile(Chunk(0x3D3D))},
    };
    const char* reasons[] = {"3DS without a main chunk", "ASE line 1: *TM_POS with fewer than 3 numbers",
                             "3DS without a triangle mesh"};
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = dir + "/" + files[i].first;
        ASSERT_TRUE(testsupport::writeFile(path, files[i].second));
        std::string refusal;
        std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::LastThreeAsWritten, &refusal));
        EXPECT_EQ(reasons[i], refusal) << path;
    }
}

class ModelMemoryLimitSeam : public ::testing::Test {
protected:
    ~ModelMemoryLimitSeam() override { overrideModelMemoryLimit(0); }
};

// The smallest limit under which the file loads, found by bisection; every smaller one refuses it
// with the reason of its own.
uint64_t smallestLimitThatLoads(ModelReader reader, const std::string& bytes) {
    uint64_t refused = 0;
    uint64_t loads = uint64_t{1} << 24;
    while (loads - refused > 1) {
        const uint64_t middle = refused + (loads - refused) / 2;
        overrideModelMemoryLimit(middle);
        Read result = read(reader, bytes);
        if (result.model) {
            loads = middle;
        } else {
            EXPECT_EQ(kModelTooLargeReason, result.refusal) << middle;
            refused = middle;
        }
    }
    return loads;
}

// What a mesh costs beside its arrays: the mesh, its node and its link.
uint64_t meshObjectBytes() {
    MemoryPrediction prediction;
    prediction.addMeshes(1);
    return prediction.bytes();
}

// A 3DS load is predicted from its count fields: its vertices and its faces with their edge table,
// and the mesh they make.
TEST_F(ModelMemoryLimitSeam, A3dsPredictedAboveTheLimitIsRefused) {
    EXPECT_EQ(3 * Mesh::kBytesPerVertex + Mesh::kBytesPerFace + meshObjectBytes(),
              smallestLimitThatLoads(load3ds, triangle3ds()));
    overrideModelMemoryLimit(1000);
    Read big = read(load3ds, threeDsFile(Chunk(0x3D3D).add(objectBlock("big", Chunk(0x4100).add(vertexList(40000))))));
    EXPECT_EQ(nullptr, big.model);
    EXPECT_EQ(kModelTooLargeReason, big.refusal);
}

// An ASE load is predicted from its count keywords before it starts, and the merged vertices that
// split corners add (each a merged vertex and the mesh's copy) before the mesh is made: two files of
// the same counts, the second with two such vertices.
TEST_F(ModelMemoryLimitSeam, AnAsePredictedAboveTheLimitIsRefused) {
    const uint64_t plain = smallestLimitThatLoads(loadAse, triangleAse());
    EXPECT_GT(plain, 3 * Mesh::kBytesPerVertex + Mesh::kBytesPerFace);
    // Count keywords after blanks count; a keyword's text inside another line does not (it is only
    // the object's name, now too long to be held inside its strings).
    const uint64_t longName = MemoryPrediction::textBytes(std::string("\"*MESH_NUMVERTEX 100000\"").size());
    EXPECT_EQ(plain + 2 * longName, smallestLimitThatLoads(loadAse, triangleAse(false, true)));
    EXPECT_EQ(plain + 2 * (sizeof(MeshVertex) + Mesh::kBytesPerVertex),
              smallestLimitThatLoads(loadAse, triangleAse(true)));
    overrideModelMemoryLimit(0);
    EXPECT_NE(nullptr, read(loadAse, triangleAse(true)).model);
}

}  // namespace
