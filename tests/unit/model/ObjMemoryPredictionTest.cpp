// The OBJ reader's memory prediction against what its loads take at their peak: a library of many
// materials and a file of many usemtl runs, each predicted within 1.5 times the peak (so a limit 1.5
// times above the peak lets the load through, one 1.5 times below refuses it, for memory). And a
// library named many times on mtllib lines is read once.
#include "model/ModelFile.h"
#include "model/ModelMemoryLimit.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/PeakResident.h"
#include "texture/MappedDataBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kMaterials = 327680;  // 5 MiB of newmtl lines of 16 bytes
// Counts usemtl lines; the text is built from pairs, so 125000 rounds give 250000 runs of one face
// each.
constexpr int kSwitches = 250000;

const char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// Seven digits hold the largest number, 327679, so every name is distinct and every line has the
// same length.
std::string manyMaterials() {
    std::string text;
    char line[32];
    for (int i = 0; i < kMaterials; ++i) {
        std::snprintf(line, sizeof line, "newmtl m%07d\n", i);
        text += line;
    }
    return text;
}

// The names alternate because a repeated name would continue the current run; this way each usemtl
// line starts another mesh. No mtllib line is present, so the cost is that of the runs alone.
std::string manySwitches() {
    std::string text = kTriangle;
    for (int i = 0; i < kSwitches / 2; ++i) text += "usemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\n";
    return text;
}

// The texts are held as functions, so the large ones are built when a test runs and not while the
// program starts.
struct PredictionCase {
    const char* name;
    std::string (*model)();
    std::string (*library)();  // lib.mtl beside the model
};

// One triangle using one material keeps the model tiny, so the library dominates the peak.
std::string libraryUser() { return std::string("mtllib lib.mtl\n") + kTriangle + "usemtl m0000007\nf 1 2 3\n"; }
std::string none() { return ""; }

const PredictionCase kCases[] = {
    {"LibraryOfNewmtlLines", libraryUser, manyMaterials},
    {"UsemtlSwitches", manySwitches, none},
};

class ObjMemoryPrediction : public testing::TestWithParam<PredictionCase> {
protected:
    // The limit outlives a single load, so it is reset here, which also happens when an assertion
    // ends the test early.
    void TearDown() override { overrideModelMemoryLimit(0); }
};

struct Load {
    bool loaded = false;
    std::string refusal;
};

// The model is destroyed on return, so one load's memory is not still held when the next one
// begins.
Load load(const std::string& path) {
    Load result;
    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase, &result.refusal));
    result.loaded = model != nullptr;
    return result;
}

}  // namespace

TEST_P(ObjMemoryPrediction, LiesWithinOneAndAHalfTimesThePeak) {
#if ORVALIS_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow and quarantine are part of every peak";
#endif
    const PredictionCase& c = GetParam();
    const std::string folder = testsupport::makeScratchDir("obj-memory");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/model.obj";
    ASSERT_TRUE(testsupport::writeFile(path, c.model()));
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", c.library()));

    // The peak is measured before any limit is overridden, because both limits below are derived
    // from it.
    const int64_t peak = testsupport::peakResidentGrowth([&] { load(path); });
    ASSERT_GT(peak, 0);
    RecordProperty("peak_bytes", std::to_string(peak));

    // Multiplying before dividing keeps the fraction: a peak of 90 MiB gives limits of 135 MiB
    // here and 60 MiB below. Loading under the first and being refused under the second brackets
    // the prediction between them.
    overrideModelMemoryLimit(static_cast<uint64_t>(peak * 3 / 2));
    const Load above = load(path);
    EXPECT_TRUE(above.loaded) << above.refusal;
    EXPECT_EQ("", above.refusal);

    overrideModelMemoryLimit(static_cast<uint64_t>(peak * 2 / 3));
    const Load below = load(path);
    EXPECT_FALSE(below.loaded);
    // Comparing the reason rules out a load that failed for some other cause.
    EXPECT_EQ(kModelTooLargeReason, below.refusal);
}

INSTANTIATE_TEST_SUITE_P(Loads, ObjMemoryPrediction, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PredictionCase>& info) { return info.param.name; });

namespace {

int libraryMappings = 0;

// Matching the end of the name counts every spelling of the library's path and leaves out
// model.obj. The size check comes first because size() - 7 would wrap round for a shorter name.
void countLibraryMappings(const std::string& name) {
    if (name.size() >= 7 && name.compare(name.size() - 7, 7, "lib.mtl") == 0) ++libraryMappings;
}

}  // namespace

TEST(ObjLibraries, ALibraryNamedManyTimesIsReadOnce) {
    const std::string folder = testsupport::makeScratchDir("obj-library-once");
    ASSERT_FALSE(folder.empty());
    std::string names;
    // Even rounds write "./lib.mtl" and odd ones "lib.mtl", so the two spellings must be
    // recognised as one file. With the second mtllib line the library is named 201 times.
    for (int i = 0; i < 200; ++i) names += i % 2 ? " lib.mtl" : " ./lib.mtl";
    ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj",
                                       "mtllib" + names + "\nmtllib lib.mtl\n" + kTriangle + "usemtl red\nf 1 2 3\n"));
    ASSERT_TRUE(testsupport::writeFile(folder + "/lib.mtl", "newmtl red\nKd 1 0 0\n"));
    libraryMappings = 0;
    MappedDataBuffer::setMappedHook(countLibraryMappings);
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(folder + "/model.obj", ReaderNameRule::ExtensionAnyCase, &refusal));
    // The hook is removed before the assertions, so a failing one cannot leave it installed for
    // later tests.
    MappedDataBuffer::setMappedHook(nullptr);
    ASSERT_TRUE(model != nullptr);
    EXPECT_EQ("", refusal);
    // Exactly 1 also shows that the hook was reached; 0 would mean the library was not mapped at
    // all.
    EXPECT_EQ(1, libraryMappings);
}
