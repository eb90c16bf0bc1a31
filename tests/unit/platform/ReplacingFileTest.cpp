// A file replaced through a temporary one in its folder: the old file stays until the new one is
// whole, nothing temporary is left after a failure or a signal, a symbolic link is replaced itself,
// the new file's mode is the umask's, and the targets that cannot be replaced are named before.
#include "platform/ReplacingFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::replacementProblem;
using platform::ReplacingFile;

// The names in a folder, sorted.
std::vector<std::string> entriesOf(const std::string& folder) {
    // Directory iteration has no defined order, so the names are sorted to be comparable with a
    // fixed list.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Stops at the first step that fails: without a stream nothing is written, and after a failed
// write there is no commit. The file object is destroyed on return, so callers see the folder in
// its final state.
bool replaceWith(const std::string& target, const std::string& text) {
    ReplacingFile file(target);
    return file.stream() && std::fputs(text.c_str(), file.stream()) >= 0 && file.commit();
}

TEST(ReplacingFile, OldFileStaysUntilTheNewOneIsCommitted) {
    const std::string folder = testsupport::makeScratchDir("replace");
    const std::string target = folder + "/picture.png";
    ASSERT_TRUE(testsupport::writeFile(target, "old"));
    {
        ReplacingFile file(target);
        ASSERT_NE(file.stream(), nullptr) << file.error();
        std::fputs("new", file.stream());
        // Pushes the text out of the stdio buffer, so the next check shows that written data goes
        // to the temporary file and not to the target.
        std::fflush(file.stream());
        EXPECT_EQ(testsupport::readFile(target), "old");
        EXPECT_EQ(entriesOf(folder).size(), 2u) << "the temporary file lies beside the target";
        ASSERT_TRUE(file.commit()) << file.error();
    }
    EXPECT_EQ(testsupport::readFile(target), "new");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"picture.png"});

    // Given up before the commit (a failed write): the old file and nothing else.
    {
        // The scope ends without a commit, so the destructor has to remove the temporary file.
        ReplacingFile file(target);
        std::fputs("half", file.stream());
    }
    EXPECT_EQ(testsupport::readFile(target), "new");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"picture.png"});
}

TEST(ReplacingFile, SymbolicLinkIsReplacedItselfAndItsTargetLeftAlone) {
    const std::string folder = testsupport::makeScratchDir("replace-link");
    ASSERT_TRUE(testsupport::writeFile(folder + "/kept.png", "kept"));
    // The link's text is relative and resolves from the link's own folder, so it points at the
    // file made above.
    ASSERT_EQ(::symlink("kept.png", (folder + "/link.png").c_str()), 0);
    ASSERT_TRUE(replaceWith(folder + "/link.png", "new"));
    struct stat status {};
    // lstat does not follow links, so a regular file here proves that the link itself was replaced
    // and not written through.
    ASSERT_EQ(::lstat((folder + "/link.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(testsupport::readFile(folder + "/link.png"), "new");
    EXPECT_EQ(testsupport::readFile(folder + "/kept.png"), "kept");
}

TEST(ReplacingFile, NewFileTakesTheUmasksMode) {
    const std::string folder = testsupport::makeScratchDir("replace-mode");
    const std::string target = folder + "/picture.png";
    ASSERT_TRUE(testsupport::writeFile(target, "old"));
    // Gives the old file a mode that differs from the expected one, so a mode copied from it would
    // be noticed.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The umask belongs to the whole process, so it is put back before any assertion can leave the
    // test. With 027, the usual 0666 for a new file becomes 0640.
    const mode_t previous = ::umask(027);
    const bool replaced = replaceWith(target, "new");
    ::umask(previous);
    ASSERT_TRUE(replaced);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// A signal while the temporary file is open removes it and then ends the process as before.
TEST(ReplacingFile, SignalDuringTheWriteLeavesNoTemporaryFile) {
    const std::string folder = testsupport::makeScratchDir("replace-signal");
    const std::string target = folder + "/picture.png";
    ASSERT_TRUE(testsupport::writeFile(target, "old"));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The pipe orders the two processes: the child writes a byte once its temporary file is
        // open and flushed, and the parent sends the signal only after reading it.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        // The child leaves through the signal or through _exit, so it does not return into the
        // test runner's code.
        if (child == 0) {
            ReplacingFile file(target);
            std::fputs("part", file.stream());
            std::fflush(file.stream());
            (void)!::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so a child that dies early makes this read
        // return 0 instead of blocking forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(entriesOf(folder).size(), 2u);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The process must be ended by the signal itself. A handler that cleaned up and then
        // called exit would report a normal exit and fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"picture.png"});
        EXPECT_EQ(testsupport::readFile(target), "old");
    }
}

TEST(ReplacementProblem, NamesTargetsThatCannotBeReplaced) {
    const std::string folder = testsupport::makeScratchDir("replace-targets");
    ASSERT_EQ(::mkdir((folder + "/folder.png").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo.png").c_str(), 0644), 0);
    ASSERT_TRUE(testsupport::writeFile(folder + "/file", "x"));
    // The link points to a folder, yet its case expects no problem, because replacing acts on the
    // link and not on what it points to.
    ASSERT_EQ(::symlink("folder.png", (folder + "/link.png").c_str()), 0);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "/socket.png";
    // The address starts zeroed and the last byte is left out of the copy, so the path stays
    // terminated. Binding then creates the socket's entry in the folder.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::string target;
        std::string problem;
    } cases[] = {
        {folder + "/new.png", ""},
        {folder + "/link.png", ""},
        {folder + "/folder.png", "is a folder"},
        {folder + "/fifo.png", "is a FIFO"},
        {socketPath, "is not a regular file"},
        {folder + "/none/x.png", "no such folder"},
        {folder + "/file/x.png", "not a folder"},
        // No file can be made there, root or not.
        {"/proc/self/x.png", "cannot write in its folder: "},
    };
    for (const auto& c : cases) {
        const std::string problem = replacementProblem(c.target);
        // An expected text that ends in a space is only a prefix, as the rest of the message
        // varies. The empty check comes first because back() needs a non-empty string, and rfind
        // from position 0 tests for a prefix.
        if (c.problem.empty() || c.problem.back() != ' ')
            EXPECT_EQ(problem, c.problem) << c.target;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.target << ": " << problem;
    }
    ::close(socketFd);
    // The cases for "new.png" and "link.png" report no problem, so this shows that asking neither
    // creates the first nor replaces the second.
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"fifo.png", "file", "folder.png", "link.png", "socket.png"}))
        << "the trial leaves nothing behind";
}

}  // namespace
