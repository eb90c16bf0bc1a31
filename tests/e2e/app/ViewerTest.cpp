/*
 * Starts the viewer as a separate process for each test, sends it input or lets it run, and judges
 * it by its exit status, log, standard error, window and CPU time. A test describes its scratch
 * tree in a ViewerSetup, starts a ViewerRun from it and ends with quit, whose ViewerOutcome goes
 * through expectCleanExit. The log is complete only once the process has ended, so log checks come
 * after quit, while checks on the window or on running() must come before it.
 */
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::kEverythingOff;
using testsupport::kEverythingOn;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

// These are compared byte for byte, spacing and newline included. The zeros are part of the match,
// so the same message under another number would not count.
const std::string kHeader = "Step         |     Message head     |     Text\n";
const std::string kConstructed = "+0000000000  - txEngine.Constructor :: Done\n";
const std::string kIniMissing = "+0000000000  - ! Ini File == NULL ! ::  \n";
const std::string kInitialised = "+0000000000  - txEngine.Init :: Done\n";

// Neither sanitizer may have reported anything.
void expectNoSanitizerReport(const ViewerOutcome& outcome) {
    EXPECT_EQ(outcome.standardError.find("AddressSanitizer"), std::string::npos) << outcome.standardError;
    // UndefinedBehaviorSanitizer words its reports this way and by default lets the program go on,
    // so the exit status alone could still be 0.
    EXPECT_EQ(outcome.standardError.find("runtime error"), std::string::npos) << outcome.standardError;
}

// EXPECT rather than ASSERT, so one failure still shows the other results and the calling test
// goes on to its log checks.
void expectCleanExit(const ViewerOutcome& outcome) {
    EXPECT_TRUE(outcome.exited) << "killed after the wait, signal " << outcome.signal;
    EXPECT_EQ(outcome.exitStatus, 0);
    expectNoSanitizerReport(outcome);
}

TEST(Viewer, StartupHeadsTheLogAndRecordsTheEngine) {
    ViewerRun viewer(ViewerSetup{kEverythingOn, true, true});
    ASSERT_TRUE(viewer.start());
    ViewerOutcome outcome = viewer.quit(seconds(10));
    expectCleanExit(outcome);
    // This has to be an ASSERT: with a log shorter than the header, the next line's substr would
    // start past the end and throw.
    ASSERT_EQ(outcome.log.substr(0, kHeader.size()), kHeader);
    EXPECT_EQ(outcome.log.substr(kHeader.size(), kConstructed.size()), kConstructed);
    // The leading newline ties the match to the start of a line; other records may stand between
    // it and the constructor's.
    EXPECT_NE(outcome.log.find("\n" + kInitialised), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find("! Ini File == NULL !"), std::string::npos);
}

TEST(Viewer, MissingSettingsFileIsLoggedOnce) {
    ViewerRun viewer(ViewerSetup{std::nullopt, true, true});
    ASSERT_TRUE(viewer.start());
    ViewerOutcome outcome = viewer.quit(seconds(10));
    expectCleanExit(outcome);
    EXPECT_EQ(outcome.log.substr(0, kHeader.size() + kConstructed.size() + kIniMissing.size()),
              kHeader + kConstructed + kIniMissing);
    // First and last occurrence coincide only if there is one, or none; the comparison above
    // already rules out none.
    EXPECT_EQ(outcome.log.find(kIniMissing), outcome.log.rfind(kIniMissing));
    EXPECT_NE(outcome.log.find("\n" + kInitialised), std::string::npos) << outcome.log;
}

TEST(Viewer, EscapeEndsItWithStatusZeroWithinASecond) {
    ViewerRun viewer(ViewerSetup{kEverythingOff, false, true});
    ASSERT_TRUE(viewer.start());
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(viewer.running());
    // The one second of the test's name is the wait given here; the other tests allow ten.
    expectCleanExit(viewer.quit(seconds(1)));
}

TEST(Viewer, RunsWithoutALogFolder) {
    ViewerRun viewer(ViewerSetup{kEverythingOn, true, false});
    ASSERT_TRUE(viewer.start());
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_TRUE(viewer.running());
    ViewerOutcome outcome = viewer.quit(seconds(10));
    expectCleanExit(outcome);
    struct stat status {};
    // stat fails on a path that does not exist, so a nonzero result after the exit shows that the
    // viewer did not create the folder.
    EXPECT_NE(::stat((viewer.root() + "/Log").c_str(), &status), 0);
}

TEST(Viewer, WindowCoversTheScreen) {
    ViewerRun viewer(ViewerSetup{kEverythingOff, false, true});
    ASSERT_TRUE(viewer.start());
    std::this_thread::sleep_for(milliseconds(500));
    int width = 0, height = 0;
    ASSERT_TRUE(viewer.windowSize(width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);

    std::string picture = viewer.root() + "/screen.png";
    ASSERT_TRUE(viewer.screenshot(picture));
    testsupport::Image image;
    ASSERT_TRUE(testsupport::readImage(picture, image));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    expectCleanExit(viewer.quit(seconds(10)));
}

// Between frames the viewer sleeps instead of spinning: over some seconds of a cheap scene its CPU
// time stays well below the time that passed.
TEST(Viewer, IdlesBetweenFrames) {
    ViewerRun viewer(ViewerSetup{kEverythingOff, false, true});
    ASSERT_TRUE(viewer.start());
    std::this_thread::sleep_for(milliseconds(500));
    // The clock is read before the first CPU figures and again after the last, so the wall time
    // encloses the CPU interval. Over 5 seconds the main thread may use up to about 2.5.
    auto begin = std::chrono::steady_clock::now();
    double cpuBefore = viewer.cpuSecondsSoFar();
    double loopBefore = viewer.mainThreadCpuSecondsSoFar();
    std::this_thread::sleep_for(seconds(5));
    double cpuAfter = viewer.cpuSecondsSoFar();
    double loopAfter = viewer.mainThreadCpuSecondsSoFar();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_GE(loopBefore, 0);
    // A loop that spins holds its thread for the whole wait; the driver's rasteriser threads, which
    // share the process's figure, are not the loop's and vary with the machine's load.
    EXPECT_LT(loopAfter - loopBefore, wall / 2) << "main thread CPU " << loopAfter - loopBefore << " s over " << wall << " s";
    // The whole process's figure is only printed, never checked.
    std::printf("viewer CPU %.2f s (main thread %.2f s) over %.2f s\n", cpuAfter - cpuBefore, loopAfter - loopBefore, wall);
    expectCleanExit(viewer.quit(seconds(10)));
}

// Every control of the key, special key, wheel and drag tables, sent through the X server.
TEST(Viewer, ControlsThroughTheXServerKeepItRunning) {
    ViewerRun viewer(ViewerSetup{kEverythingOn, true, true});
    ASSERT_TRUE(viewer.start());
    ASSERT_TRUE(viewer.keys({"w", "s", "a", "d", "W", "A", "S", "D", "Return", "q", "space"}));
    ASSERT_TRUE(viewer.keys({"Up", "Down", "Left", "Right", "shift+Up", "Page_Up", "F1"}));
    // X reports the wheel as buttons 4 and 5, so this is three notches each way.
    ASSERT_TRUE(viewer.click(4, 3));
    ASSERT_TRUE(viewer.click(5, 3));
    ASSERT_TRUE(viewer.drag({{512, 384}, {600, 384}, {600, 500}, {400, 300}}));
    // Drags that reach every border, where the pointer is warped back to the centre.
    ASSERT_TRUE(viewer.drag({{512, 384}, {2, 384}, {1022, 384}, {512, 2}, {512, 766}, {1, 1}}));
    // Gives the viewer time to work through input still queued before it is asked whether it is
    // running.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(viewer.running());
    ViewerOutcome outcome = viewer.quit(seconds(10));
    expectCleanExit(outcome);
    EXPECT_NE(outcome.log.find("\n" + kInitialised), std::string::npos) << outcome.log;
}

}  // namespace
