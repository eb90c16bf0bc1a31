#pragma once
#include "window/DisplayBuffers.h"

class txErrorFile;

// Starts GLUT and finds the buffers the display can give the window, before the scene is assembled
// so that it can leave out what needs a missing buffer. Logs one record (head "Window") per buffer
// wanted and missing. Where the request allows it and no accumulation buffer is asked for or
// there, a multisample mode is chosen (the window logs its samples once it exists). When the
// display cannot show the window at all, prints one line saying what it lacks on standard error,
// logs it and answers false; the caller ends the process.
bool ProbeDisplay(txErrorFile* log, const AntialiasingRequest& request, DisplayBuffers& buffers);
