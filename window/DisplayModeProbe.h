#pragma once
#include "window/DisplayBuffers.h"

class txErrorFile;

// Starts GLUT and finds the buffers the display can give the window, before the scene is assembled
// so that it can leave out what needs a missing buffer. Logs one record (head "Window") per buffer
// missing from the design's mode. When the display cannot show the window at all, prints one line
// saying what it lacks on standard error, logs it and answers false; the caller ends the process.
bool ProbeDisplay(txErrorFile* log, DisplayBuffers& buffers);
