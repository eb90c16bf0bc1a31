#pragma once

// The optional buffers of the window's display mode; colour (RGBA), double buffering and depth are
// always asked for. The design asks for all three; a display without one of them gets a window
// without it, and the scene leaves out what needs it.
struct DisplayBuffers {
    bool alpha = true;         // destination alpha: nothing of the scene reads it
    bool accumulation = true;  // antialiasing
    bool stencil = true;       // the CSG cube
};
