#pragma once
#include "window/DisplayBuffers.h"

#include <functional>
#include <string>
#include <vector>

// The GLUT display mode for these buffers.
unsigned int displayModeOf(const DisplayBuffers& buffers);

// Relaxes the design's mode until possible(mode) answers true: alpha goes first, then the
// accumulation buffer, then the stencil buffer. Then every dropped buffer but the last is offered
// back (the accumulation buffer before alpha), so that only what the display lacks is missing.
// False, with buffers untouched, when not even colour, double buffering and depth are possible.
bool chooseDisplayBuffers(const std::function<bool(unsigned int)>& possible, DisplayBuffers& buffers);

// One log text per buffer missing from the design's, naming it and what follows from it.
std::vector<std::string> missingBufferNotes(const DisplayBuffers& buffers);
