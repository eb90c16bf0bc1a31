// The viewer as the only client of an X server that resets whenever its last client leaves, as
// xvfb-run and kiosk sessions start it: forty starts in a row, every one draws its picture.
#include "tests/support/SettingsTexts.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using std::chrono::seconds;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

constexpr int kStarts = 40;

TEST(ResettingServer, EveryStartOfFortyOpensItsWindow) {
    ViewerSetup setup{testsupport::kEverythingOn, true, true};
    setup.serverResets = true;
    setup.arguments = {"--window", "64x48", "--screenshot", "../shot.png", "--frames", "1"};
    ViewerRun viewer(setup);
    int failed = 0;
    for (int start = 0; start < kStarts; ++start) {
        ASSERT_TRUE(viewer.launch()) << "start " << start;
        const ViewerOutcome outcome = viewer.waitForExit(seconds(60));
        const bool drawn = outcome.exited && outcome.exitStatus == 0;
        if (!drawn) ++failed;
        EXPECT_TRUE(drawn) << "start " << start << ": status " << outcome.exitStatus << ", " << outcome.standardError;
    }
    EXPECT_EQ(failed, 0) << "of " << kStarts << " starts";
}

}  // namespace
