/*
 * Runs the viewer as a child process, normally on a private X server, and lets a test steer, watch
 * and time it. The constructor lays out a scratch tree, launch() starts the server if needed and
 * then the viewer, and start() also waits for the window. Key presses, mouse input, screen
 * pictures and window queries are short-lived helper programs run through tool() on the same
 * display. quit() and waitForExit() reap the viewer and gather its status, usage and logs, and the
 * destructor ends whatever is left. A process id of -1 means there is nothing to reap.
 */
#include "tests/support/ViewerRun.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* const kViewer = ORVALIS_BUILD_DIR "/orvalis";
const char* const kResources = ORVALIS_SOURCE_DIR "/Resources";

// What a child process is started with. Everything is prepared before the fork: the test process
// has threads (the GL driver's), so the child calls nothing but async-signal-safe functions.
struct Spawn {
    std::vector<std::string> argv;     // argv[0] is found in PATH unless it holds a '/'
    std::vector<std::string> environment;
    std::string workingDirectory;      // empty: the test's
    int standardOutput = -1;           // a descriptor to write to; -1: the file below
    std::string outputPath = "/dev/null";
    std::string errorPath = "/dev/null";
    int inheritedFd = -1;              // a descriptor the child keeps open across exec
};

// execve does no PATH search, and the child is too restricted to do one after the fork, so the
// lookup happens here. An empty PATH entry stands for the current folder; a name found nowhere is
// returned as it is.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return name;
}

// The pointers lead into the strings' own buffers, so the strings must stay alive and unchanged
// until the exec. The closing null is how execve finds the end of the list.
std::vector<char*> pointersOf(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The test's environment with DISPLAY replaced (left out without a display), and with the given
// NAME=value entries in place of the test's own.
std::vector<std::string> environmentWithDisplay(const std::string& display, const std::vector<std::string>& entries = {},
                                                bool withDisplay = true) {
    auto isReplaced = [&entries](const char* entry) {
        if (std::strncmp(entry, "DISPLAY=", 8) == 0) return true;
        // The comparison runs through the '=', so "FOO=1" compares 4 characters and replaces FOO
        // but not FOOBAR. Each entry must hold an '=', since the length comes from its position.
        for (const std::string& own : entries)
            if (std::strncmp(entry, own.c_str(), own.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!isReplaced(*entry)) environment.push_back(*entry);
    environment.insert(environment.end(), entries.begin(), entries.end());
    if (withDisplay) environment.push_back("DISPLAY=" + display);
    return environment;
}

// Forks and execs the program, returning its pid, or -1 when the fork fails. A failed chdir or
// exec shows only later, as exit status 126 or 127. The caller must wait for the child.
pid_t spawn(const Spawn& spec) {
    std::string program = findProgram(spec.argv[0]);
    std::vector<char*> argv = pointersOf(spec.argv);
    std::vector<char*> envp = pointersOf(spec.environment);
    int output = spec.standardOutput >= 0
                     ? spec.standardOutput
                     : ::open(spec.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Errors are appended, so tools.log gathers the messages of successive tools and stderr.txt
    // those of successive launches, while an output file is emptied each time.
    int error = ::open(spec.errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const char* directory = spec.workingDirectory.empty() ? nullptr : spec.workingDirectory.c_str();

    pid_t child = ::fork();
    if (child == 0) {
        // Clearing close-on-exec in the child alone lets this one descriptor through without
        // passing it to other children.
        if (spec.inheritedFd >= 0) ::fcntl(spec.inheritedFd, F_SETFD, 0);
        if (output >= 0) ::dup2(output, 1);
        if (error >= 0) ::dup2(error, 2);
        if (directory && ::chdir(directory) != 0) ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (spec.standardOutput < 0 && output >= 0) ::close(output);
    if (error >= 0) ::close(error);
    return child;
}

double secondsOf(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

}  // namespace

std::array<uint8_t, 3> Image::at(int x, int y) const {
    // Rows follow one another without padding, 3 bytes a pixel: in an image 10 wide, (2, 1) starts
    // at byte 36. Both coordinates must lie inside the image.
    size_t offset = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

bool readImage(const std::string& pngPath, Image& image) {
    // ImageMagick writes a binary PPM: "P6", width, height, 255, then the RGB bytes.
    std::string command = "/usr/bin/convert '" + pngPath + "' -depth 8 ppm:-";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) bytes.append(chunk, got);
    if (::pclose(pipe) != 0) return false;

    std::istringstream header(bytes);
    std::string magic;
    int maximum = 0;
    header >> magic >> image.width >> image.height >> maximum;
    if (magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0) return false;
    // A single whitespace byte parts the maximum from the pixels, and tellg stands on it. Skipping
    // whitespace in general could swallow pixel bytes that happen to look like blanks.
    size_t start = static_cast<size_t>(header.tellg()) + 1;
    size_t size = static_cast<size_t>(image.width) * image.height * 3;
    if (bytes.size() < start + size) return false;
    image.rgb.assign(bytes.begin() + start, bytes.begin() + start + size);
    return true;
}

ViewerRun::ViewerRun(ViewerSetup setup) : setup_(std::move(setup)) {
    root_ = makeScratchDir("viewer");
    if (root_.empty()) return;
    ::mkdir((root_ + "/bin").c_str(), 0755);
    if (setup_.mainIni) writeFile(root_ + "/bin/Main.ini", *setup_.mainIni);
    // A copy is needed when the test edits Resources, because edits through the link would reach
    // the repository's own files.
    if (setup_.resources && setup_.copyResources) {
        std::error_code failed;
        std::filesystem::copy(kResources, root_ + "/Resources", std::filesystem::copy_options::recursive, failed);
        if (failed) ADD_FAILURE() << "cannot copy Resources: " << failed.message();
    } else if (setup_.resources) {
        if (::symlink(kResources, (root_ + "/Resources").c_str()) != 0) ADD_FAILURE() << "cannot link Resources";
    }
    if (setup_.logFolder) ::mkdir((root_ + "/Log").c_str(), 0755);
}

ViewerRun::~ViewerRun() {
    // The viewer goes first, while the server it is connected to still runs. Each kill is followed
    // by a wait so that no zombie is left.
    if (viewer_ > 0) {
        ::kill(viewer_, SIGKILL);
        ::waitpid(viewer_, nullptr, 0);
    }
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
    if (root_.empty()) return;
    if (::testing::Test::HasFailure()) {
        std::fprintf(stderr, "viewer scratch tree kept: %s\n", root_.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool ViewerRun::startServer() {
    // -displayfd: the server picks a free display itself and writes its number when it is ready.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return false;
    Spawn spec;
    spec.argv = {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", setup_.screen, "-nolisten", "tcp"};
    // The tools are clients that come and go, so before the viewer connects the server may be left
    // with none; -noreset keeps it from resetting then.
    if (!setup_.serverResets) spec.argv.push_back("-noreset");
    spec.environment = environmentWithDisplay("");
    spec.outputPath = root_ + "/xvfb.log";
    spec.errorPath = root_ + "/xvfb.log";
    spec.inheritedFd = ready[1];
    server_ = spawn(spec);
    ::close(ready[1]);
    if (server_ < 0) {
        ::close(ready[0]);
        return false;
    }
    std::string number;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
        pollfd waiting{ready[0], POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        char c;
        // The parent has closed its write end by now, so if the server dies the read returns 0 and
        // the wait ends at once, well before the deadline.
        if (::read(ready[0], &c, 1) != 1) break;
        number += c;
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) return false;
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

// Runs a helper on the viewer's display and waits for it to end; true only for exit status 0. The
// output is handed over even when the helper fails.
bool ViewerRun::tool(const std::vector<std::string>& argv, std::string* output) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    Spawn spec;
    spec.argv = argv;
    spec.environment = environmentWithDisplay(display_);
    spec.standardOutput = out[1];
    spec.errorPath = root_ + "/tools.log";
    pid_t child = spawn(spec);
    ::close(out[1]);
    if (child < 0) {
        ::close(out[0]);
        return false;
    }
    // The pipe is drained before the wait, because a child that fills it would block on writing
    // and never exit.
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(out[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (output) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A second call replaces the command but adds to the environment.
void ViewerRun::launchThrough(std::vector<std::string> command, std::vector<std::string> environment) {
    launcher_ = std::move(command);
    setup_.environment.insert(setup_.environment.end(), environment.begin(), environment.end());
}

bool ViewerRun::launch() {
    if (root_.empty() || (setup_.display && server_ < 0 && !startServer())) return false;
    Spawn spec;
    // A launcher comes first and is the program actually executed, with the viewer and its
    // arguments as its operands. viewer_ then holds the launcher's pid, which becomes the viewer's
    // own when the launcher execs it.
    spec.argv = launcher_;
    spec.argv.push_back(setup_.program.empty() ? std::string(kViewer) : setup_.program);
    spec.argv.insert(spec.argv.end(), setup_.arguments.begin(), setup_.arguments.end());
    spec.environment = environmentWithDisplay(display_, setup_.environment, setup_.display);
    spec.workingDirectory = root_ + "/" + setup_.workingDirectory;
    ::mkdir(spec.workingDirectory.c_str(), 0755);
    spec.outputPath = root_ + "/stdout.txt";
    spec.errorPath = root_ + "/stderr.txt";
    viewer_ = spawn(spec);
    return viewer_ > 0;
}

bool ViewerRun::start() {
    if (!launch()) return false;

    // Mapped means started: the engine's Init runs before the main loop maps the window.
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        // Checked in each round, so a viewer that ends during startup fails the start straight
        // away instead of using up the minute.
        if (!running()) return false;
        std::string found;
        if (tool({"xdotool", "search", "--onlyvisible", "--name", "^Orvalis$"}, &found) && !found.empty()) {
            windowId_ = found.substr(0, found.find('\n'));
            return true;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
}

bool ViewerRun::running() {
    if (viewer_ <= 0) return false;
    // Zeroed first because si_pid at 0 is the sign that the child still runs. WNOWAIT leaves an
    // ended child unreaped, so waitForExit() can still collect its status and usage.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(viewer_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    return info.si_pid == 0;
}

bool ViewerRun::keys(const std::vector<std::string>& names) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "40"};
    argv.insert(argv.end(), names.begin(), names.end());
    return tool(argv);
}

bool ViewerRun::click(int button, int times) {
    return tool({"xdotool", "click", "--repeat", std::to_string(times), "--delay", "40", std::to_string(button)});
}

bool ViewerRun::drag(const std::vector<std::array<int, 2>>& points, int button) {
    if (points.empty()) return false;
    std::vector<std::string> argv = {"xdotool", "mousemove", std::to_string(points[0][0]),
                                     std::to_string(points[0][1]), "mousedown", std::to_string(button)};
    // The pauses of 30 ms keep the moves apart, so the viewer can see a path rather than one jump.
    // With a single point the button is just pressed and released there.
    for (size_t i = 1; i < points.size(); ++i) {
        argv.insert(argv.end(), {"sleep", "0.03", "mousemove", std::to_string(points[i][0]),
                                 std::to_string(points[i][1])});
    }
    argv.insert(argv.end(), {"sleep", "0.03", "mouseup", std::to_string(button)});
    return tool(argv);
}

bool ViewerRun::screenshot(const std::string& pngPath) {
    return tool({"import", "-window", "root", pngPath});
}

namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The 8-bit channel a mask selects from a pixel value.
uint8_t channel(uint32_t pixel, uint32_t mask) {
    // A zero mask would keep the shift search below from ending.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    // The channel is scaled to 0..255 by its own maximum. A green mask of 0x07E0 gives shift 5 and
    // maximum 63, so 63 becomes 255 and 32 becomes 129.
    uint32_t value = (pixel & mask) >> shift;
    uint32_t maximum = mask >> shift;
    return static_cast<uint8_t>(value * 255 / maximum);
}

// An xwd dump: a header of 25 big-endian 32-bit fields (its own size first), the window name, 12
// bytes per colour map entry, then the rows of pixels. Only true-colour dumps of 16 or 32 bits a pixel.
bool parseXwd(const std::string& bytes, Image& image) {
    if (bytes.size() < 100) return false;
    const uint32_t headerSize = bigEndian32(bytes, 0);
    const uint32_t width = bigEndian32(bytes, 4 * 4), height = bigEndian32(bytes, 5 * 4);
    const uint32_t byteOrder = bigEndian32(bytes, 7 * 4), bitsPerPixel = bigEndian32(bytes, 11 * 4);
    const uint32_t bytesPerLine = bigEndian32(bytes, 12 * 4);
    const uint32_t masks[3] = {bigEndian32(bytes, 14 * 4), bigEndian32(bytes, 15 * 4), bigEndian32(bytes, 16 * 4)};
    const uint32_t colours = bigEndian32(bytes, 19 * 4);
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    // These limits come before the pixel buffer is sized from the fields, so damaged input is
    // refused early. A line may be longer than its pixels need, since rows can be padded.
    if ((bitsPerPixel != 32 && bitsPerPixel != 16) || width == 0 || height == 0 || width > 16384 ||
        height > 16384 || bytesPerLine < width * bytesPerPixel || headerSize < 100 || colours > 65536)
        return false;
    const size_t start = size_t{headerSize} + size_t{colours} * 12;
    if (bytes.size() < start + size_t{bytesPerLine} * height) return false;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(size_t{width} * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = start + size_t{y} * bytesPerLine + size_t{x} * bytesPerPixel;
            uint32_t pixel = 0;
            // Byte order 0 means the low byte comes first: at 16 bits, bytes 34 12 form 0x1234,
            // and in the other order 0x3412.
            for (size_t i = 0; i < bytesPerPixel; ++i) {
                const uint32_t byte = static_cast<uint8_t>(bytes[at + i]);
                pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            for (size_t c = 0; c < 3; ++c) image.rgb[(size_t{y} * width + x) * 3 + c] = channel(pixel, masks[c]);
        }
    return true;
}

}  // namespace

bool ViewerRun::grab(Image& image) {
    std::string dump;
    return tool({"xwd", "-root", "-silent"}, &dump) && parseXwd(dump, image);
}

bool ViewerRun::windowSize(int& width, int& height) {
    std::string geometry;
    if (windowId_.empty() || !tool({"xdotool", "getwindowgeometry", windowId_}, &geometry)) return false;
    // "  Geometry: 1024x768"
    size_t at = geometry.find("Geometry: ");
    return at != std::string::npos && std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &width, &height) == 2;
}

double ViewerRun::cpuSecondsSoFar() { return cpuSecondsOf("/proc/" + std::to_string(viewer_) + "/stat"); }

double ViewerRun::mainThreadCpuSecondsSoFar() {
    // On Linux the main thread's id equals the process id, which is why pid appears twice in the
    // path.
    const std::string pid = std::to_string(viewer_);
    return cpuSecondsOf("/proc/" + pid + "/task/" + pid + "/stat");
}

double ViewerRun::cpuSecondsOf(const std::string& statPath) {
    std::ifstream stat(statPath);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name (which may hold spaces) start after the last ')':
    // state is field 3, utime field 14 and stime field 15.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Skipping the bracket and the blank makes the state the first word, so counting starts at 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stoull(field);
        if (index == 15) system = std::stoull(field);
    }
    // The kernel counts in clock ticks: at 100 a second, 150 + 50 ticks are 2 seconds.
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

ViewerOutcome ViewerRun::quit(milliseconds wait) {
    keys({"Escape"});
    return waitForExit(wait);
}

ViewerOutcome ViewerRun::waitForExit(milliseconds wait) {
    if (viewer_ <= 0) return collect(false, 0, 0, 0);
    Clock::time_point deadline = Clock::now() + wait;
    int status = 0;
    rusage usage{};
    for (;;) {
        // wait4 reports the usage of this one child, apart from the server and the tools. It is
        // tried before the deadline is checked, so even a wait of zero notices a viewer that has
        // ended.
        pid_t ended = ::wait4(viewer_, &status, WNOHANG, &usage);
        if (ended == viewer_) {
            // Once reaped, the pid may be reused by another process, so forgetting it keeps the
            // destructor from killing a stranger.
            viewer_ = -1;
            return collect(true, status, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss);
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    ::kill(viewer_, SIGKILL);
    ::wait4(viewer_, &status, 0, &usage);
    viewer_ = -1;
    return collect(false, status, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss);
}

ViewerOutcome ViewerRun::collect(bool exited, int status, double cpuSeconds, long peakResidentKb) {
    ViewerOutcome outcome;
    outcome.exited = exited;
    outcome.peakResidentKb = peakResidentKb;
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    outcome.cpuSeconds = cpuSeconds;
    // A viewer that was started has been reaped by now, so its texts are final; a file that does
    // not exist yields an empty string.
    outcome.log = readFile(root_ + "/Log/Main.log");
    outcome.standardError = readFile(root_ + "/stderr.txt");
    outcome.standardOutput = readFile(root_ + "/stdout.txt");
    return outcome;
}

}  // namespace testsupport
