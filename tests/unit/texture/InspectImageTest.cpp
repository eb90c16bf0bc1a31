/*
 * Runs the orvalis-inspect program as a separate process and judges it by its exit status, its two
 * output streams and the pictures it writes. Each run goes through inspect(), which redirects the
 * streams into a scratch folder and returns them as a ToolRun. Pixel tests then let ImageMagick
 * decode the written picture and compare bytes, while the others compare the text. The expected
 * statuses are 0 for success, 1 for a refused file and 2 for wrong arguments.
 */
#include "tests/support/TestPaths.h"
#include "tests/unit/texture/TextureFiles.h"
#include "tests/unit/texture/ToolDecoding.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using texturetest::fixture;
using texturetest::imageMagickPixels;

struct ToolRun {
    // -1 when the command did not exit normally, which matches none of the statuses the tests
    // expect.
    int status;
    std::string out;
    std::string err;
};

// Runs orvalis-inspect with the given arguments (no shell quoting needed for these paths).
ToolRun inspect(const std::string& arguments) {
    std::string scratch = testsupport::makeScratchDir("inspect");
    // The shell splits the arguments at spaces, so "--json --help x.bmp" arrives as three
    // arguments, and a path with a space in it would arrive as two.
    std::string command =
        std::string(ORVALIS_INSPECT) + " " + arguments + " >" + scratch + "/out 2>" + scratch + "/err";
    // std::system gives a wait status, not an exit code: on Linux an exit with 1 comes back as
    // 256, so it has to be unpacked before a test compares it.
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

// ImageMagick decodes both the PAM and the fixture with the same channel map, and bytes are
// matched by position, so rows in the wrong order show up as differences although the sizes agree.
TEST_P(InspectWrite, WritesThePictureTopRowFirstAsImageMagickDecodesIt) {
    const WriteCase& row = GetParam();
    std::string pam = testsupport::makeScratchDir("inspect-pam") + "/out.pam";
    ToolRun run = inspect("--write " + pam + " " + fixture(row.file));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string ours = imageMagickPixels(pam, row.map);
    std::string theirs = imageMagickPixels(fixture(row.file), row.map);
    ASSERT_EQ(ours.size(), theirs.size());
    // Two empty strings have equal sizes and would leave worst at 0, so without this check the
    // test could pass having compared nothing.
    ASSERT_FALSE(ours.empty());
    int worst = 0;
    // The casts matter where char is signed: bytes 0x7F and 0x80 differ by 1, but as signed chars
    // they are 127 and -128 and would differ by 255.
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

// The whole output is compared, so key order, spacing and the final newline all count. JSON gives
// the format as a bare number, where the text form adds the GL name.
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

// Every image fixture the tool loads, written as PNG and as PAM, reads back as the same pixels.
TEST(Inspect, PngAndPamOfEveryImageFixtureHoldTheSamePixels) {
    const std::string scratch = testsupport::makeScratchDir("inspect-png");
    int compared = 0;
    for (const char* folder : {"texture/bmp", "texture/tga", "texture/dds", "codecs"}) {
        const std::string directory = testsupport::dataPath(folder);
        std::vector<std::string> names;
        DIR* listing = opendir(directory.c_str());
        ASSERT_NE(listing, nullptr) << directory;
        while (dirent* entry = readdir(listing)) names.push_back(entry->d_name);
        closedir(listing);
        for (const std::string& name : names) {
            const size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            const std::string extension = name.substr(dot + 1);
            // This also drops the "." and ".." entries of the listing: both contain a dot, but
            // nothing follows the last one, so their extension is empty.
            if (extension != "bmp" && extension != "tga" && extension != "dds" && extension != "jpg" &&
                extension != "png")
                continue;
            const std::string file = directory + "/" + name;
            ToolRun asPng = inspect("--write " + scratch + "/out.png " + file);
            ToolRun asPam = inspect("--write " + scratch + "/out.pam " + file);
            // Both formats must accept or refuse a fixture alike. The status is settled before a
            // picture is read, because all fixtures write to the same two names and an earlier
            // picture may still lie there.
            ASSERT_EQ(asPng.status, asPam.status) << file;
            if (asPng.status != 0) continue;  // refused fixtures: the refusal tests cover them
            std::string png = imageMagickPixels(scratch + "/out.png", "rgba");
            ASSERT_FALSE(png.empty()) << file;
            EXPECT_EQ(png, imageMagickPixels(scratch + "/out.pam", "rgba")) << file;
            ++compared;
        }
    }
    // Refused fixtures are skipped silently, so this floor keeps the test from passing when the
    // tool refuses nearly everything or the folders hold few images.
    EXPECT_GT(compared, 60);
}

TEST(Inspect, HelpPrintsTheUsageAndSucceeds) {
    for (const char* argument : {"--help", "-h", "--json --help x.bmp"}) {
        ToolRun run = inspect(argument);
        EXPECT_EQ(run.status, 0) << argument;
        EXPECT_EQ(run.err, "") << argument;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // usage line must come first, and what follows it is left open.
        EXPECT_EQ(run.out.rfind("usage: orvalis-inspect [--json] [--write OUT.png|OUT.pam] FILE\n", 0), 0u) << run.out;
    }
}

struct RefusedFile {
    const char* name;
    std::string file;  // a bare name: written with bytes into a scratch folder
    std::string bytes;
    std::string kind;  // "" when no loader or reader is chosen
    std::string reason;
};

void PrintTo(const RefusedFile& row, std::ostream* out) { *out << row.name; }

class InspectRefused : public testing::TestWithParam<RefusedFile> {};

// Text: the reason after the file name on standard error. JSON: the same reason in one object.
TEST_P(InspectRefused, SaysWhyAndFails) {
    const RefusedFile& row = GetParam();
    std::string file = row.file;
    // A slash marks a path to use as it stands. The missing-file rows are paths too, so nothing
    // gets created for them and the tool really finds no file.
    if (file.find('/') == std::string::npos) {
        file = testsupport::makeScratchDir("inspect-refused") + "/" + row.file;
        ASSERT_TRUE(testsupport::writeFile(file, row.bytes));
    }
    ToolRun text = inspect(file);
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    const std::string line = "orvalis-inspect: " + file + ": " + row.reason + "\n";
    // Only the libraries' own lines may come before it.
    ASSERT_GE(text.err.size(), line.size()) << text.err;
    // The size check above keeps this subtraction from wrapping round to a huge offset, at which
    // substr would throw.
    EXPECT_EQ(text.err.substr(text.err.size() - line.size()), line);

    ToolRun json = inspect("--json " + file);
    EXPECT_EQ(json.status, 1);
    // The key is left out, not written empty. The row for missing.bmp has no kind although .bmp
    // files have a loader, while empty.tga reports "image": a missing file is refused before a
    // kind is reported.
    const std::string kind = row.kind.empty() ? "" : "\"kind\": \"" + row.kind + "\", ";
    EXPECT_EQ(json.out, "{" + kind + "\"file\": \"" + file + "\", \"refused\": \"" + row.reason + "\"}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, InspectRefused,
    testing::Values(
        RefusedFile{"MissingFile", fixture("bmp/missing.bmp"), "", "", "no such file"},
        RefusedFile{"MissingModel", fixture("missing.obj"), "", "", "no such file"},
        RefusedFile{"UnknownExtension", fixture("make-fixtures.sh"), "", "", "no loader or reader for .sh"},
        RefusedFile{"NoExtension", "noextension", "data", "", "no loader or reader for a name without an extension"},
        RefusedFile{"EmptyFile", "empty.tga", "", "image", "empty file"},
        RefusedFile{"CmykJpeg", testsupport::dataPath("codecs/cmyk.jpg"), "", "image", "JPEG in CMYK"},
        RefusedFile{"BrokenPng", testsupport::dataPath("codecs/cut-after-header.png"), "", "image",
                    "libpng: Read error"},
        RefusedFile{"Os2Bitmap", "os2.bmp", texturetest::bmpFile({1, 1, 24, 0, "", std::string(4, '\0'), 12}),
                    "image", "BMP info header of 12 bytes"},
        RefusedFile{"SideAbove16384", "wide.tga", texturetest::tgaFile(2, 20000, 1, 24, ""), "image",
                    "image of 20000 × 1 (sides up to 16 384)"}),
    [](const testing::TestParamInfo<RefusedFile>& info) { return info.param.name; });

// A model that reads as nothing to draw is refused with the reason the model file entry gives.
TEST(Inspect, ModelWithNothingToDrawIsRefused) {
    const std::string file = testsupport::makeScratchDir("inspect-model") + "/garbage.obj";
    ASSERT_TRUE(testsupport::writeFile(file, "garbage\n"));
    ToolRun text = inspect(file);
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    const std::string prefix = "orvalis-inspect: " + file + ": ";
    EXPECT_EQ(text.err.rfind(prefix, 0), 0u) << text.err;
    // The extra 1 stands for the final newline, so at least one character of reason must follow
    // the prefix.
    EXPECT_GT(text.err.size(), prefix.size() + 1) << text.err;
    ToolRun json = inspect("--json " + file);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out.rfind("{\"kind\": \"model\", \"file\": \"" + file + "\", \"refused\": \"", 0), 0u) << json.out;
}

// Writing a picture from a model name counts as wrong usage with status 2, not as a refused file
// with status 1. Here the usage line must be all of standard error.
TEST(Inspect, WrongArgumentsShowTheUsage) {
    for (const char* arguments : {"", "--write", "a.bmp b.bmp", "--write x.pam model.obj"}) {
        ToolRun run = inspect(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err, "usage: orvalis-inspect [--json] [--write OUT.png|OUT.pam] FILE\n");
    }
}

}  // namespace
