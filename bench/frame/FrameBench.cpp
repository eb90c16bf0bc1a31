// Milliseconds per frame of the demonstration scene, drawn back to back, for the scene's switches.
//   orvalis-frame-bench [--seconds S] [--only NAME[,NAME...]] [--rounds N]
// Each configuration runs in a process of its own (GLUT initialises once per process, and the
// antialiasing pass changes the modes of the objects it draws). Needs an X display. With --rounds the
// chosen configurations run N times, interleaved, and the medians over the rounds close the table.
// The model rows show a grid of 2 M triangles (written to the temporary folder) without antialiasing:
// in the viewer's pass mode, and drawn in both passes as it was before; equal pixel hashes, equal pictures.
#include "bench/frame/FrameMeasurement.h"
#include "bench/frame/GridModel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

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
    {"model-2m", "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n", true, false},
    {"model-2m-twice", "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n", true, true},
};

constexpr int kGridSide = 1000;  // 2 · 1000² triangles

// The wall medians of one configuration's rows over the rounds, by name.
std::map<std::string, std::vector<double>> roundMedians;

int runOne(const Configuration& configuration, double seconds, bool header, const std::string& modelPath, int pipe) {
    framebench::FrameFigures f = framebench::measureConfiguration(configuration, seconds, modelPath);
    if (!f.ok) {
        std::fprintf(stderr, "%s: could not set up the scratch tree or the window\n", configuration.name);
        return 1;
    }
    if (header) {
        std::printf("window %dx%d, renderer %s; medians per frame\n", f.width, f.height, f.renderer);
        std::printf("%-14s %7s %9s %14s %14s %10s %9s %10s\n", "config", "frames", "wall ms", "CPU ms (all)",
                    "CPU ms (main)", "frames/s", "glErrors", "pixels");
    }
    std::printf("%-14s %7d %9.2f %14.2f %14.2f %10.1f %9d %010u\n", configuration.name, f.frames, f.wallMs,
                f.processCpuMs, f.mainThreadCpuMs, f.wallMs > 0 ? 1e3 / f.wallMs : 0.0, f.glErrors, f.pixels);
    std::fflush(stdout);
    // The parent keeps the round's figure.
    return ::write(pipe, &f.wallMs, sizeof f.wallMs) == static_cast<ssize_t>(sizeof f.wallMs) ? 0 : 1;
}

// One configuration in a process of its own; true with its wall median when it ran to the end.
bool runChild(const Configuration& configuration, double seconds, bool header, const std::string& modelPath,
              double& wallMs) {
    std::fflush(stdout);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::_exit(runOne(configuration, seconds, header, modelPath, pipeEnds[1]));
    }
    ::close(pipeEnds[1]);
    const bool reported = ::read(pipeEnds[0], &wallMs, sizeof wallMs) == static_cast<ssize_t>(sizeof wallMs);
    ::close(pipeEnds[0]);
    int childStatus = 0;
    return child > 0 && ::waitpid(child, &childStatus, 0) == child && WIFEXITED(childStatus) &&
           WEXITSTATUS(childStatus) == 0 && reported;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// --only takes one name or several, separated by commas.
bool wanted(const Configuration& configuration, const char* only) {
    if (!only) return true;
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + configuration.name + ",") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    const char* only = nullptr;
    int rounds = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
        else if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display (for instance xvfb-run -a -s \"-screen 0 1024x768x24\")\n");
        return 2;
    }

    std::string modelPath;
    std::error_code error;
    const std::filesystem::path modelFolder = std::filesystem::temp_directory_path(error);
    if (std::any_of(std::begin(kConfigurations), std::end(kConfigurations),
                    [&](const Configuration& c) { return c.withModel && wanted(c, only); })) {
        modelPath = (modelFolder / ("orvalis-frame-grid-" + std::to_string(::getpid()) + ".obj")).string();
        if (error || !framebench::writeGridModel(modelPath, kGridSide)) {
            std::fprintf(stderr, "could not write the grid model to %s\n", modelPath.c_str());
            return 1;
        }
    }

    int status = 0;
    bool header = true;
    for (int round = 0; round < rounds; ++round)
        for (const Configuration& configuration : kConfigurations) {
            if (!wanted(configuration, only)) continue;
            // A server that resets as its last client leaves may refuse the next one: up to three tries.
            double wallMs = 0;
            bool measured = false;
            for (int attempt = 0; attempt < 3 && !measured; ++attempt)
                measured = runChild(configuration, seconds, header, modelPath, wallMs);
            if (!measured) {
                std::fprintf(stderr, "%s: failed\n", configuration.name);
                status = 1;
                continue;
            }
            roundMedians[configuration.name].push_back(wallMs);
            header = false;
        }
    if (rounds > 1) {
        std::printf("median wall ms over %d rounds:\n", rounds);
        for (const Configuration& configuration : kConfigurations)
            if (wanted(configuration, only) && !roundMedians[configuration.name].empty())
                std::printf("%-14s %9.2f\n", configuration.name, median(roundMedians[configuration.name]));
    }
    if (!modelPath.empty()) std::filesystem::remove(modelPath, error);
    return status;
}
