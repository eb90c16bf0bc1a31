#include "platform/PathRules.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

struct FolderCase {
    const char* path;
    const char* folder;
};

// Only '/' separates the folders of a path.
const FolderCase kFolders[] = {
    {"models/room.3ds", "models/"}, {"models\\room.3ds", ""},  {"C:room.3ds", ""},
    {"scene:v2.obj", ""},           {"a/b\\c/d.obj", "a/b\\c/"}, {"/abs/x.obj", "/abs/"},
    {"room.3ds", ""},               {"", ""},
};

TEST(DirectoryOf, EndsAtTheLastSlash) {
    for (const FolderCase& c : kFolders) EXPECT_EQ(c.folder, platform::directoryOf(c.path)) << c.path;
}

// A scratch tree whose names hold '\' and ':': "a\b:c/Lib.MTL", "a\b:c/Maps/Skin.PNG", "plain/Lib.MTL".
class JoinPath : public testing::Test {
protected:
    void SetUp() override {
        root = testsupport::makeScratchDir("pathrules");
        ASSERT_FALSE(root.empty());
        for (const char* folder : {"/a\\b:c", "/a\\b:c/Maps", "/plain"})
            ASSERT_EQ(0, mkdir((root + folder).c_str(), 0755)) << folder;
        for (const char* file : {"/a\\b:c/Lib.MTL", "/a\\b:c/Maps/Skin.PNG", "/plain/Lib.MTL"})
            ASSERT_TRUE(testsupport::writeFile(root + file, "x")) << file;
    }
    std::string root;
};

struct JoinCase {
    const char* label;
    std::string directory;  // below root unless absolute; "" for the working directory
    std::string storedName;
    std::string path;  // "<root>" stands for the scratch tree
};

std::string withRoot(const std::string& text, const std::string& root) {
    const size_t at = text.find("<root>");
    return at == std::string::npos ? text : text.substr(0, at) + root + text.substr(at + 6);
}

TEST_F(JoinPath, StoredNamesBelowATypedFolder) {
    const JoinCase cases[] = {
        {"SeparatorAdded", "<root>/a\\b:c", "Lib.MTL", "<root>/a\\b:c/Lib.MTL"},
        {"CaseFallbackInTheStoredPart", "<root>/a\\b:c/", "lib.mtl", "<root>/a\\b:c/Lib.MTL"},
        {"StoredBackslashSeparates", "<root>/a\\b:c/", "maps\\skin.png", "<root>/a\\b:c/Maps/Skin.PNG"},
        {"TheFolderIsNeverCaseFolded", "<root>/A\\B:C/", "Lib.MTL", "<root>/A\\B:C/Lib.MTL"},
        {"AbsoluteUsedAsItIs", "<root>/a\\b:c/", "<root>/plain/lib.mtl", "<root>/plain/Lib.MTL"},
        {"MissingKeptAsWrittenWithSlashes", "<root>/a\\b:c/", "no\\such.png", "<root>/a\\b:c/no/such.png"},
        {"EmptyFolderIsTheWorkingDirectory", "", "tex\\a.jpg", "tex/a.jpg"},
        {"ColonIsNoDrive", "C:", "a.jpg", "C:/a.jpg"},
        {"EmptyNameStaysEmpty", "<root>/plain", "", ""},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(withRoot(c.path, root), platform::joinPath(withRoot(c.directory, root), withRoot(c.storedName, root)))
            << c.label;
}

TEST_F(JoinPath, ResolvePathIsAJoinToTheWorkingDirectory) {
    EXPECT_EQ(root + "/plain/Lib.MTL", platform::resolvePath((root + "\\PLAIN\\lib.mtl").c_str()));
    EXPECT_EQ("", platform::resolvePath(nullptr));
}

}  // namespace
