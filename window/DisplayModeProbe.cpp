#include "window/DisplayModeProbe.h"

#include "engine/txErrorFile.h"
#include "window/DisplayModeChoice.h"
#include "window/GlxDisplayCheck.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

namespace {

// glutInit as the window makes it (one empty program name), unless GLUT is already initialised.
void initGlutOnce() {
    if (glutGet(GLUT_INIT_STATE)) return;
    int argc = 1;
    char programName[] = "";
    char* argv[] = {programName, nullptr};
    glutInit(&argc, argv);
}

}  // namespace

bool ProbeDisplay(txErrorFile* log, DisplayBuffers& buffers) {
    // glutInit itself ends the process on a display without GLX: ask first.
    std::string lack = glxDisplayShortcoming();
    if (lack.empty()) {
        initGlutOnce();
        auto possible = [](unsigned int mode) {
            glutInitDisplayMode(mode);
            return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
        };
        if (!chooseDisplayBuffers(possible, buffers))
            lack = "the X display offers no double-buffered RGBA mode with a depth buffer";
    }
    if (!lack.empty()) {
        std::fprintf(stderr, "Orvalis: %s\n", lack.c_str());
        if (log) log->Write(0, "Window", lack.c_str());
        return false;
    }
    for (const std::string& note : missingBufferNotes(buffers))
        if (log) log->Write(0, "Window", note.c_str());
    return true;
}
