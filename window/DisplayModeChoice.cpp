/*
 * Picks a display mode that the display can give, by asking the caller's test about one set of
 * buffers after another. kDropOrder drives the mode bits, the order of giving up and the notes on
 * what is missing. The sample count is chosen separately.
 */
#include "window/DisplayModeChoice.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace {

// The buffers in the order they are given up; each entry names its flag in DisplayBuffers.
struct Optional {
    // Pointer to the member, so one loop can read or clear any of the flags.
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
    if (buffers.multisample > 0) mode |= GLUT_MULTISAMPLE;
    return mode;
}

// On failure buffers keeps the caller's values; it is set only once a mode has passed.
bool chooseDisplayBuffers(const std::function<bool(unsigned int)>& possible, DisplayBuffers& buffers) {
    const DisplayBuffers wanted = buffers;
    DisplayBuffers chosen = wanted;
    int dropped = 0;
    while (!possible(displayModeOf(chosen))) {
        // All optional buffers are gone and the mode still fails; multisample is not given up
        // here.
        if (dropped == kOptionals) return false;
        chosen.*kDropOrder[dropped++].kept = false;
    }
    // The last buffer dropped is missing whatever else is given up; the earlier ones may not be.
    for (int i = dropped - 2; i >= 0; --i) {
        // A buffer that was not wanted is not brought in. If only stencil is missing, all three
        // are dropped, then accumulation and alpha are tried again and return.
        if (!(wanted.*kDropOrder[i].kept)) continue;
        DisplayBuffers more = chosen;
        more.*kDropOrder[i].kept = true;
        if (possible(displayModeOf(more))) chosen = more;
    }
    buffers = chosen;
    return true;
}

std::vector<std::string> missingBufferNotes(const DisplayBuffers& buffers, const DisplayBuffers& wanted) {
    std::vector<std::string> notes;
    for (const Optional& optional : kDropOrder) {
        // A multisample window does the antialiasing instead, so the note would be wrong.
        const bool multisampleInstead = optional.kept == &DisplayBuffers::accumulation && buffers.multisample > 0;
        if (wanted.*optional.kept && !(buffers.*optional.kept) && !multisampleInstead) notes.push_back(optional.note);
    }
    return notes;
}

// Takes the largest count up to the limit, else the smallest above it: 2, 4, 8 with limit 6 gives
// 4; 8, 16 with limit 4 gives 8. Nothing usable gives 0.
int chooseSampleCount(const std::vector<int>& offered, int limit) {
    limit = std::max(limit, 2);
    int below = 0, above = 0;
    for (int count : offered) {
        if (count < 2) continue;
        if (count <= limit)
            below = std::max(below, count);
        else if (above == 0 || count < above)
            above = count;
    }
    return below > 0 ? below : above;
}
