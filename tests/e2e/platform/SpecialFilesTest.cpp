// The real viewer where its files should be finds FIFOs and a device: it neither waits for a
// writer nor reads without end. Each such file takes the path of a missing one (settings "! Ini
// File == NULL !", images "Cannot load", shaders "Shader. Error opening", models left out, the log
// disabled), the window opens within seconds and Escape ends the viewer with status 0.
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

// The viewer's own peak is some 120 MB (more under the sanitizers); a settings file read from
// /dev/zero without a limit passes gigabytes before the window opens.
const long kSmallPeakKb = 1024 * 1024;

std::string record(const std::string& head, const std::string& text) {
    return "+0000000000  - " + head + " :: " + text + "\n";
}

// A FIFO in place of a file of the copied scene tree.
void replaceByFifo(const std::string& path) {
    std::remove(path.c_str());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// Starts the viewer and expects its window within the time a plain start takes, with room to spare.
void expectPromptStart(ViewerRun& viewer) {
    const Clock::time_point started = Clock::now();
    ASSERT_TRUE(viewer.start());
    EXPECT_LT(Clock::now() - started, seconds(30));
}

TEST(ViewerSpecialFiles, FifosInTheSceneAndSettingsFromDevZero) {
    ViewerRun viewer(ViewerSetup{std::nullopt, true, true, true});
    const std::string resources = viewer.root() + "/Resources/";
    ASSERT_EQ(::symlink("/dev/zero", (viewer.root() + "/bin/Main.ini").c_str()), 0);
    replaceByFifo(resources + "Images/Sky5.jpg");
    replaceByFifo(resources + "Models/Sofa/Sofa.obj");
    replaceByFifo(resources + "Shaders/Phong.fsh");

    expectPromptStart(viewer);
    const ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_TRUE(outcome.exited) << "killed after the wait, signal " << outcome.signal;
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_LT(outcome.peakResidentKb, kSmallPeakKb) << "kB at the peak";
    EXPECT_NE(outcome.log.find(record("! Ini File == NULL !", " ")), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find(record("Shader. Error opening", "../Resources/Shaders/Phong.fsh")), std::string::npos)
        << outcome.log;
    EXPECT_EQ(outcome.standardError, "Cannot load \"../Resources/Images/Sky5.jpg\"\n");
}

TEST(ViewerSpecialFiles, FifosAsSettingsFileAndLog) {
    ViewerRun viewer(ViewerSetup{std::nullopt, true, true});
    const std::string logPath = viewer.root() + "/Log/Main.log";
    replaceByFifo(viewer.root() + "/bin/Main.ini");
    replaceByFifo(logPath);
    // A reader on the log's FIFO: a viewer that opened it for writing would not fail to.
    const int reader = ::open(logPath.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    expectPromptStart(viewer);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "the log was written to a FIFO";
    ::close(reader);
    // Reading the outcome's log must not wait on the FIFO.
    std::remove(logPath.c_str());
    const ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_TRUE(outcome.exited) << "killed after the wait, signal " << outcome.signal;
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardError, "");
}

}  // namespace
