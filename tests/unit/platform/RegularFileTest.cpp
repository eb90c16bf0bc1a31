// Only regular files open, and no open ever waits: FIFOs (with and without a peer), folders and
// devices are failed opens in every mode, nothing reaches a FIFO's reader, and a file larger than
// the reader's limit is refused.
#include "platform/FileSystem.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

// A device is reached through a symbolic link in the scratch folder, so a check of the link alone
// would not reveal what the open would reach.
enum class Kind { fifo, fifoWithPeer, folder, deviceLink };

struct SpecialCase {
    const char* label;
    Kind kind;
    const char* mode;
};

// GoogleTest prints a failing parameter with this operator, which shows the label instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SpecialCase& c) { return out << c.label; }

const SpecialCase kSpecials[] = {
    {"FifoRead", Kind::fifo, "rb"},
    {"FifoWrite", Kind::fifo, "w"},
    {"FifoAppend", Kind::fifo, "a+"},
    {"FifoWithWriterRead", Kind::fifoWithPeer, "rb"},
    {"FifoWithReaderWrite", Kind::fifoWithPeer, "w"},
    {"FifoWithReaderAppend", Kind::fifoWithPeer, "a+"},
    {"FolderRead", Kind::folder, "rb"},
    {"FolderAppend", Kind::folder, "a+"},
    {"LinkToDevZeroRead", Kind::deviceLink, "rb"},
    {"LinkToDevNullWrite", Kind::deviceLink, "w"},
};

class RegularFilesOnly : public ::testing::TestWithParam<SpecialCase> {
protected:
    void SetUp() override {
        root = testsupport::makeScratchDir("regular");
        ASSERT_FALSE(root.empty());
    }
    // Runs after a failed assertion too, so the peer and the folder do not outlive the test. The
    // error code overload keeps a failed removal from throwing.
    void TearDown() override {
        if (peer >= 0) ::close(peer);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    // -1 means no peer was opened, since 0 is a valid descriptor.
    int peer = -1;
};

TEST_P(RegularFilesOnly, AnythingElseIsAFailedOpen) {
    const SpecialCase& c = GetParam();
    const std::string path = root + "/Main.ini";
    // Decided by the first letter alone, so "a+" counts as writing although it can also read, and
    // its FIFO peer is a reader.
    const bool reading = c.mode[0] == 'r';
    switch (c.kind) {
    case Kind::fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Kind::fifoWithPeer:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        // The peer's end opens without waiting: a reader always does, a writer once a reader is there.
        if (reading) {
            // A non-blocking open for writing fails while the FIFO has no reader. This short-lived
            // reader lets the writer open, and once it is closed the writer is the only peer left.
            int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            peer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            ::close(reader);
        } else {
            peer = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        }
        // Without a peer the case would silently repeat the plain FIFO one.
        ASSERT_GE(peer, 0);
        break;
    case Kind::folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
    case Kind::deviceLink:
        ASSERT_EQ(::symlink(reading ? "/dev/zero" : "/dev/null", path.c_str()), 0);
        break;
    }

    FILE* file = platform::openFile(path.c_str(), c.mode);
    EXPECT_EQ(file, nullptr);
    if (file) std::fclose(file);
    std::string text;
    if (reading) {
        EXPECT_FALSE(platform::readTextFile(path.c_str(), text));
    }

    // lstat looks at the entry itself, so for the device case it sees the link. A regular file
    // here would mean that the open had replaced the entry.
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_FALSE(S_ISREG(status.st_mode)) << "nothing was made in its place";
    if (c.kind == Kind::fifoWithPeer && !reading) {
        char byte;
        // The peer is non-blocking, so this read cannot hang: it gives 0 when no writer is left
        // and -1 when one is open but has sent nothing. A result of 1 would mean that a byte had
        // arrived.
        EXPECT_LE(::read(peer, &byte, 1), 0) << "nothing reached the FIFO's reader";
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RegularFilesOnly, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.label); });

// The limit is inclusive: a file of 4096 bytes opens and reads whole, while one of 4097 is refused
// both by the open and by the text reader.
TEST(RegularFileLimit, AFileOfTheLimitReadsAndOneByteMoreIsRefused) {
    const std::string root = testsupport::makeScratchDir("limit");
    ASSERT_FALSE(root.empty());
    const std::string path = root + "/Main.ini";
    const int64_t limit = 4096;
    std::string text;

    ASSERT_TRUE(testsupport::writeFile(path, std::string(limit, 'x')));
    FILE* file = platform::openFile(path.c_str(), "rb", limit);
    EXPECT_NE(file, nullptr);
    if (file) std::fclose(file);
    EXPECT_TRUE(platform::readTextFile(path.c_str(), text, limit));
    EXPECT_EQ(text.size(), static_cast<size_t>(limit));

    ASSERT_TRUE(testsupport::writeFile(path, std::string(limit + 1, 'x')));
    file = platform::openFile(path.c_str(), "rb", limit);
    EXPECT_EQ(file, nullptr);
    if (file) std::fclose(file);
    EXPECT_FALSE(platform::readTextFile(path.c_str(), text, limit));

    // The limit is one of reading: appending to the file is not refused.
    file = platform::openFile(path.c_str(), "a", limit);
    // The file still has 4097 bytes here, one more than the limit passed in.
    EXPECT_NE(file, nullptr);
    if (file) std::fclose(file);
    std::filesystem::remove_all(root);
}

TEST(RegularFileWrite, TruncatesAndAppendsAsFopenDoes) {
    const std::string root = testsupport::makeScratchDir("write");
    ASSERT_FALSE(root.empty());
    const std::string path = root + "/Main.log";
    // Longer than all that is written later: 12 bytes against 5 for "head\n" and 10 in the end. If
    // "w" did not truncate, a tail of the old text would remain and show in the comparison.
    ASSERT_TRUE(testsupport::writeFile(path, "old contents"));
    FILE* file = platform::openFile(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("head\n", file);
    std::fclose(file);
    file = platform::openFile(path.c_str(), "a+");
    ASSERT_NE(file, nullptr);
    std::fputs("line\n", file);
    std::fclose(file);
    EXPECT_EQ(testsupport::readFile(path), "head\nline\n");
    std::filesystem::remove_all(root);
}

}  // namespace
