#pragma once
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The scratch tree a viewer runs in: bin/ (its working directory), Resources/ and Log/ beside it.
struct ViewerSetup {
    std::optional<std::string> mainIni;  // the text of bin/Main.ini; none: no settings file
    bool resources = true;               // Resources/ links to the repository's Resources/
    bool logFolder = true;               // false: ../Log is missing, so the log cannot be created
    bool copyResources = false;          // with resources: a copy of the repository's Resources/ that
                                         // the test may change before start()
    std::string screen = "1024x768x24";  // the X server's screen: width x height x depth
    std::string program{};                   // the viewer to start; empty: the orvalis of this build tree
    std::string workingDirectory = "bin";    // relative to the scratch tree; made when missing
    std::vector<std::string> environment{};  // NAME=value entries that replace the test's own
    std::vector<std::string> arguments{};  // the viewer's command line after its name
    bool display = true;                 // false: no X server, DISPLAY unset
    bool serverResets = false;           // true: the server is started as xvfb-run starts it (no
                                         // -noreset), so it resets whenever its last client leaves
};

struct ViewerOutcome {
    bool exited = false;      // ended on its own within the wait (otherwise it was killed)
    int exitStatus = -1;      // the exit status, when it exited normally
    int signal = 0;           // the signal that ended it, otherwise
    double cpuSeconds = 0;    // user + system time of the whole process
    long peakResidentKb = 0;  // the largest resident size the process had
    std::string log;          // Log/Main.log
    std::string standardError;
    std::string standardOutput;
};

// A picture read back from a PNG through ImageMagick: rows top to bottom, RGB bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::array<uint8_t, 3> at(int x, int y) const;
};
bool readImage(const std::string& pngPath, Image& image);

// The real viewer (the orvalis of this build tree) in a scratch tree, on an X server of its own so
// that runs never share a pointer or a keyboard. Input goes through xdotool, pictures through
// ImageMagick's import.
class ViewerRun {
public:
    explicit ViewerRun(ViewerSetup setup = {});
    // Kills whatever still runs and removes the scratch tree (kept when the test has failed).
    ~ViewerRun();
    ViewerRun(const ViewerRun&) = delete;
    ViewerRun& operator=(const ViewerRun&) = delete;

    // Before start(): the viewer is started through this command (e.g. prlimit and its options) with
    // these NAME=value entries added to its environment.
    void launchThrough(std::vector<std::string> command, std::vector<std::string> environment);

    // Starts the X server and the viewer; true once the viewer's window is mapped.
    bool start();
    // Starts the X server (unless the setup has no display, or it runs already) and the viewer without
    // waiting for a window. Once the viewer has ended, launch starts it again on the same server.
    bool launch();
    bool running();

    // xdotool key, one name per entry ("w", "Up", "Escape", "shift+w").
    bool keys(const std::vector<std::string>& names);
    // Mouse wheel notches: button 4 or 5 of X (GLUT's 3 and 4), pressed and released.
    bool click(int button, int times);
    // Presses the button (X's numbering: 1 left, 3 right) at the first point, moves through the
    // others and releases at the last.
    bool drag(const std::vector<std::array<int, 2>>& points, int button = 1);
    bool screenshot(const std::string& pngPath);
    // The screen read straight from the X server (xwd), without a file: several times faster.
    bool grab(Image& image);
    // The size of the viewer's window as the X server has it.
    bool windowSize(int& width, int& height);

    // User + system time so far, from /proc: of the whole process (the driver's threads included),
    // and of its main thread alone, the one that runs the viewer's loop.
    double cpuSecondsSoFar();
    double mainThreadCpuSecondsSoFar();
    // Sends Escape and waits for the process to end.
    ViewerOutcome quit(std::chrono::milliseconds wait);
    // Waits for the process to end on its own; kills it when it does not.
    ViewerOutcome waitForExit(std::chrono::milliseconds wait);

    const std::string& root() const { return root_; }
    pid_t pid() const { return viewer_; }

private:
    bool startServer();
    bool tool(const std::vector<std::string>& argv, std::string* output = nullptr);
    ViewerOutcome collect(bool exited, int status, double cpuSeconds, long peakResidentKb);

    static double cpuSecondsOf(const std::string& statPath);

    ViewerSetup setup_;
    std::vector<std::string> launcher_;
    std::string root_;
    std::string display_;
    std::string windowId_;
    pid_t server_ = -1;
    pid_t viewer_ = -1;
};

}  // namespace testsupport
