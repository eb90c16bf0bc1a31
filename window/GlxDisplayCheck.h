#pragma once
#include <string>

// Why the X display cannot show the viewer's window at all, or empty when it can: it must open,
// speak GLX and offer a double-buffered RGBA window mode with a depth buffer. Asked through Xlib and
// GLX directly, before GLUT starts, because GLUT ends the process on each of these with its own words.
std::string glxDisplayShortcoming();
