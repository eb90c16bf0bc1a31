// The readers' memory predictions against what their loads take at their peak: an OBJ library of many
// materials, an OBJ file of many usemtl runs, and 3DS and ASE files of very many small materials and
// of very many small meshes that copy a material of long map names, each predicted within 1.5 times
// the peak (so a limit 1.5 times above the peak lets the load through, one 1.5 times below refuses
// it, for memory). And a library named many times on mtllib lines is read once.
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/PeakResident.h"
#include "tests/unit/model/ThreeDsBuilder.h"
#include "texture/MappedDataBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using testsupport::Chunk;

constexpr int kObjMaterials = 327680;  // 5 MiB of newmtl lines of 16 bytes
// Counts usemtl lines; the loop below writes two of them in each round.
constexpr int kSwitches = 250000;

// Vertices only: each user appends its own faces, with indices counted from 1.
const char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

std::string manyMaterials() {
    std::string text;
    char line[32];
    for (int i = 0; i < kObjMaterials; ++i) {
        // Seven digits keep every line at 16 bytes: "newmtl " is 7, the name 8, the line end 1.
        std::snprintf(line, sizeof line, "newmtl m%07d\n", i);
        text += line;
    }
    return text;
}

std::string manySwitches() {
    std::string text = kTriangle;
    // Two names take turns, so each face follows a change of material and no two neighbouring
    // faces share one.
    for (int i = 0; i < kSwitches / 2; ++i) text += "usemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\n";
    return text;
}

constexpr int kMaterials = 100000;
constexpr int kMeshes = 40000;

// Too long to be held inside a string, as every name here is.
std::string numbered(const char* format, int i) {
    // The formats used here give at most 24 characters, well within the buffer; snprintf would cut
    // a longer name short.
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// 1004 characters, so that the copies of this name outweigh the rest of a small mesh.
const std::string kLongMapName = std::string(1000, 'm') + ".png";

Chunk triangleMesh(const std::string& materialName) {
    Chunk faces(0x4120);
    // One face: the count, its three corners, then a flags word. The group added next names the
    // material, with a count of 1 and face 0.
    faces.u16(1).u16(0).u16(1).u16(2).u16(0);
    faces.add(Chunk(0x4130).text(materialName).u16(1).u16(0));
    return Chunk(0x4100).add(testsupport::vertexList(3)).add(faces);
}

std::string manyThreeDsMaterials() {
    Chunk editor(0x3D3D);
    for (int i = 0; i < kMaterials; ++i)
        editor.add(testsupport::materialBlock(numbered("material-%07d", i), numbered("texture-%07d.png", i)));
    // One mesh that uses material 7 gives the load something to draw; the other materials are
    // there only for their memory.
    editor.add(testsupport::objectBlock("triangle", triangleMesh("material-0000007")));
    return testsupport::threeDsFile(editor);
}

std::string manyThreeDsMeshes() {
    Chunk shared(0xAFFF);
    shared.add(Chunk(0xA000).text("shared"));
    // Five maps with the same name give the one material about 5,000 bytes of names. Copied for
    // each of 40,000 meshes, that comes to some 200 MB.
    for (uint16_t map : {0xA200, 0xA204, 0xA210, 0xA230, 0xA33A})
        shared.add(Chunk(map).add(Chunk(0xA300).text(kLongMapName)));
    Chunk editor(0x3D3D);
    editor.add(shared);
    for (int i = 0; i < kMeshes; ++i)
        editor.add(testsupport::objectBlock(numbered("mesh-%07d-of-many", i), triangleMesh("shared")));
    return testsupport::threeDsFile(editor);
}

std::string aseTriangle(const std::string& name) {
    // MATERIAL_REF 0 ties every object to the material numbered 0, so a file built from these
    // needs a material of that number.
    return "*GEOMOBJECT {\n\t*NODE_NAME \"" + name +
           "\"\n\t*MATERIAL_REF 0\n\t*MESH_NUMVERTEX 3\n\t*MESH_NUMFACES 1\n\t*MESH_VERTEX 0 0 0 0\n"
           "\t*MESH_VERTEX 1 1 0 0\n\t*MESH_VERTEX 2 0 1 0\n\t*MESH_FACE 0: A: 0 B: 1 C: 2\n}\n";
}

std::string aseMaterial(int number, const std::string& bitmap) {
    return "*MATERIAL " + std::to_string(number) +
           " {\n\t*MATERIAL_DIFFUSE 0.5 0.5 0.5\n\t*MAP_DIFFUSE {\n\t\t*BITMAP \"" + bitmap + "\"\n\t}\n}\n";
}

std::string manyAseMaterials() {
    std::string text;
    for (int i = 0; i < kMaterials; ++i) text += aseMaterial(i, numbered("maps/texture-%07d.png", i));
    return text + aseTriangle("triangle");
}

std::string manyAseObjects() {
    // The single long map name is written once, but all the objects refer to its material.
    std::string text = aseMaterial(0, kLongMapName);
    for (int i = 0; i < kMeshes; ++i) text += aseTriangle(numbered("object-%07d-of-many", i));
    return text;
}

// The contents are functions and not strings, so the large texts are built only when their case
// runs.
struct PredictionCase {
    const char* name;
    const char* fileName;
    std::string (*model)();
    std::string (*library)();  // lib.mtl beside the model
};

// The name must be one that manyMaterials writes, with the same seven digits.
std::string libraryUser() { return std::string("mtllib lib.mtl\n") + kTriangle + "usemtl m0000007\nf 1 2 3\n"; }
std::string none() { return ""; }

const PredictionCase kCases[] = {
    {"ObjLibraryOfNewmtlLines", "model.obj", libraryUser, manyMaterials},
    {"ObjUsemtlSwitches", "model.obj", manySwitches, none},
    {"ThreeDsMaterials", "model.3ds", manyThreeDsMaterials, none},
    {"ThreeDsMeshes", "model.3ds", manyThreeDsMeshes, none},
    {"AseMaterials", "model.ase", manyAseMaterials, none},
    {"AseObjects", "model.ase", manyAseObjects, none},
};

class ModelMemoryPrediction : public testing::TestWithParam<PredictionCase> {
protected:
    // Runs after a failed assertion too, so a limit set by one case does not reach the next test.
    void TearDown() override { overrideModelMemoryLimit(0); }
};

struct Load {
    bool loaded = false;
    std::string refusal;
};

Load load(const std::string& path) {
    Load result;
    // The model is freed on return, so each load starts without the one before it in memory.
    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase, &result.refusal));
    result.loaded = model != nullptr;
    return result;
}

}  // namespace

TEST_P(ModelMemoryPrediction, LiesWithinOneAndAHalfTimesThePeak) {
#if ORVALIS_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow and quarantine are part of every peak";
#endif
    const PredictionCase& c = GetParam();
    const std::string folder = testsupport::makeScratchDir("model-memory");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/" + c.fileName;
    // The text is a temporary that ends with this statement and is not held while the load is
    // measured.
    ASSERT_TRUE(testsupport::writeFile(path, c.model()));
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", c.library()));

    // Measured before any limit is set here, since both limits are derived from the peak. A peak
    // of 300 MB gives limits of 450 MB and 200 MB.
    const int64_t peak = testsupport::peakResidentGrowth([&] { load(path); });
    ASSERT_GT(peak, 0);
    RecordProperty("peak_bytes", std::to_string(peak));

    // Multiplied before dividing, so the integer division loses less than one byte.
    overrideModelMemoryLimit(static_cast<uint64_t>(peak * 3 / 2));
    const Load above = load(path);
    EXPECT_TRUE(above.loaded) << above.refusal;
    EXPECT_EQ("", above.refusal);

    overrideModelMemoryLimit(static_cast<uint64_t>(peak * 2 / 3));
    const Load below = load(path);
    EXPECT_FALSE(below.loaded);
    // The reason is compared as well, so a load that fails for another cause does not pass as a
    // refusal for memory.
    EXPECT_EQ(kModelTooLargeReason, below.refusal);
}

INSTANTIATE_TEST_SUITE_P(Loads, ModelMemoryPrediction, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PredictionCase>& info) { return info.param.name; });

namespace {

// Outside the test because the hook is handed only the name and needs somewhere to count.
int libraryMappings = 0;

void countLibraryMappings(const std::string& name) {
    // Only the end of the name is compared, so any folder and the "./" spelling match. The size is
    // checked first because size() - 7 would wrap round on a shorter name.
    if (name.size() >= 7 && name.compare(name.size() - 7, 7, "lib.mtl") == 0) ++libraryMappings;
}

}  // namespace

TEST(ObjLibraries, ALibraryNamedManyTimesIsReadOnce) {
    const std::string folder = testsupport::makeScratchDir("obj-library-once");
    ASSERT_FALSE(folder.empty());
    std::string names;
    // Even rounds write "./lib.mtl" and odd ones "lib.mtl". With the extra mtllib line that makes
    // 201 mentions in two spellings, which must lead to one mapping.
    for (int i = 0; i < 200; ++i) names += i % 2 ? " lib.mtl" : " ./lib.mtl";
    ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj",
                                       "mtllib" + names + "\nmtllib lib.mtl\n" + kTriangle + "usemtl red\nf 1 2 3\n"));
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", "newmtl red\nKd 1 0 0\n"));
    libraryMappings = 0;
    MappedDataBuffer::setMappedHook(countLibraryMappings);
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(folder + "/model.obj", ReaderNameRule::ExtensionAnyCase, &refusal));
    // Taken out before the assertions, so an early return cannot leave the hook in place for later
    // tests.
    MappedDataBuffer::setMappedHook(nullptr);
    ASSERT_TRUE(model != nullptr);
    EXPECT_EQ("", refusal);
    EXPECT_EQ(1, libraryMappings);
}
