// The design's readers of files, each given a FIFO, a folder or a link to a device where its file
// should be: every one takes the path of a missing file at once (the data buffer stays empty, the
// settings reader is not opened, the log is disabled), and a settings file over 1 MiB is refused.
#include "app/txIniFile.h"
#include "engine/txErrorFile.h"
#include "texture/DataBuffer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

// Each kind can trap a plain reader: opening a FIFO waits for the other end, a folder opens but
// cannot be read as a file, and /dev/zero never reaches an end.
enum class Kind { fifo, folder, devZero };

struct SpecialCase {
    const char* label;
    Kind kind;
};

std::ostream& operator<<(std::ostream& out, const SpecialCase& c) { return out << c.label; }

const SpecialCase kSpecials[] = {{"Fifo", Kind::fifo}, {"Folder", Kind::folder}, {"LinkToDevZero", Kind::devZero}};

// SetUp gives each test its own scratch folder, and make() then places an object of the
// parameter's kind in it under the name the reader expects.
class SpecialFiles : public ::testing::TestWithParam<SpecialCase> {
protected:
    void SetUp() override {
        root = testsupport::makeScratchDir("special");
        ASSERT_FALSE(root.empty());
    }
    // The error_code overload keeps a failed clean-up from throwing. For the link to /dev/zero,
    // remove_all deletes the link and not its target.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; if the
    // creation fails, the failure is recorded and the path is still returned.
    std::string make(const std::string& name) {
        const std::string path = root + "/" + name;
        switch (GetParam().kind) {
        case Kind::fifo:
            // Nothing ever opens the other end, so a reader that used a blocking open would hang
            // here instead of failing.
            EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::folder:
            EXPECT_EQ(::mkdir(path.c_str(), 0755), 0);
            break;
        case Kind::devZero:
            EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0);
            break;
        }
        return path;
    }

    std::string root;
};

TEST_P(SpecialFiles, DataBufferIsThatOfAMissingFile) {
    // The temporary string lives until the end of this declaration, so its pointer is valid only
    // while the constructor runs.
    DataBuffer buffer(make("Sky5.jpg").c_str());
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.length, 0);
    EXPECT_TRUE(buffer.atEnd());
}

TEST_P(SpecialFiles, SettingsAreThoseOfAMissingFile) {
    txIniFile settings(make("Main.ini").c_str());
    EXPECT_FALSE(settings.opened());
    EXPECT_FALSE(settings.readable());
    EXPECT_EQ(settings.GetValue("Use Phong"), txIniFile::kNotRead);
}

TEST_P(SpecialFiles, LogIsDisabled) {
    const std::string path = make("Main.log");
    txErrorFile log(path.c_str());
    EXPECT_FALSE(log.enabled());
    // For the FIFO this call must return at once; a blocking open for writing would wait for a
    // reader that never comes.
    log.Write(0, "head", "text");
    struct stat status {};
    // lstat looks at the entry itself and does not follow the link, so the check shows that the
    // log has not put a regular file in its place.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_FALSE(S_ISREG(status.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFiles, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.label); });

// bytes is the exact size of the file to write, and read tells whether opening it should succeed.
struct SizeCase {
    const char* label;
    size_t bytes;
    bool read;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.label; }

class SettingsSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SettingsSize, OverOneMebibyteIsAFailedOpen) {
    const SizeCase& c = GetParam();
    const std::string root = testsupport::makeScratchDir("ini-size");
    ASSERT_FALSE(root.empty());
    const std::string path = root + "/Main.ini";
    std::string text = "Use CSG none;\n";
    // Pads the 14 bytes of the entry with line breaks up to the wanted size. Both files start with
    // the same valid entry, so only their size can cause the different answers.
    text.resize(c.bytes, '\n');
    ASSERT_TRUE(testsupport::writeFile(path, text));
    txIniFile settings(path.c_str());
    EXPECT_EQ(settings.opened(), c.read);
    EXPECT_EQ(settings.GetValue("Use CSG"), c.read ? txIniFile::kNone : txIniFile::kNotRead);
    std::filesystem::remove_all(root);
}

// The limit is inclusive: 1048576 bytes are read and 1048577 are refused.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsSize,
                         ::testing::Values(SizeCase{"OneMebibyte", 1 << 20, true},
                                           SizeCase{"OneByteMore", (1 << 20) + 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
