// What the real programs say when a file, a name or a limit is in the way: one exact line each, and
// the exit status.
#include "tests/support/AddressSanitizer.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

// Picks the executable: Viewer keeps the default of ViewerSetup, Inspector replaces it with
// ORVALIS_INSPECT.
enum class Program { Viewer, Inspector };

// One run of a program and the whole of what it must write to standard error. A status of 0 goes
// with the cases where the viewer reports a problem and still draws its picture; the refusals
// expect 1.
struct MessageCase {
    const char* label;
    Program program;
    std::vector<std::string> arguments;  // from bin/ of the scratch tree
    std::vector<std::string> launcher;   // a limit the program is started under; empty: none
    bool display;                        // the viewer draws (and ends after its --screenshot)
    int status;
    std::string line;  // all of standard error; "<root>" stands for the scratch tree
};

// GoogleTest prints a failing parameter through this, so the label appears instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const MessageCase& c) { return out << c.label; }

// Makes a drawing run end by itself after one small frame. The picture lands in the root of the
// scratch tree, since paths count from bin/.
const std::vector<std::string> kOneFrame = {"--window", "64x48", "--frames", "1", "--screenshot", "../shot.png"};

// Takes its own copy, so the case's arguments come first and the shared list stays unchanged.
std::vector<std::string> withOneFrame(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), kOneFrame.begin(), kOneFrame.end());
    return arguments;
}

// Standard error is compared whole, so these names must match the viewer's message in wording and
// order.
const char kSettingNames[] = "Use Phong, Use Antialiasing, Antialiasing Power, Use CSG";

// The viewer's lines show the path under the scratch root, the inspector's repeat it as it was
// given. In TooFewDescriptors, "ulimit -n 4" allows descriptors 0 to 3; the three standard ones
// are taken, which leaves the 1 free that the message reports. The final "sh" there fills $0, so
// that "$@" is the program and its arguments.
const MessageCase kCases[] = {
    {"TextureNotAPng",
     Program::Viewer,
     {"../m.obj", "--texture", "../fake.png"},
     {},
     false,
     1,
     "orvalis: <root>/fake.png: not a PNG file\n"},
    {"TextureOverTheSizeLimit",
     Program::Viewer,
     {"../m.obj", "--texture", "../wide.tga"},
     {},
     false,
     1,
     "orvalis: <root>/wide.tga: image of 20000 × 1 (sides up to 16 384)\n"},
    {"TextureMissing",
     Program::Viewer,
     {"../m.obj", "--texture", "../none.png"},
     {},
     false,
     1,
     "orvalis: <root>/none.png: no such file\n"},
    {"TextureInAFolderNamedWithABackslash",
     Program::Viewer,
     {"../m.obj", "--texture", "../a\\b/fake.png"},
     {},
     false,
     1,
     "orvalis: <root>/a\\b/fake.png: not a PNG file\n"},
    {"ModelNamedWithAColon",
     Program::Viewer,
     {"../scene:v2.obj", "--texture", "../fake.png"},
     {},
     false,
     1,
     "orvalis: <root>/fake.png: not a PNG file\n"},
    {"DoubleDashEndsTheOptions",
     Program::Viewer,
     {"--", "../--none.obj"},
     {},
     false,
     1,
     "orvalis: <root>/--none.obj: no such file\n"},
    // Descriptors a test runner leaves open are closed first, so that three remain: standard input,
    // output and error.
    {"TooFewDescriptors",
     Program::Viewer,
     {},
     {"sh", "-c", "exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 4; exec \"$@\"", "sh"},
     false,
     1,
     "orvalis: too few file descriptors: 1 free, the viewer needs 3 (see ulimit -n)\n"},
    {"SettingsWithNoSetting",
     Program::Viewer,
     withOneFrame({"--settings", "../fake.png"}),
     {},
     true,
     0,
     std::string("orvalis: <root>/fake.png: no setting recognised (") + kSettingNames + "): each counts as none\n"},
    {"MapMissingWrittenWithSlashes",
     Program::Viewer,
     withOneFrame({"../lost.obj"}),
     {},
     true,
     0,
     "orvalis: <root>/maps/none.png: no such file\n"},
    {"InspectFifo",
     Program::Inspector,
     {"../fifo.obj"},
     {},
     false,
     1,
     "orvalis-inspect: ../fifo.obj: not a regular file\n"},
    {"InspectOutOfMemory",
     Program::Inspector,
     {"../big.obj"},
     {"prlimit", "--as=125829120", "--"},
     false,
     1,
     "orvalis-inspect: ../big.obj: memory ran out\n"},
    {"InspectNotAPng",
     Program::Inspector,
     {"../fake.png"},
     {},
     false,
     1,
     "orvalis-inspect: ../fake.png: not a PNG file\n"},
};

// An uncompressed true-colour TGA header declaring 20000 × 1 pixels, and no pixels.
std::string wideTga() {
    // The bytes left at zero declare no image ID, no colour map and an origin of 0, 0.
    std::string header(18, '\0');
    header[2] = 2;
    // The width is little-endian: 20000 is 0x4E20, so byte 12 holds 0x20 and byte 13 holds 0x4E.
    header[12] = static_cast<char>(20000 & 0xFF);
    header[13] = static_cast<char>(20000 >> 8);
    header[14] = 1;
    // Bits per pixel.
    header[16] = 24;
    return header;
}

// Has a face to draw, so that a case's single message is about its texture or map and not about
// the model.
const char kTriangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// The scratch tree's files: a model, images the loaders refuse, a FIFO, a sparse OBJ bigger than
// the inspector's address-space limit, and a model whose library names a missing map.
bool writeInputs(const std::string& root) {
    // The chain stops at the first failure, and its order matters: the folder a\b must exist
    // before its file, and big.obj before truncate can extend it. 133 << 20 is 139460608 bytes,
    // above the 125829120 of the prlimit case. The map name in lost.mtl has a backslash, while the
    // expected message shows it with a slash.
    return testsupport::writeFile(root + "/m.obj", kTriangle) &&
           testsupport::writeFile(root + "/scene:v2.obj", kTriangle) &&
           testsupport::writeFile(root + "/fake.png", "not a PNG at all\n") &&
           testsupport::writeFile(root + "/wide.tga", wideTga()) && ::mkdir((root + "/a\\b").c_str(), 0755) == 0 &&
           testsupport::writeFile(root + "/a\\b/fake.png", "not a PNG at all\n") &&
           ::mkfifo((root + "/fifo.obj").c_str(), 0644) == 0 && testsupport::writeFile(root + "/big.obj", "") &&
           ::truncate((root + "/big.obj").c_str(), 133 << 20) == 0 &&
           testsupport::writeFile(root + "/lost.obj", std::string("mtllib lost.mtl\nusemtl m\n") + kTriangle) &&
           testsupport::writeFile(root + "/lost.mtl", "newmtl m\nmap_Kd maps\\none.png\n");
}

std::string withRoot(std::string text, const std::string& root) {
    // The search resumes behind the inserted root, so the inserted text is not scanned again. With
    // the root "/tmp/x", "orvalis: <root>/fake.png" matches at 9, becomes "orvalis:
    // /tmp/x/fake.png", and the search goes on from 15. The 6 is the length of "<root>".
    for (size_t at = text.find("<root>"); at != std::string::npos; at = text.find("<root>", at + root.size()))
        text.replace(at, 6, root);
    return text;
}

class Messages : public ::testing::TestWithParam<MessageCase> {};

// Runs one row of the table. The scratch tree comes with the ViewerRun, so the input files are
// written after it is constructed and before the launch.
TEST_P(Messages, SayWhyInOneExactLine) {
    const MessageCase& c = GetParam();
    // Skips the rows with a launcher, which are the descriptor limit and the address-space limit.
    if (ORVALIS_ADDRESS_SANITIZER && !c.launcher.empty())
        GTEST_SKIP() << "limits are for the Release tree: a sanitized build cannot start under them";
    ViewerSetup setup;
    setup.mainIni = testsupport::kEverythingOff;
    setup.arguments = c.arguments;
    setup.display = c.display;
    if (c.program == Program::Inspector) setup.program = ORVALIS_INSPECT;
    ViewerRun run(setup);
    ASSERT_TRUE(writeInputs(run.root()));
    // Has to come before launch(), which starts the program.
    if (!c.launcher.empty()) run.launchThrough(c.launcher, {"LP_NUM_THREADS=2"});
    ASSERT_TRUE(run.launch());
    const ViewerOutcome outcome = run.waitForExit(seconds(60));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(c.status, outcome.exitStatus);
    // Equality, not a search: an additional line on standard error fails the case too.
    EXPECT_EQ(withRoot(c.line, run.root()), outcome.standardError);
}

INSTANTIATE_TEST_SUITE_P(Table, Messages, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             // The label becomes part of the test's name, so it must be unique in
                             // the table and consist of letters, digits or underscores.
                             return std::string(info.param.label);
                         });

}  // namespace
