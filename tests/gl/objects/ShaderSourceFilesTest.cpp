// Shader sources that are not regular files, or larger than 1 MiB, are failed opens: the build logs
// "Shader. Error opening" with the path and goes on as for a missing file (the program does not
// link). A source of exactly 1 MiB still builds.
#include <GL/glew.h>

#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "tests/gl/objects/SceneTree.h"
#include "tests/gl/objects/SharedContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>
#include <string>

namespace {

const char kFragmentPath[] = "../Resources/Shaders/Phong.fsh";

enum class Source { fifo, folder, padded };

struct SourceCase {
    const char* label;
    Source source;
    size_t bytes;  // of the padded source
    bool links;
};

std::ostream& operator<<(std::ostream& out, const SourceCase& c) { return out << c.label; }

class ShaderSourceFiles : public ::testing::TestWithParam<SourceCase> {
protected:
    void SetUp() override { objects_test::resetSharedContext(); }
};

TEST_P(ShaderSourceFiles, OnlyRegularFilesUpToOneMebibyteAreRead) {
    const SourceCase& c = GetParam();
    SceneTree tree("shader-source");
    tree.addShaders("Plain.vsh", "");
    const std::string path = tree.root + "/Resources/Shaders/Phong.fsh";
    switch (c.source) {
    case Source::fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Source::folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
    case Source::padded: {
        // A working shader followed by a comment that fills it up to the size.
        std::string text = testsupport::readFile(testsupport::dataPath("objects/Shaders/Diffuse.fsh")) + "//";
        ASSERT_LT(text.size(), c.bytes);
        text.resize(c.bytes - 1, 'x');
        text += '\n';
        ASSERT_TRUE(testsupport::writeFile(path, text));
        break;
    }
    }
    txErrorFile log;
    txWorld world(&log);
    world.Register();
    const std::string opening = "+0000000000  - Shader. Error opening :: " + std::string(kFragmentPath) + "\n";
    EXPECT_EQ(world.programCount, c.links ? 1 : 0) << tree.log();
    EXPECT_EQ(tree.log().find(opening) != std::string::npos, !c.links) << tree.log();
}

INSTANTIATE_TEST_SUITE_P(Sources, ShaderSourceFiles,
                         ::testing::Values(SourceCase{"Fifo", Source::fifo, 0, false},
                                           SourceCase{"Folder", Source::folder, 0, false},
                                           SourceCase{"OneMebibyte", Source::padded, 1 << 20, true},
                                           SourceCase{"OneByteMore", Source::padded, (1 << 20) + 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
