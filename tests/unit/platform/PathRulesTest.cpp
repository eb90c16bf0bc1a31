/*
 * Checks path handling as text and then against real files. Two tables cover splitting off a
 * folder and joining a stored name to it, without touching the disk. The fixture then builds a
 * scratch tree with mixed-case names, and joined paths are looked up in it regardless of case. A
 * backslash separates folders in a stored name but is an ordinary character in the folder it is
 * joined to, and the folder named "a\b:c" exists to tell the two apart.
 */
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
    {"models/room.3ds", "models/"}, {"models\\room.3ds", ""}, {"C:room.3ds", ""}, {"scene:v2.obj", ""},
    {"a/b\\c/d.obj", "a/b\\c/"},    {"/abs/x.obj", "/abs/"},  {"room.3ds", ""},   {"", ""},
};

TEST(DirectoryOf, EndsAtTheLastSlash) {
    for (const FolderCase& c : kFolders) EXPECT_EQ(c.folder, platform::directoryOf(c.path)) << c.path;
}

// A stored name that starts with a separator of either kind replaces the directory, and an empty
// stored name gives an empty path instead of the directory.
struct JoinCase {
    const char* directory;
    const char* storedName;
    const char* path;
};

// Text only: '\' in the stored name separates, the directory is kept as written.
const JoinCase kJoins[] = {
    {"models", "tex\\a.jpg", "models/tex/a.jpg"},
    {"models/", "a.jpg", "models/a.jpg"},
    {"a\\b:c", "a.jpg", "a\\b:c/a.jpg"},
    {"C:", "a.jpg", "C:/a.jpg"},
    {"models/", "/abs/a.jpg", "/abs/a.jpg"},
    {"models/", "\\abs\\a.jpg", "/abs/a.jpg"},
    {"", "tex\\a.jpg", "tex/a.jpg"},
    {"", "tex/a.jpg", "tex/a.jpg"},
    {"models/", "", ""},
};

TEST(JoinPath, StoredNameBelowAFolder) {
    for (const JoinCase& c : kJoins)
        EXPECT_EQ(c.path, platform::joinPath(c.directory, c.storedName)) << c.directory << " + " << c.storedName;
}

// A scratch tree whose names hold '\' and ':': "a\b:c/Lib.MTL", "a\b:c/Maps/Skin.PNG", "plain/Lib.MTL".
class FindInAnyCase : public testing::Test {
protected:
    void SetUp() override {
        root = testsupport::makeScratchDir("pathrules");
        ASSERT_FALSE(root.empty());
        // The order matters, as mkdir makes one level at a time: "a\b:c" has to exist before its
        // "Maps".
        for (const char* folder : {"/a\\b:c", "/a\\b:c/Maps", "/plain"})
            ASSERT_EQ(0, mkdir((root + folder).c_str(), 0755)) << folder;
        for (const char* file : {"/a\\b:c/Lib.MTL", "/a\\b:c/Maps/Skin.PNG", "/plain/Lib.MTL"})
            ASSERT_TRUE(testsupport::writeFile(root + file, "x")) << file;
    }
    std::string root;
};

struct FindCase {
    const char* label;
    const char* folder;      // below the scratch tree
    const char* storedName;  // "<root>" stands for the scratch tree
    const char* found;
};

// Replaces the first "<root>" only, and 6 is the length of that marker. With root "/t",
// "<root>/plain/lib.mtl" becomes "/t" + "/plain/lib.mtl".
std::string withRoot(const std::string& text, const std::string& root) {
    const size_t at = text.find("<root>");
    return at == std::string::npos ? text : text.substr(0, at) + root + text.substr(at + 6);
}

TEST_F(FindInAnyCase, StoredNamesBelowATypedFolder) {
    const FindCase cases[] = {
        {"ExactName", "/a\\b:c", "Lib.MTL", "<root>/a\\b:c/Lib.MTL"},
        {"CaseFallbackInTheStoredPart", "/a\\b:c/", "lib.mtl", "<root>/a\\b:c/Lib.MTL"},
        {"StoredBackslashSeparates", "/a\\b:c/", "maps\\skin.png", "<root>/a\\b:c/Maps/Skin.PNG"},
        {"AbsoluteUsedAsItIs", "/a\\b:c/", "<root>/plain/lib.mtl", "<root>/plain/Lib.MTL"},
        {"MissingKeptAsJoined", "/a\\b:c/", "no\\such.png", "<root>/a\\b:c/no/such.png"},
        {"ABackslashFolderIsNoTwoFolders", "/a", "b:c\\Lib.MTL", "<root>/a/b:c/Lib.MTL"},
    };
    // The join runs first and the lookup works on its result: "maps\skin.png" joins as
    // "maps/skin.png" and is then found as "Maps/Skin.PNG". Where nothing matches, the joined path
    // comes back unchanged.
    for (const FindCase& c : cases)
        EXPECT_EQ(withRoot(c.found, root),
                  platform::findInAnyCase(platform::joinPath(root + c.folder, withRoot(c.storedName, root))))
            << c.label;
}

TEST_F(FindInAnyCase, ResolvePathIsAJoinToTheWorkingDirectory) {
    // The backslashes become separators before the lookup, so "\PLAIN\lib.mtl" is found as
    // "/plain/Lib.MTL".
    EXPECT_EQ(root + "/plain/Lib.MTL", platform::resolvePath((root + "\\PLAIN\\lib.mtl").c_str()));
    EXPECT_EQ("", platform::resolvePath(nullptr));
}

}  // namespace
