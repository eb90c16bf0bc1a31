/*
 * Replaces a file by way of a temporary one beside it, which the signal handler can also remove.
 * The constructor checks the folder, takes over the signals, then creates the temporary file and
 * its stream; commit() flushes, syncs, closes and renames, and the destructor undoes whatever was
 * not committed. The handler sees only the file-scope name, flag and saved actions, so two live
 * replacements would overwrite each other's state.
 */
#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {
namespace {

const int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};
constexpr int kSignals = sizeof kCleanedSignals / sizeof kCleanedSignals[0];
constexpr size_t kStreamBuffer = 1 << 16;

// What the signal handler removes: a fixed buffer, since the handler may only call async-signal-safe
// functions.
char pendingTemporary[PATH_MAX];
std::atomic<bool> temporaryPending{false};
struct sigaction previousActions[kSignals];

void removeTemporaryAndResignal(int signal) {
    // The exchange lets the removal happen once. The signal is blocked while its handler runs, so
    // the raise below takes effect after the return, under the action just restored.
    if (temporaryPending.exchange(false)) ::unlink(pendingTemporary);
    for (int i = 0; i < kSignals; ++i)
        if (kCleanedSignals[i] == signal) ::sigaction(signal, &previousActions[i], nullptr);
    ::raise(signal);
}

void watchSignals() {
    temporaryPending = false;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndResignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignals; ++i) {
        ::sigaction(kCleanedSignals[i], nullptr, &previousActions[i]);
        // An ignored signal stays ignored.
        if (previousActions[i].sa_handler != SIG_IGN) ::sigaction(kCleanedSignals[i], &action, nullptr);
    }
}

void unwatchSignals() {
    temporaryPending = false;
    for (int i = 0; i < kSignals; ++i) ::sigaction(kCleanedSignals[i], &previousActions[i], nullptr);
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Call it before anything else can change errno.
std::string systemError() { return std::strerror(errno); }

// Creates a new, empty file of a name no other writer uses, in the target's folder; -1 on failure.
int createTemporary(const std::string& target, std::string& temporary) {
    // The process id separates concurrent processes, the serial separates files within one.
    const std::string stem = folderOf(target) + "/.orvalis-" + std::to_string(::getpid()) + "-";
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(serial++) + ".tmp";
        // The handler's buffer must also hold the terminating NUL.
        if (temporary.size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        // Named for the signal handler before it exists, so that no moment leaves it behind.
        std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
        temporaryPending = true;
        // 0666: the umask decides, as for any new file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // The name was not created here, so the handler must not remove it. Only EEXIST is worth
        // another serial; after 100 of them errno still says EEXIST for the caller.
        temporaryPending = false;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

std::string folderProblem(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return "no such folder";
    return S_ISDIR(status.st_mode) ? std::string() : "not a folder";
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(target) {
    error_ = folderProblem(folderOf(target));
    if (!error_.empty()) return;
    watchSignals();
    watching_ = true;
    const int fd = createTemporary(target_, temporary_);
    if (fd < 0) {
        error_ = systemError();
        // An empty name tells the destructor that there is nothing to unlink.
        temporary_.clear();
        return;
    }
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        // Read before close() can change errno. The name stays set, so the destructor removes the
        // file.
        error_ = systemError();
        ::close(fd);
        return;
    }
    // Fewer, larger writes than stdio's default.
    std::setvbuf(stream_, nullptr, _IOFBF, kStreamBuffer);
}

ReplacingFile::~ReplacingFile() {
    if (stream_) std::fclose(stream_);
    if (!temporary_.empty() && !committed_) ::unlink(temporary_.c_str());
    // Last, so that the handler covers the file until it is unlinked.
    if (watching_) unwatchSignals();
}

bool ReplacingFile::commit() {
    if (!stream_) return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (!written) error_ = systemError();
    // On disk before the old file goes: a full disk or a failing device says so here.
    if (written && ::fsync(::fileno(stream_)) != 0) {
        error_ = systemError();
        written = false;
    }
    // Closed even after a failure, but the first error is the one kept. The null stream below
    // makes a second commit() return false.
    if (std::fclose(stream_) != 0 && written) {
        error_ = systemError();
        written = false;
    }
    stream_ = nullptr;
    if (written && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = systemError();
        written = false;
    }
    // Cleared only after the rename: a signal in between finds no file of the temporary name.
    if (written) temporaryPending = false;
    committed_ = written;
    return written;
}

std::string replacementProblem(const std::string& target) {
    struct stat status {};
    // lstat judges a symbolic link itself, not what it points to. A missing target is no problem
    // and goes on to the trial.
    if (::lstat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return "is a folder";
        if (S_ISFIFO(status.st_mode)) return "is a FIFO";
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return "is not a regular file";
    }
    // Never committed, so its destructor removes the trial file and the target stays untouched.
    ReplacingFile trial(target);
    if (!trial.stream()) {
        const std::string& error = trial.error();
        return error == "no such folder" || error == "not a folder" ? error : "cannot write in its folder: " + error;
    }
    return {};
}

}  // namespace platform
