#include "window/DisplayModeProbe.h"

#include "engine/txErrorFile.h"
#include "window/DisplayModeChoice.h"
#include "window/GlxDisplayCheck.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// glutInit as the window makes it (one empty program name), unless GLUT is already initialised.
void initGlutOnce() {
    if (glutGet(GLUT_INIT_STATE)) return;
    int argc = 1;
    char programName[] = "";
    char* argv[] = {programName, nullptr};
    glutInit(&argc, argv);
}

bool possible(unsigned int mode) {
    glutInitDisplayMode(mode);
    return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
}

std::vector<int> offeredSampleCounts() {
    int size = 0;
    int* counts = glutGetModeValues(GLUT_MULTISAMPLE, &size);
    std::vector<int> offered;
    if (counts) offered.assign(counts, counts + size);
    std::free(counts);
    return offered;
}

// The wanted buffers with a multisample window in place of the accumulation buffer; false when the
// display offers no such mode.
bool chooseMultisample(const AntialiasingRequest& request, const DisplayBuffers& wanted, DisplayBuffers& buffers) {
    const int samples = chooseSampleCount(offeredSampleCounts(), request.multisampleLimit);
    if (samples == 0) return false;
    glutSetOption(GLUT_MULTISAMPLE, samples);
    DisplayBuffers multisample = wanted;
    multisample.accumulation = false;
    multisample.multisample = samples;
    if (!chooseDisplayBuffers(possible, multisample)) return false;
    buffers = multisample;
    return true;
}

}  // namespace

bool ProbeDisplay(txErrorFile* log, const AntialiasingRequest& request, DisplayBuffers& buffers) {
    DisplayBuffers wanted;
    wanted.accumulation = request.accumulation;
    std::string lack;
    {
        // Held until GLUT has a connection of its own; glutInit itself ends the process on a display
        // without GLX, so that is asked first.
        const GlxDisplayCheck check;
        lack = check.shortcoming();
        if (lack.empty()) initGlutOnce();
    }
    bool multisampleMissing = false;
    if (lack.empty()) {
        buffers = wanted;
        if (!chooseDisplayBuffers(possible, buffers))
            lack = std::string("the X display \"") + XDisplayName(nullptr) +
                   "\" offers no double-buffered RGBA mode with a depth buffer";
        else if (!buffers.accumulation && request.multisampleLimit > 0)
            multisampleMissing = !chooseMultisample(request, wanted, buffers) && !wanted.accumulation;
    }
    if (!lack.empty()) {
        std::fprintf(stderr, "Orvalis: %s\n", lack.c_str());
        if (log) log->Write(0, "Window", lack.c_str());
        return false;
    }
    if (!log) return true;
    for (const std::string& note : missingBufferNotes(buffers, wanted)) log->Write(0, "Window", note.c_str());
    if (multisampleMissing) log->Write(0, "Window", "no multisample mode: antialiasing off");
    return true;
}
