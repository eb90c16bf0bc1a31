#pragma once
#include <cstdint>
#include <string>

namespace framebench {

// One way of switching the scene: the text of a settings file, as Main.ini holds it, and a model of the
// command line (none: the scene's sofa), drawn in the viewer's pass mode or, as before the user's model
// was drawn once a frame, in both passes.
struct Configuration {
    const char* name;
    const char* settings;
    bool withModel = false;
    bool modelDrawnTwice = false;
};

struct FrameFigures {
    bool ok = false;
    int width = 0;              // the window's size as the last reshape gave it
    int height = 0;
    int frames = 0;             // frames measured (after the warm-up)
    double wallMs = 0;          // medians per frame
    double processCpuMs = 0;    // every thread of the process: ours and the driver's workers
    double mainThreadCpuMs = 0; // the thread that runs our code and feeds the driver
    int glErrors = 0;           // "glError" records in the log after the engine was released
    uint32_t pixels = 0;        // a hash of the last frame's pixels: equal pictures, equal hashes
    const char* renderer = "";
};

// Opens a full-screen window of the viewer's display mode, assembles the scene from the settings in a
// scratch tree and draws frames back to back (the display step without the pacing, then glFinish)
// for about the given time. A configuration with a model shows the model file at modelPath.
// Initialises GLUT, so it runs once per process.
FrameFigures measureConfiguration(const Configuration& configuration, double seconds, const std::string& modelPath);

}  // namespace framebench
