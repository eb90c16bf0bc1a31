#pragma once

namespace framebench {

// One way of switching the scene: the text of a settings file, as Main.ini holds it.
struct Configuration {
    const char* name;
    const char* settings;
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
    const char* renderer = "";
};

// Opens a full-screen window of the viewer's display mode, assembles the scene from the settings in a
// scratch tree and draws frames back to back (the display step without the pacing, then glFinish)
// for about the given time. Initialises GLUT, so it runs once per process.
FrameFigures measureConfiguration(const Configuration& configuration, double seconds);

}  // namespace framebench
