/*
 * Checks how the world builds and registers the Phong shader program, and what reaches the log
 * when that fails. Most tests make a scratch tree with chosen shader files, open a log and a world
 * in it, call Register, and then compare the registry and the log text with what is expected. The
 * last one runs a whole engine without a linked program and looks at the picture.
 */
#include <GL/glew.h>

#include "engine/txErrorFile.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObj_Back.h"
#include "objects/txObj_Sh_Phong.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kFragmentPath[] = "../Resources/Shaders/Phong.fsh";
const char kVertexPath[] = "../Resources/Shaders/Phong.vsh";

std::string record(const std::string& head, const std::string& text) { return "+0000000000  - " + head + " :: " + text; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The expected lines appear in this order, possibly with others between them.
void expectInOrder(const std::string& log, const std::vector<std::string>& expected) {
    const std::vector<std::string> actual = lines(log);
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < actual.size() && actual[at].rfind(line, 0) != 0) ++at;
        EXPECT_LT(at, actual.size()) << "missing, or out of order: " << line << "\nlog:\n" << log;
        ++at;
    }
}

size_t count(const std::string& log, const std::string& piece) {
    size_t n = 0;
    for (size_t at = log.find(piece); at != std::string::npos; at = log.find(piece, at + 1)) ++n;
    return n;
}

// One set of shader files and its outcome: links selects which registry checks apply, and expected
// lists the log lines in order.
struct BuildCase {
    const char* name;
    const char* vertexFixture;  // empty: the file is missing
    const char* fragmentFixture;
    bool links;
    std::vector<std::string> expected;
};

void PrintTo(const BuildCase& row, std::ostream* out) { *out << row.name; }

class ShaderBuild : public ::testing::TestWithParam<BuildCase> {
protected:
    void SetUp() override { objects_test::resetSharedContext(); }
};

TEST_P(ShaderBuild, RegisterBuildsThePhongProgramAndLogsWhatWentWrong) {
    const BuildCase& row = GetParam();
    // Created before the log and the world, and so destroyed after them: the log's relative path
    // needs bin as the working directory.
    SceneTree tree("shader-build");
    tree.addShaders(row.vertexFixture, row.fragmentFixture);
    txErrorFile log;
    txWorld world(&log);

    // The result is the record's index, not a sign of success: it is 0 for failed builds as well.
    // Whether the program linked shows in programCount and Find().
    EXPECT_EQ(world.Register(), 0);
    expectInOrder(tree.log(), row.expected);
    EXPECT_EQ(count(tree.log(), "not supported"), 0u);
    EXPECT_EQ(count(tree.log(), "glewInit() error"), 0u);
    if (row.links) {
        EXPECT_EQ(world.programCount, 1);
        ASSERT_EQ(world.Find(), &world.programs[0]);
        EXPECT_EQ(world.Find()->name, kVertexPath);
        // A good build adds nothing to the log.
        EXPECT_EQ(lines(tree.log()).size(), 1u) << "only the log's header:\n" << tree.log();
    } else {
        EXPECT_EQ(world.programCount, 0);
        EXPECT_EQ(world.Find(), nullptr);
        EXPECT_EQ(world.programs[0].name, "");
        EXPECT_EQ(count(tree.log(), "not linked"), 1u);
    }
}

// A missing file and an empty one are told apart as an error opening and an error loading. For the
// broken shader only the prefix is given, since the rest is the driver's own text.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShaderBuild,
    ::testing::Values(
        BuildCase{"BothFilesGood", "Plain.vsh", "Diffuse.fsh", true, {}},
        BuildCase{"FragmentMissing",
                  "Plain.vsh",
                  "",
                  false,
                  {record("Shader. Error opening", kFragmentPath), record("Shader", "not linked")}},
        BuildCase{"VertexMissing",
                  "",
                  "Diffuse.fsh",
                  false,
                  {record("Shader. Error opening", kVertexPath), record("Shader", "not linked")}},
        BuildCase{"FragmentEmpty",
                  "Plain.vsh",
                  "Empty.fsh",
                  false,
                  {record("Shader. Error loading", kFragmentPath), record("Shader", "not linked")}},
        BuildCase{"FragmentDoesNotCompile",
                  "Plain.vsh",
                  "Broken.fsh",
                  false,
                  {"+0000000000  - Shader. Info :: ", record("Shader", "not linked")}}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

class ShaderRegistry : public ::testing::Test {
protected:
    void SetUp() override { objects_test::resetSharedContext(); }
};

TEST_F(ShaderRegistry, AFailedBuildIsNotCountedAndItsRecordIsBuiltAgain) {
    SceneTree tree("shader-registry");
    tree.addShaders("Plain.vsh", "");
    txErrorFile log;
    txWorld world(&log);
    EXPECT_EQ(world.Register(), 0);
    EXPECT_EQ(world.Find(), nullptr);

    // Adds only the missing fragment file; the vertex shader is already in the tree and cannot be
    // copied over.
    tree.addShaders("", "Diffuse.fsh");
    EXPECT_EQ(world.Register(), 0);
    // The retry reused record 0, so this call takes record 1 and builds a second program from the
    // same files, with a handle of its own. Find() still returns the first.
    EXPECT_EQ(world.Register(), 1);
    EXPECT_EQ(world.programCount, 2);
    EXPECT_EQ(world.Find(), &world.programs[0]);
    EXPECT_NE(world.programs[0].program, world.programs[1].program);
}

TEST_F(ShaderRegistry, AFullRegistryBuildsNothing) {
    SceneTree tree("shader-registry-full");
    tree.addShaders("Plain.vsh", "Diffuse.fsh");
    txErrorFile log;
    txWorld world(&log);
    EXPECT_EQ(world.Register(), 0);
    // Sets the count by hand instead of building a thousand programs; only record 0 holds a real
    // one.
    world.programCount = 1000;
    EXPECT_EQ(world.Register(), -1);
    EXPECT_EQ(world.programCount, 1000);
    expectInOrder(tree.log(), {record("Shader", "registry full")});

    // A Phong object whose registration got no record sets no uniform and still binds its texture.
    txObj_Sh_Phong phong;
    // No engine links the object here, so its world must be set before Init, which registers
    // through it.
    phong.world = &world;
    phong.Init();
    EXPECT_EQ(phong.index, -1);
    phong.Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The first compile drains what was pending into the log, as OpenGL errors (step -1).
TEST_F(ShaderRegistry, PendingGLErrorsReachTheLogAtTheFirstCompile) {
    SceneTree tree("shader-drain");
    tree.addShaders("Plain.vsh", "Diffuse.fsh");
    txErrorFile log;
    txWorld world(&log);
    // No capability has this value, so GL keeps an error pending until someone asks for it.
    glEnable(0x7FFF);
    world.Register();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(world.programCount, 1);
    expectInOrder(tree.log(), {"-0000000001  - glError :: "});
}

// GLEW leaves an entry null when the driver lacks it; the build then fails instead of calling it.
TEST_F(ShaderRegistry, AMissingEntryPointFailsTheBuild) {
    SceneTree tree("shader-no-entry");
    tree.addShaders("Plain.vsh", "Diffuse.fsh");
    txErrorFile log;
    txWorld world(&log);
    // A first, working build shows that the entry points are loaded, so the pointer saved below is
    // a usable one.
    world.Register();
    ASSERT_EQ(world.programCount, 1);

    const PFNGLCREATESHADEROBJECTARBPROC saved = __glewCreateShaderObjectARB;
    __glewCreateShaderObjectARB = nullptr;
    ShaderProgram program;
    // This program does not come from the registry, so it is given its log by hand.
    program.log = &log;
    const bool built = program.Build(kVertexPath, kFragmentPath);
    // The pointer is global to the process, so it is put back before any check can end the test
    // and leave others with null.
    __glewCreateShaderObjectARB = saved;
    EXPECT_FALSE(built);
    EXPECT_EQ(program.program, 0u);
    EXPECT_EQ(count(tree.log(), record("Shader", "not linked")), 1u);
}

// With the program not linked, every object falls back to the fixed pipeline: the sky shows its
// image's own colours.
TEST_F(ShaderRegistry, WithoutALinkedProgramTheSceneDrawsWithTheFixedPipeline) {
    SceneTree tree("shader-fallback");
    tree.addShaders("Plain.vsh", "");
    tree.addSceneImages();
    // Both objects are declared before the engine that is given their addresses, so they outlive
    // it.
    txObj_Sh_Phong phong;
    txObj_Back sky;
    txEngine engine;
    engine.LinkObject(&phong);
    engine.LinkObject(&sky);
    engine.Init();
    engine.Reshape(256, 256);
    EXPECT_EQ(engine.world->Find(), nullptr);
    EXPECT_EQ(sky.program, nullptr);
    EXPECT_EQ(phong.program, nullptr);

    objects_test::drawFrame(engine);
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
    objects_test::Picture picture;
    // One point in each half of the picture, with a tolerance of 8 because JPEG does not keep
    // colours exactly.
    EXPECT_TRUE(objects_test::near(picture.at(128, 64), {220, 30, 30}, 8));
    EXPECT_TRUE(objects_test::near(picture.at(128, 192), {30, 200, 30}, 8));
    // The engine's own line after the shader errors shows that Init carried on to its end.
    expectInOrder(tree.log(), {record("Shader. Error opening", kFragmentPath), record("Shader", "not linked"),
                               record("txEngine.Init", "Done")});
}

}  // namespace
