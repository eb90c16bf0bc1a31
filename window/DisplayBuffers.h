#pragma once

// The optional buffers of the window's display mode; colour (RGBA), double buffering and depth are
// always asked for. The design asks for alpha, accumulation and stencil; a display without one of
// them gets a window without it, and the scene leaves out what needs it.
struct DisplayBuffers {
    bool alpha = true;         // destination alpha: nothing of the scene reads it
    bool accumulation = true;  // antialiasing
    bool stencil = true;       // the CSG cube
    int multisample = 0;       // samples per pixel of a multisample window (antialiasing); 0: one
};

// How the window is to antialias the scene, as the settings and the command line ask.
struct AntialiasingRequest {
    bool accumulation = true;  // ask for the design's accumulation buffer
    // Above 0: where no accumulation buffer is asked for or the display has none, ask for a
    // multisample window of the largest count offered up to this (at least 2).
    int multisampleLimit = 0;
};
