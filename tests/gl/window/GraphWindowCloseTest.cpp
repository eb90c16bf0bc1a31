#include "engine/txEngine.h"
#include "window/GraphWindowCallbacks.h"
#include "window/txGraphWindow.h"

#include "tests/support/TestPaths.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The death test's child runs this test again from the start in a fresh process (it must not share
// the parent's X connection, whose window Close destroys), so the log's place is handed down
// through the environment.
std::string sharedLogPath() {
    const char* inherited = std::getenv("ORVALIS_CLOSE_TEST_LOG");
    if (inherited) return inherited;
    std::string path = testsupport::makeScratchDir("close") + "/Main.log";
    setenv("ORVALIS_CLOSE_TEST_LOG", path.c_str(), 1);
    return path;
}

void pressEscapeWithAPendingGlError(const std::string& logPath) {
    txEngine* engine = new txEngine(logPath.c_str());
    static txGraphWindow window;
    window.SetEngine(engine);
    window.windowId = glutGetWindow();
    window.MakeCurrent();
    glEnable(0x7fff);
    graphwindow::keyboard(27, 0, 0);
}

TEST(GraphWindowClose, EscapeReleasesTheEngineAndExitsWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string path = sharedLogPath();
    EXPECT_EXIT(pressEscapeWithAPendingGlError(path), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(testsupport::readFile(path),
              "Step         |     Message head     |     Text\n"
              "+0000000000  - txEngine.Constructor :: Done\n"
              "-0000000001  - glError :: invalid enumerant\n");
    unsetenv("ORVALIS_CLOSE_TEST_LOG");
}

}  // namespace
