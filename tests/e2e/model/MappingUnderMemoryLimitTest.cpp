// An OBJ larger than the whole address space orvalis-inspect may take: the file cannot be mapped, and
// the tool says that memory ran out (not that the model has no faces), exiting 1 without a signal.
// Release tree only: AddressSanitizer cannot run under an address-space limit.
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long long kMiB = 1024 * 1024;

int statusOf(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

TEST(MappingUnderMemoryLimit, InspectSaysMemoryRanOut) {
    const std::string inspect = ORVALIS_BUILD_DIR "/orvalis-inspect";
    const std::string small = testsupport::dataPath("model/cube.obj");
    // The smallest limit (a power of two) under which the tool reads a small model.
    long long own = 0;
    for (long long limit = 16 * kMiB; limit <= 1024 * kMiB && own == 0; limit *= 2)
        if (statusOf("prlimit --as=" + std::to_string(limit) + " -- '" + inspect + "' '" + small +
                     "' >/dev/null 2>&1") == 0)
            own = limit;
    ASSERT_GT(own, 0);

    const std::string folder = testsupport::makeScratchDir("mapping-limit");
    ASSERT_FALSE(folder.empty());
    const std::string model = folder + "/big.obj";
    // A triangle, then zeros to beyond the limit, as a sparse file.
    ASSERT_TRUE(testsupport::writeFile(model, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    ASSERT_EQ(0, truncate(model.c_str(), static_cast<off_t>(own + 64 * kMiB)));
    const std::string errors = folder + "/stderr.txt";
    const int status = statusOf("prlimit --as=" + std::to_string(own) + " -- '" + inspect + "' '" + model +
                                "' >/dev/null 2>'" + errors + "'");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_EQ("orvalis-inspect: " + model + ": memory ran out\n", testsupport::readFile(errors));
    std::remove(model.c_str());
}
