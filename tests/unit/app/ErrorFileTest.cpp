/*
 * Checks the log writer against real files in scratch folders: creation empties the file and
 * writes a header, each record adds one line, and a failed open turns the log off. The tests read
 * the file back while the log object is still alive, so they rely on a record being in the file by
 * the time Write returns. The table of steps is run twice, once for each overload of Write, and
 * both must give the same bytes.
 */
#include "engine/txErrorFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kHeader = "Step         |     Message head     |     Text\n";

// Returns an empty string when the scratch folder could not be made. ASSERT macros need a function
// returning void, so the callers assert on the result instead.
std::string logPathIn(const std::string& tag) {
    std::string dir = testsupport::makeScratchDir(tag);
    return dir.empty() ? std::string() : dir + "/Main.log";
}

TEST(ErrorFile, CreationTruncatesAndWritesTheHeader) {
    std::string path = logPathIn("log");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(testsupport::writeFile(path, "old contents\n"));
    txErrorFile log(path.c_str());
    EXPECT_TRUE(log.enabled());
    EXPECT_EQ(kHeader.size(), 47u);
    EXPECT_EQ(testsupport::readFile(path), kHeader);
}

// The first three fields go to Write; line is the expected text after the header, with its line
// break.
struct StepCase {
    int32_t step;
    const char* head;
    const char* text;
    const char* line;
};

// The sign is printed for positive steps and zero too, and the number is padded to ten digits,
// which the two int32_t extremes fill exactly. The lowest value is written as a subtraction
// because 2147483648 does not fit an int before the minus is applied. Empty texts keep their
// separators.
const StepCase kSteps[] = {
    {0, "txEngine.Constructor", "Done", "+0000000000  - txEngine.Constructor :: Done\n"},
    {-1, "glError", "invalid enumerant", "-0000000001  - glError :: invalid enumerant\n"},
    {123, "Shader", "not linked", "+0000000123  - Shader :: not linked\n"},
    {0, "! Ini File == NULL !", " ", "+0000000000  - ! Ini File == NULL ! ::  \n"},
    {2147483647, "h", "t", "+2147483647  - h :: t\n"},
    {-2147483647 - 1, "h", "t", "-2147483648  - h :: t\n"},
    {0, "", "", "+0000000000  -  :: \n"},
};

class ErrorFileStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ErrorFileStep, LineFollowsTheHeader) {
    const StepCase& c = GetParam();
    std::string path = logPathIn("log");
    ASSERT_FALSE(path.empty());
    txErrorFile log(path.c_str());
    log.Write(c.step, c.head, c.text);
    EXPECT_EQ(testsupport::readFile(path), kHeader + c.line);
}

TEST_P(ErrorFileStep, RecordWritesTheSameLine) {
    const StepCase& c = GetParam();
    std::string path = logPathIn("log");
    ASSERT_FALSE(path.empty());
    txErrorFile log(path.c_str());
    log.Write(LogRecord{c.step, c.head, c.text});
    EXPECT_EQ(testsupport::readFile(path), kHeader + c.line);
}

// Without a name generator the tests are numbered by row, 0 to 6, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Steps, ErrorFileStep, ::testing::ValuesIn(kSteps));

TEST(ErrorFile, RecordsAppendInOrder) {
    std::string path = logPathIn("log");
    ASSERT_FALSE(path.empty());
    txErrorFile log(path.c_str());
    log.Write(0, "a", "1");
    log.Write(-1, "b", "2");
    EXPECT_EQ(testsupport::readFile(path), kHeader + "+0000000000  - a :: 1\n-0000000001  - b :: 2\n");
}

TEST(ErrorFile, MissingFolderDisablesTheLogSilently) {
    std::string dir = testsupport::makeScratchDir("log");
    ASSERT_FALSE(dir.empty());
    std::string path = dir + "/Log/Main.log";
    txErrorFile log(path.c_str());
    EXPECT_FALSE(log.enabled());
    // A write to a disabled log must create neither the file nor its folder, which the two stat
    // calls then confirm.
    log.Write(0, "txEngine.Init", "Done");
    struct stat status {};
    EXPECT_NE(::stat(path.c_str(), &status), 0);
    EXPECT_NE(::stat((dir + "/Log").c_str(), &status), 0);
}

TEST(ErrorFile, LogThatCannotBeReopenedDropsTheRecordAndStaysDisabled) {
    std::string path = logPathIn("log");
    ASSERT_FALSE(path.empty());
    txErrorFile log(path.c_str());
    log.Write(0, "kept", "1");
    std::string before = testsupport::readFile(path);

    // A folder in the file's place cannot be opened for appending (whoever runs the test).
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    log.Write(0, "dropped", "2");
    EXPECT_FALSE(log.enabled());

    // With a writable file back in place an open would succeed again, so the unchanged text shows
    // that the log does not retry once it has been disabled.
    ASSERT_EQ(::rmdir(path.c_str()), 0);
    ASSERT_TRUE(testsupport::writeFile(path, before));
    log.Write(0, "dropped", "3");
    EXPECT_EQ(testsupport::readFile(path), kHeader + "+0000000000  - kept :: 1\n");
}

TEST(ErrorFile, PathIsCutAt254Characters) {
    // In a folder that does not exist, so that nothing is created.
    std::string longName = "no-such-folder/" + std::string(300, 'x');
    // The name has 15 + 300 = 315 characters, so the path kept is the folder part and 239 of the
    // 'x' characters.
    txErrorFile log(longName.c_str());
    EXPECT_EQ(log.path(), longName.substr(0, 254));
    EXPECT_FALSE(log.enabled());
}

}  // namespace
