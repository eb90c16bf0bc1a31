#include "tests/support/TestPaths.h"
#include "tests/unit/texture/ToolDecoding.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using texturetest::fixture;
using texturetest::imageMagickPixels;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs orvalis-inspect with the given arguments (no shell quoting needed for these paths).
ToolRun inspect(const std::string& arguments) {
    std::string scratch = testsupport::makeScratchDir("inspect");
    std::string command =
        std::string(ORVALIS_INSPECT) + " " + arguments + " >" + scratch + "/out 2>" + scratch + "/err";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(scratch + "/out"),
            testsupport::readFile(scratch + "/err")};
}

struct WriteCase {
    const char* file;
    const char* map;
    int maxDifference;  // 0 for lossless formats; DXT decoders may round differently
};

class InspectWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(InspectWrite, WritesThePictureTopRowFirstAsImageMagickDecodesIt) {
    const WriteCase& row = GetParam();
    std::string pam = testsupport::makeScratchDir("inspect-pam") + "/out.pam";
    ToolRun run = inspect("--write " + pam + " " + fixture(row.file));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string ours = imageMagickPixels(pam, row.map);
    std::string theirs = imageMagickPixels(fixture(row.file), row.map);
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_FALSE(ours.empty());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<uint8_t>(ours[i]) - static_cast<uint8_t>(theirs[i])));
    EXPECT_LE(worst, row.maxDifference);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InspectWrite,
    testing::Values(WriteCase{"bmp/rgb24.bmp", "rgb", 0}, WriteCase{"bmp/rgba32.bmp", "rgba", 0},
                    WriteCase{"bmp/rle8.bmp", "rgb", 0}, WriteCase{"bmp/mono1-white-first.bmp", "rgb", 0},
                    WriteCase{"tga/rgb24.tga", "rgb", 0}, WriteCase{"tga/rgb24-topleft.tga", "rgb", 0},
                    WriteCase{"tga/rgba32.tga", "rgba", 0}, WriteCase{"tga/grey8-rle.tga", "rgb", 0},
                    WriteCase{"tga/mapped8-rle-netpbm.tga", "rgb", 0}, WriteCase{"dds/bgra32.dds", "rgba", 0},
                    WriteCase{"dds/bgr24.dds", "rgb", 0}, WriteCase{"dds/dxt1.dds", "rgb", 3},
                    WriteCase{"dds/dxt1-256-mips.dds", "rgb", 3}, WriteCase{"dds/dxt5.dds", "rgba", 3},
                    WriteCase{"dds/dxt5-13x7.dds", "rgba", 3}, WriteCase{"dds/dxt5-mips.dds", "rgba", 3}));

TEST(Inspect, PrintsOneJsonObject) {
    ToolRun run = inspect("--json " + fixture("dds/dxt5-mips.dds"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"kind\": \"image\", \"width\": 64, \"height\": 32, \"components\": 4, \"format\": 33779, "
              "\"levels\": 4, \"compressed\": true}\n");
}

TEST(Inspect, PrintsTextByDefault) {
    ToolRun run = inspect(fixture("tga/rgba32.tga"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "kind: image\nwidth: 13\nheight: 7\ncomponents: 4\nformat: 6408 (GL_RGBA)\nlevels: 1\n"
              "compressed: no\n");
}

TEST(Inspect, MissingFileEndsWithItsOwnLine) {
    ToolRun run = inspect(fixture("bmp/missing.bmp"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "orvalis-inspect: no such file\n");
}

TEST(Inspect, FileThatDoesNotLoadFollowsTheLibraryLine) {
    std::string file = fixture("make-fixtures.sh");
    ToolRun run = inspect(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "No loader for " + file + " !!!\norvalis-inspect: cannot load " + file + "\n");
}

TEST(Inspect, ModelEndingsAreNotImages) {
    ToolRun run = inspect(fixture("missing.obj"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find("No loader"), std::string::npos) << run.err;
}

TEST(Inspect, WrongArgumentsShowTheUsage) {
    for (const char* arguments : {"", "--write", "a.bmp b.bmp"}) {
        ToolRun run = inspect(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err, "usage: orvalis-inspect [--json] [--write OUT.pam] FILE\n");
    }
}

}  // namespace
