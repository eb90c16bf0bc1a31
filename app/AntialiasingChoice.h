#pragma once
#include "app/ViewerOptions.h"
#include "window/DisplayBuffers.h"

#include <optional>

// What the window is asked for and whether the accumulation object is linked. Without the command
// line's choice the settings decide as the design says (the object linked when "Use Antialiasing"
// is on), and where that asks for antialiasing a display without an accumulation buffer gets a
// multisample window instead.
struct AntialiasingChoice {
    AntialiasingRequest request;
    std::optional<bool> linked;  // none: as the settings say
};

// useAntialiasing: "Use Antialiasing" is on; power: the samples the settings ask for.
AntialiasingChoice chooseAntialiasing(ViewerOptions::Antialiasing option, bool useAntialiasing, int power);
