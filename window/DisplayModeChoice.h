#pragma once
#include "window/DisplayBuffers.h"

#include <functional>
#include <string>
#include <vector>

// The GLUT display mode for these buffers.
unsigned int displayModeOf(const DisplayBuffers& buffers);

// Relaxes the wanted mode (buffers as given) until possible(mode) answers true: alpha goes first,
// then the accumulation buffer, then the stencil buffer. Then every dropped buffer but the last is
// offered back (the accumulation buffer before alpha), so that only what the display lacks is
// missing. False, with buffers untouched, when not even colour, double buffering and depth (and
// the multisampling asked for) are possible.
bool chooseDisplayBuffers(const std::function<bool(unsigned int)>& possible, DisplayBuffers& buffers);

// One log text per buffer wanted but missing, naming it and what follows from it. A multisample
// window names its own antialiasing once it knows its samples, so no accumulation text then.
std::vector<std::string> missingBufferNotes(const DisplayBuffers& buffers, const DisplayBuffers& wanted = {});

// The sample count to ask for among those the display offers: the largest up to limit (a limit
// below 2 counts as 2), else the smallest offered above it; 0 when none of at least 2 is offered.
int chooseSampleCount(const std::vector<int>& offered, int limit);
