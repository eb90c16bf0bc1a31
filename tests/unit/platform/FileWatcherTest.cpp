/*
 * Changes real files in a scratch folder and asks a FileWatcher whether a watched one has changed
 * and then stayed quiet long enough. The tests pass the time in as plain numbers, so they need no
 * waiting. The order matters: the watch starts before the change, and the quiet counts from the
 * call that first notices it.
 */
#include "platform/FileWatcher.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// In the same unit as the times given to changedAndQuiet.
constexpr int kQuiet = 200;

struct ChangeCase {
    const char* label;
    // What happens in the folder after the watch starts.
    void (*change)(const std::string& folder);
    bool seen;
};

// Replaces the file by renaming another over it, so the watched name ends up on a different file
// instead of being written to. The .new name itself is not watched.
void renameOver(const std::string& folder) {
    testsupport::writeFile(folder + "/model.mtl.new", "newmtl b\n");
    std::rename((folder + "/model.mtl.new").c_str(), (folder + "/model.mtl").c_str());
}
void writeInPlace(const std::string& folder) { testsupport::writeFile(folder + "/model.obj", "v 0 0 1\n"); }
void removeIt(const std::string& folder) { std::remove((folder + "/model.mtl").c_str()); }
void otherFile(const std::string& folder) { testsupport::writeFile(folder + "/notes.txt", "unrelated\n"); }
void nothing(const std::string&) {}

const ChangeCase kChanges[] = {
    {"RenamedOver", renameOver, true}, {"WrittenInPlace", writeInPlace, true},
    {"Removed", removeIt, true},       {"AnotherFileOfTheFolder", otherFile, false},
    {"Nothing", nothing, false},
};

// A change is told once, and only after the files have been quiet for the given time.
TEST(FileWatcher, TellsAChangeOfAWatchedFileOnceItIsQuiet) {
    // The change is noticed at 1000, so 1199 is still too early and 1200 is the first time that
    // answers true. By 5000 it has been told and must not be reported again.
    for (const ChangeCase& c : kChanges) {
        const std::string folder = testsupport::makeScratchDir("watch");
        ASSERT_TRUE(testsupport::writeFile(folder + "/model.obj", "v 0 0 0\n"));
        ASSERT_TRUE(testsupport::writeFile(folder + "/model.mtl", "newmtl a\n"));
        platform::FileWatcher watcher;
        ASSERT_TRUE(watcher.watch({folder + "/model.obj", folder + "/model.mtl"}));
        c.change(folder);
        EXPECT_FALSE(watcher.changedAndQuiet(1000, kQuiet)) << c.label << ": told before the quiet";
        EXPECT_FALSE(watcher.changedAndQuiet(1000 + kQuiet - 1, kQuiet)) << c.label;
        EXPECT_EQ(watcher.changedAndQuiet(1000 + kQuiet, kQuiet), c.seen) << c.label;
        EXPECT_FALSE(watcher.changedAndQuiet(5000, kQuiet)) << c.label << ": told twice";
    }
}

// A change during the quiet time starts it again.
TEST(FileWatcher, AnotherChangeRestartsTheQuiet) {
    const std::string folder = testsupport::makeScratchDir("watch");
    ASSERT_TRUE(testsupport::writeFile(folder + "/model.mtl", "newmtl a\n"));
    platform::FileWatcher watcher;
    ASSERT_TRUE(watcher.watch({folder + "/model.mtl"}));
    renameOver(folder);
    EXPECT_FALSE(watcher.changedAndQuiet(1000, kQuiet));
    // Noticed at 1150, this moves the end of the quiet from 1200 to 1350; at 1300 only 150 have
    // passed.
    renameOver(folder);
    EXPECT_FALSE(watcher.changedAndQuiet(1150, kQuiet));
    EXPECT_FALSE(watcher.changedAndQuiet(1300, kQuiet));
    EXPECT_TRUE(watcher.changedAndQuiet(1350, kQuiet));
}

// After a refused watch the watcher can still be asked, and it reports no change.
TEST(FileWatcher, AFolderThatDoesNotExistIsRefused) {
    platform::FileWatcher watcher;
    EXPECT_FALSE(watcher.watch({"/no/such/folder/model.obj"}));
    EXPECT_FALSE(watcher.changedAndQuiet(1000, kQuiet));
}

}  // namespace
