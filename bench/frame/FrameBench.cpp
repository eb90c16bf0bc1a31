// Milliseconds per frame of the demonstration scene, drawn back to back, for the scene's switches.
//   orvalis-frame-bench [--seconds S] [--only NAME]
// Each configuration runs in a process of its own (GLUT initialises once per process, and the
// antialiasing pass changes the modes of the objects it draws). Needs an X display.
#include "bench/frame/FrameMeasurement.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using framebench::Configuration;

const Configuration kConfigurations[] = {
    {"off", "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG none;\n"},
    {"phong", "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG none;\n"},
    {"csg", "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n"},
    {"all-noaa", "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n"},
    {"aa4", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n"},
    {"aa8", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG 1;\n"},
    {"aa66", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 66;\nUse CSG 1;\n"},
};

int runOne(const Configuration& configuration, double seconds, bool header) {
    framebench::FrameFigures f = framebench::measureConfiguration(configuration, seconds);
    if (!f.ok) {
        std::fprintf(stderr, "%s: could not set up the scratch tree or the window\n", configuration.name);
        return 1;
    }
    if (header) {
        std::printf("window %dx%d, renderer %s; medians per frame\n", f.width, f.height, f.renderer);
        std::printf("%-9s %7s %9s %14s %14s %10s %9s\n", "config", "frames", "wall ms", "CPU ms (all)",
                    "CPU ms (main)", "frames/s", "glErrors");
    }
    std::printf("%-9s %7d %9.2f %14.2f %14.2f %10.1f %9d\n", configuration.name, f.frames, f.wallMs,
                f.processCpuMs, f.mainThreadCpuMs, f.wallMs > 0 ? 1e3 / f.wallMs : 0.0, f.glErrors);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display (for instance xvfb-run -a -s \"-screen 0 1024x768x24\")\n");
        return 2;
    }

    int status = 0;
    bool header = true;
    for (const Configuration& configuration : kConfigurations) {
        if (only && std::strcmp(only, configuration.name) != 0) continue;
        std::fflush(stdout);
        pid_t child = ::fork();
        if (child == 0) ::_exit(runOne(configuration, seconds, header));
        int childStatus = 0;
        if (child < 0 || ::waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0) {
            std::fprintf(stderr, "%s: failed\n", configuration.name);
            status = 1;
            continue;
        }
        header = false;
    }
    return status;
}
