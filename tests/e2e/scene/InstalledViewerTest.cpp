// The viewer as a package installs it (cmake --install into a scratch prefix), started from folders
// that are not laid out as the source tree, and the build's own viewer started from an empty folder.
#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using std::chrono::seconds;
using testsupport::Image;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const std::string kHeader = "Step         |     Message head     |     Text\n";
const char* const kMissingLine = "orvalis: neither Main.ini nor ../Resources/ found in ";

// Installs this build tree under prefix; true when cmake says so.
bool install(const std::string& prefix) {
    std::string command = std::string("'" ORVALIS_CMAKE_COMMAND "' --install '" ORVALIS_BUILD_DIR "' --prefix '") +
                          prefix + "' > '" + prefix + ".log' 2>&1";
    return std::system(command.c_str()) == 0;
}

bool exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// A scratch tree with nothing of the source tree's layout: the viewer starts in its empty folder
// "elsewhere", with its state folder under the scratch tree.
ViewerSetup unrelatedFolder(const std::string& program) {
    ViewerSetup setup;
    setup.mainIni = std::nullopt;
    setup.resources = false;
    setup.logFolder = false;
    setup.program = program;
    setup.workingDirectory = "elsewhere";
    return setup;
}

class InstalledViewer : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = testsupport::makeScratchDir("installed");
        ASSERT_FALSE(scratch.empty());
        prefix = scratch + "/prefix";
        ASSERT_TRUE(install(prefix)) << testsupport::readFile(prefix + ".log");
        state = scratch + "/state";
    }
    // Kept for a look when the test has failed, as the viewer's scratch tree is.
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) std::filesystem::remove_all(scratch, ignored);
    }

    std::string scratch, prefix, state;
};

TEST_F(InstalledViewer, StartedElsewhereDrawsFromItsDataAndLogsToTheStateFolder) {
    ViewerSetup setup = unrelatedFolder(prefix + "/bin/orvalis");
    setup.environment = {"XDG_STATE_HOME=" + state};
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    Image image;
    EXPECT_TRUE(scenetest::waitForScene(viewer, image, seconds(30)));
    ViewerOutcome outcome = viewer.quit(seconds(15));
    scenetest::expectCleanEnd(outcome);

    std::string log = testsupport::readFile(state + "/orvalis/Main.log");
    EXPECT_EQ(log.substr(0, kHeader.size()), kHeader) << log;
    EXPECT_NE(log.find("txEngine.Init :: Done"), std::string::npos) << log;
    // The installed Main.ini was read and every scene file found.
    EXPECT_EQ(log.find("! Ini File == NULL !"), std::string::npos) << log;
    EXPECT_EQ(outcome.standardError.find("Cannot load"), std::string::npos) << outcome.standardError;
    EXPECT_EQ(outcome.standardError.find(kMissingLine), std::string::npos) << outcome.standardError;
    EXPECT_FALSE(exists(viewer.root() + "/elsewhere/Main.log"));
}

// Without XDG_STATE_HOME the state folder is ~/.local/state/orvalis, made when missing.
TEST_F(InstalledViewer, DefaultStateFolderIsMadeUnderHome) {
    ViewerSetup setup = unrelatedFolder(prefix + "/bin/orvalis");
    setup.mainIni = "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n";
    const std::string home = scratch + "/home";
    ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
    setup.environment = {"HOME=" + home, "XDG_STATE_HOME="};
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    scenetest::expectCleanEnd(viewer.quit(seconds(15)));
    std::string log = testsupport::readFile(home + "/.local/state/orvalis/Main.log");
    EXPECT_NE(log.find("txEngine.Init :: Done"), std::string::npos) << log;
}

// From a folder laid out as the design expects, the installed viewer is the design's viewer: that
// folder's Main.ini, ../Resources and ../Log.
TEST_F(InstalledViewer, StartedFromADesignLayoutUsesIt) {
    ViewerSetup setup;
    setup.mainIni = "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n";
    setup.program = prefix + "/bin/orvalis";
    setup.environment = {"XDG_STATE_HOME=" + state};
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    ViewerOutcome outcome = viewer.quit(seconds(15));
    scenetest::expectCleanEnd(outcome);
    EXPECT_NE(outcome.log.find("txEngine.Init :: Done"), std::string::npos) << outcome.log;
    EXPECT_FALSE(exists(state + "/orvalis"));
    EXPECT_EQ(outcome.standardError.find(kMissingLine), std::string::npos) << outcome.standardError;
}

// A copy of the build's viewer where nothing of a tree surrounds it; false when it cannot be made.
bool copyViewer(const std::string& copy) {
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), failed);
    return !failed && std::filesystem::copy_file(ORVALIS_BUILD_DIR "/orvalis", copy, failed) && !failed;
}

// A copy of the build's viewer, outside the source tree, has neither a tree around it nor installed
// data beside it: from an empty folder it says what it looked for first, then runs as designed
// (every scene file missing, ../Log/Main.log written).
TEST(UninstalledViewer, StartedFromAnEmptyFolderSaysWhy) {
    const std::string programFolder = testsupport::makeScratchDir("program");
    ASSERT_FALSE(programFolder.empty());
    ASSERT_TRUE(copyViewer(programFolder + "/orvalis"));
    ViewerSetup setup = unrelatedFolder(programFolder + "/orvalis");
    setup.logFolder = true;
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    ViewerOutcome outcome = viewer.quit(seconds(15));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);

    const std::string folder = viewer.root() + "/elsewhere";
    const std::string tree = std::filesystem::path(programFolder).parent_path().string();
    const std::string expected =
        kMissingLine + folder + ", nor bin/Main.ini with Resources/ in " + tree + ", and no installed data in ";
    ASSERT_EQ(outcome.standardError.substr(0, expected.size()), expected) << outcome.standardError;
    const std::string firstLine = outcome.standardError.substr(0, outcome.standardError.find('\n'));
    EXPECT_NE(firstLine.find("start the viewer from the bin/ folder"), std::string::npos) << firstLine;
    EXPECT_NE(firstLine.find("./run.sh"), std::string::npos) << firstLine;
    EXPECT_NE(outcome.standardError.find("\nCannot load \"../Resources/Images/"), std::string::npos)
        << outcome.standardError;
    EXPECT_NE(outcome.log.find("! Ini File == NULL !"), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("txEngine.Init :: Done"), std::string::npos) << outcome.log;
    std::error_code ignored;
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(programFolder, ignored);
}

// A build folder inside a source tree, the viewer started from the tree's root (build/orvalis): it
// finds bin/Main.ini and Resources/ around its own folder and works from bin/, as ./run.sh does.
TEST(UninstalledViewer, StartedFromTheRootOfItsTreeFindsTheScene) {
    ViewerSetup setup;
    setup.mainIni = "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG 1;\n";
    setup.program = "build/orvalis";
    setup.workingDirectory = ".";
    setup.arguments = {"--window", "160x120", "--screenshot", "shot.png", "--frames", "1"};
    ViewerRun viewer(setup);
    ASSERT_TRUE(copyViewer(viewer.root() + "/build/orvalis"));
    ASSERT_TRUE(viewer.launch());
    const ViewerOutcome outcome = viewer.waitForExit(seconds(60));
    scenetest::expectCleanEnd(outcome);
    EXPECT_EQ(outcome.standardError.find(kMissingLine), std::string::npos) << outcome.standardError;
    EXPECT_EQ(outcome.standardError.find("Cannot load"), std::string::npos) << outcome.standardError;
    EXPECT_NE(outcome.log.find("txEngine.Init :: Done"), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find("! Ini File == NULL !"), std::string::npos) << outcome.log;
    EXPECT_TRUE(exists(viewer.root() + "/shot.png"));
}

}  // namespace
