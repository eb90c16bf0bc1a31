/*
 * Checks where per-user state is kept, how its folders are made and where the running binary lies.
 * The state path is computed from environment variables, which are process-wide, so a scoped
 * helper sets them and puts them back around each case. Folder creation is tried on a scratch
 * tree, both with missing parents and with a file in the way.
 */
#include "platform/ExecutablePath.h"
#include "platform/StateFolder.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets one variable for the test's lifetime and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied before the change, because setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        // No stored value means that the variable was unset, which is kept apart from one set to
        // an empty string.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct StateCase {
    const char* label;
    const char* stateHome;  // null: unset
    const char* expected;
};

const StateCase kStateCases[] = {
    {"Set", "/scratch/state", "/scratch/state/orvalis"},
    {"Unset", nullptr, "/home/user/.local/state/orvalis"},
    {"Empty", "", "/home/user/.local/state/orvalis"},
    // The XDG rule: a relative value is ignored.
    {"Relative", "state", "/home/user/.local/state/orvalis"},
};

class StateFolder : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateFolder, FollowsTheXdgRule) {
    // HOME is fixed for every case, so the fallback path is known: an unset, empty or relative
    // state home gives "/home/user" plus "/.local/state/orvalis".
    ScopedVariable home("HOME", "/home/user");
    ScopedVariable state("XDG_STATE_HOME", GetParam().stateHome);
    EXPECT_EQ(platform::stateFolder("orvalis"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StateFolder, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.label; });

bool isFolder(const std::string& path) {
    struct stat status;
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

TEST(CreateFolders, MakesEveryMissingParentPrivate) {
    std::string root = testsupport::makeScratchDir("state");
    ASSERT_FALSE(root.empty());
    // Only the root exists, so one call has to make three levels.
    std::string path = root + "/.local/state/orvalis";
    EXPECT_TRUE(platform::createFolders(path));
    EXPECT_TRUE(isFolder(path));
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Existing folders are fine.
    EXPECT_TRUE(platform::createFolders(path));
}

TEST(CreateFolders, FailsWhereAFileStands) {
    std::string root = testsupport::makeScratchDir("state");
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(testsupport::writeFile(root + "/file", "x"));
    // An existing path succeeds only when it is a folder. A file fails as the last part and as a
    // parent, and an empty path fails too.
    EXPECT_FALSE(platform::createFolders(root + "/file"));
    EXPECT_FALSE(platform::createFolders(root + "/file/orvalis"));
    EXPECT_FALSE(platform::createFolders(""));
}

TEST(ExecutableFolder, IsTheTestBinarysFolder) {
    std::string folder = platform::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // The folder comes without a trailing slash, so callers add their own separator.
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(isFolder(folder));
}

}  // namespace
