#include "window/DisplayModeChoice.h"

#include <GL/freeglut.h>

namespace {

// The buffers in the order they are given up; each entry names its flag in DisplayBuffers.
struct Optional {
    bool DisplayBuffers::*kept;
    unsigned int modeBit;
    const char* note;
};
const Optional kDropOrder[] = {
    {&DisplayBuffers::alpha, GLUT_ALPHA, "no alpha channel: nothing reads it"},
    {&DisplayBuffers::accumulation, GLUT_ACCUM, "no accumulation buffer: antialiasing off"},
    {&DisplayBuffers::stencil, GLUT_STENCIL, "no stencil buffer: CSG cube off"},
};
const int kOptionals = sizeof kDropOrder / sizeof kDropOrder[0];

}  // namespace

unsigned int displayModeOf(const DisplayBuffers& buffers) {
    unsigned int mode = GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH;
    for (const Optional& optional : kDropOrder)
        if (buffers.*optional.kept) mode |= optional.modeBit;
    return mode;
}

bool chooseDisplayBuffers(const std::function<bool(unsigned int)>& possible, DisplayBuffers& buffers) {
    DisplayBuffers chosen;
    int dropped = 0;
    while (!possible(displayModeOf(chosen))) {
        if (dropped == kOptionals) return false;
        chosen.*kDropOrder[dropped++].kept = false;
    }
    // The last buffer dropped is missing whatever else is given up; the earlier ones may not be.
    for (int i = dropped - 2; i >= 0; --i) {
        DisplayBuffers more = chosen;
        more.*kDropOrder[i].kept = true;
        if (possible(displayModeOf(more))) chosen = more;
    }
    buffers = chosen;
    return true;
}

std::vector<std::string> missingBufferNotes(const DisplayBuffers& buffers) {
    std::vector<std::string> notes;
    for (const Optional& optional : kDropOrder)
        if (!(buffers.*optional.kept)) notes.push_back(optional.note);
    return notes;
}
