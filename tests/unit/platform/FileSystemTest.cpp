/*
 * Runs the platform's file functions against real files in a scratch folder. Names stored in model
 * files first go through resolvePath, which turns backslashes into slashes and looks for the real
 * upper and lower case; typed names go to openFile and statFile unchanged. A table of names covers
 * both kinds, and a second table checks which line ends readTextFile converts.
 */
#include "platform/FileSystem.h"

#include "platform/PathRules.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

// A scratch tree: Models/Sofa/brick.jpg, Models/Sofa/Sofa.obj, two names that differ only in case
// (Twin.txt, twin.txt), and a folder and a file whose names hold '\' and ':'.
class FileSystem : public ::testing::Test {
protected:
    // Folders are made from the outside in, since mkdir creates one level at a time. The tree
    // needs a file system that tells case apart: elsewhere writing twin.txt would replace the
    // contents of Twin.txt, and the rows about the twins would lose their meaning.
    void SetUp() override {
        root = testsupport::makeScratchDir("fs");
        ASSERT_FALSE(root.empty());
        ASSERT_EQ(::mkdir((root + "/Models").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root + "/Models/Sofa").c_str(), 0755), 0);
        ASSERT_TRUE(testsupport::writeFile(root + "/Models/Sofa/brick.jpg", "brick"));
        ASSERT_TRUE(testsupport::writeFile(root + "/Models/Sofa/Sofa.obj", "sofa"));
        ASSERT_TRUE(testsupport::writeFile(root + "/Twin.txt", "upper"));
        ASSERT_TRUE(testsupport::writeFile(root + "/twin.txt", "lower"));
        ASSERT_EQ(::mkdir((root + "/back\\slash").c_str(), 0755), 0);
        ASSERT_TRUE(testsupport::writeFile(root + "/back\\slash/v:2.txt", "odd"));
    }

    // A file that does not open gives a marker text instead of a failure, so the table can expect
    // it like any other content. At most 63 bytes are read, which is ample for the short words
    // SetUp writes.
    std::string contentsOf(const std::string& name) {
        FILE* file = platform::openFile(name.c_str(), "rb");
        if (!file) return "<cannot open>";
        char buffer[64] = {};
        size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
        std::fclose(file);
        return std::string(buffer, got);
    }

    std::string root;
};

// Decides whether the test passes the name through resolvePath (Stored) or uses it as it stands
// (Typed).
enum class Kind { Typed, Stored };

struct NameCase {
    const char* label;
    Kind kind;             // a path as a user types it, or a name as a model file stores it
    const char* relative;  // below the scratch tree
    const char* contents;  // what opening it reads, or "<cannot open>"
};

// TWIN.TXT fits both Twin.txt and twin.txt and equals neither, so nothing is chosen, while
// twin.txt is an exact name and wins. The stored form of back\slash is split into back and slash,
// and there is no folder called back; the typed form opens the same file because there the
// backslash is part of the name.
const NameCase kNames[] = {
    {"ExactName", Kind::Stored, "/Models/Sofa/brick.jpg", "brick"},
    {"Backslashes", Kind::Stored, "\\Models\\Sofa\\brick.jpg", "brick"},
    {"MixedSeparators", Kind::Stored, "/Models\\Sofa/Sofa.obj", "sofa"},
    {"UpperCaseFileName", Kind::Stored, "/Models/Sofa/BRICK.JPG", "brick"},
    {"EveryComponentInOtherCase", Kind::Stored, "\\MODELS\\sofa\\Brick.Jpg", "brick"},
    {"DotDotKeepsWorking", Kind::Stored, "/Models/Sofa/../Sofa/SOFA.OBJ", "sofa"},
    {"ExactNameWinsOverTwins", Kind::Stored, "/twin.txt", "lower"},
    {"AmbiguousCaseHasNoMatch", Kind::Stored, "/TWIN.TXT", "<cannot open>"},
    {"MissingNameStaysMissing", Kind::Stored, "/Models/Sofa/chair.jpg", "<cannot open>"},
    {"MissingFolderStaysMissing", Kind::Stored, "/Models/Chair/brick.jpg", "<cannot open>"},
    {"StoredBackslashSeparatesFolders", Kind::Stored, "/back\\slash/v:2.txt", "<cannot open>"},
    {"TypedExactName", Kind::Typed, "/Models/Sofa/brick.jpg", "brick"},
    {"TypedBackslashAndColonAreOrdinary", Kind::Typed, "/back\\slash/v:2.txt", "odd"},
    {"TypedBackslashIsNoSeparator", Kind::Typed, "\\Models\\Sofa\\brick.jpg", "<cannot open>"},
    {"TypedNameInOtherCaseIsAnotherName", Kind::Typed, "/Models/Sofa/BRICK.JPG", "<cannot open>"},
};

// The parameter comes in through WithParamInterface because FileSystem already derives from Test;
// TestWithParam would bring in a second Test base.
class FileSystemName : public FileSystem, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileSystemName, OpensPathsAsWrittenAndStoredNamesAsWindowsWould) {
    const NameCase& c = GetParam();
    const std::string name = root + c.relative;
    const std::string path = c.kind == Kind::Typed ? name : platform::resolvePath(name.c_str());
    EXPECT_EQ(contentsOf(path), c.contents);
    struct stat status {};
    // statFile has to agree with openFile: it succeeds for exactly the rows whose contents can be
    // read.
    EXPECT_EQ(platform::statFile(path.c_str(), &status), std::string(c.contents) != "<cannot open>");
}

INSTANTIATE_TEST_SUITE_P(Names, FileSystemName, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; });

TEST_F(FileSystem, ResolvedNameUsesSlashesAndTheFoundCase) {
    EXPECT_EQ(platform::resolvePath((root + "\\MODELS\\SOFA\\BRICK.JPG").c_str()), root + "/Models/Sofa/brick.jpg");
    // A name without a match still comes back with its separators turned, so the caller gets a
    // usable path for the failing open.
    EXPECT_EQ(platform::resolvePath("no\\such\\file"), "no/such/file");
    EXPECT_EQ(platform::resolvePath(""), "");
}

TEST_F(FileSystem, TextModeLetterIsAccepted) {
    FILE* file = platform::openFile((root + "/Models/Sofa/brick.jpg").c_str(), "rt");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

struct TextCase {
    const char* label;
    std::string bytes;
    std::string text;
};

// Only a CR directly before an LF is dropped, so of CR CR LF the first CR remains. The NUL row
// gives its lengths, 5 bytes in and 4 out, because a string built from a plain literal would end
// at the NUL.
const TextCase kTexts[] = {
    {"Empty", "", ""},
    {"LfStays", "a\nb\n", "a\nb\n"},
    {"CrLfBecomesLf", "a\r\nb\r\n", "a\nb\n"},
    {"LoneCrStays", "a\rb\r", "a\rb\r"},
    {"CrCrLfKeepsTheFirstCr", "a\r\r\n", "a\r\n"},
    {"NulBytesStay", std::string("a\0b\r\n", 5), std::string("a\0b\n", 4)},
};

class ReadTextFile : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadTextFile, ReadsAsTextMode) {
    const TextCase& c = GetParam();
    std::string dir = testsupport::makeScratchDir("text");
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(testsupport::writeFile(dir + "/Main.ini", c.bytes));
    // Old content must be replaced, not appended to; the Empty row shows that even a file of no
    // bytes clears it.
    std::string text = "stale";
    ASSERT_TRUE(platform::readTextFile(platform::resolvePath((dir + "/MAIN.INI").c_str()).c_str(), text));
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTextFile, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.label; });

// The folder exists but Main.ini was not written, so the missing file alone causes the false.
TEST(ReadTextFileMissing, AnswersFalse) {
    std::string dir = testsupport::makeScratchDir("text");
    ASSERT_FALSE(dir.empty());
    std::string text;
    EXPECT_FALSE(platform::readTextFile((dir + "/Main.ini").c_str(), text));
}

}  // namespace
