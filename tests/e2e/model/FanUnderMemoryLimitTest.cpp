// A 40 MB OBJ whose one face line has 20 M corners (f 1 2 3 2 3 ...) as the scene's sofa, under an
// address-space limit a little above what the viewer itself takes: the load fails for want of
// memory, the viewer runs on without the model (and says so in its log) and ends on Escape with
// status 0. orvalis-inspect on the same file under the same kind of limit exits 1, not by a signal.
// Release tree only: AddressSanitizer cannot run under an address-space limit.
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

constexpr long long kMiB = 1024 * 1024;
// Above what the viewer takes, below what the fan's triangles need (some 680 MiB before its edge
// table, which needs gigabytes more).
constexpr long long kMargin = 512 * kMiB;
const char* const kSettings = "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";

bool writeFan(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1";
    const std::string pair(" 2 3");
    std::string chunk;
    for (int i = 0; i < 100000; ++i) chunk += pair;
    for (int i = 0; i < 100; ++i) out << chunk;  // 2 + 20 000 000 corners
    out << "\n";
    return static_cast<bool>(out);
}

// The "VmPeak:" line of a running process, in bytes; -1 when it cannot be read.
long long virtualPeakOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long long kib = -1;
    while (status >> key) {
        if (key == "VmPeak:") {
            status >> kib;
            break;
        }
    }
    return kib < 0 ? -1 : kib * 1024;
}

// Two rasteriser threads, and with a limit, an address-space limit of that many bytes.
void limit(ViewerRun& viewer, long long bytes) {
    std::vector<std::string> launcher;
    if (bytes > 0) launcher = {"prlimit", "--as=" + std::to_string(bytes), "--"};
    viewer.launchThrough(launcher, {"LP_NUM_THREADS=2"});
}

// The wait status of a command line run through the shell.
int statusOf(const std::string& command) { return std::system(command.c_str()); }

TEST(FanUnderMemoryLimit, TheViewerRunsWithoutTheModelAndEndsOnEscape) {
    long long viewerSize = -1;
    {
        ViewerSetup setup;
        setup.mainIni = kSettings;
        ViewerRun plain(setup);
        limit(plain, 0);
        ASSERT_TRUE(plain.start());
        viewerSize = virtualPeakOf(plain.pid());
        EXPECT_EQ(0, plain.quit(seconds(20)).exitStatus);
    }
    ASSERT_GT(viewerSize, 0);
    std::printf("viewer's own virtual size %lld MiB, limit %lld MiB\n", viewerSize / kMiB, (viewerSize + kMargin) / kMiB);

    ViewerSetup setup;
    setup.mainIni = kSettings;
    setup.copyResources = true;
    ViewerRun viewer(setup);
    limit(viewer, viewerSize + kMargin);
    ASSERT_TRUE(writeFan(viewer.root() + "/Resources/Models/Sofa/Sofa.obj"));
    ASSERT_TRUE(viewer.start()) << "limit " << (viewerSize + kMargin) / kMiB << " MiB";
    ViewerOutcome outcome = viewer.quit(seconds(30));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(0, outcome.signal);
    EXPECT_EQ(0, outcome.exitStatus);
    EXPECT_NE(std::string::npos, outcome.log.find("Model. Error Loading :: Root = null")) << outcome.log;
}

TEST(FanUnderMemoryLimit, InspectExitsOneWithoutASignal) {
    const std::string inspect = ORVALIS_BUILD_DIR "/orvalis-inspect";
    const std::string small = testsupport::dataPath("model/cube.obj");
    // The smallest limit under which the tool reads a small model: its own size, measured.
    long long own = 0;
    for (long long limit = 16 * kMiB; limit <= 1024 * kMiB && own == 0; limit *= 2)
        if (statusOf("prlimit --as=" + std::to_string(limit) + " -- '" + inspect + "' '" + small + "' >/dev/null 2>&1") ==
            0)
            own = limit;
    ASSERT_GT(own, 0);
    std::printf("orvalis-inspect runs under %lld MiB, limit %lld MiB\n", own / kMiB, (own + kMargin) / kMiB);

    const std::string folder = testsupport::makeScratchDir("fan-inspect");
    ASSERT_FALSE(folder.empty());
    const std::string fan = folder + "/fan.obj";
    ASSERT_TRUE(writeFan(fan));
    const std::string errors = folder + "/stderr.txt";
    int status = statusOf("prlimit --as=" + std::to_string(own + kMargin) + " -- '" + inspect + "' '" + fan +
                          "' >/dev/null 2>'" + errors + "'");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_NE(std::string::npos, testsupport::readFile(errors).find("fan.obj: memory ran out")) << testsupport::readFile(errors);
    std::remove(fan.c_str());
}

}  // namespace
