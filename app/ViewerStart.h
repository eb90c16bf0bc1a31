#pragma once
#include "app/OwnModel.h"
#include "app/ViewerOptions.h"

class txApplication;
class txGraphWindow;

// What the command line changes in the start, prepared by the entry point before the application
// runs. Without arguments it changes nothing: the usual settings file, sofa, cameras and
// full-screen window; only the F-keys are added.
struct ViewerStart {
    ViewerOptions options;
    OwnModel* model = nullptr;  // the command line's model; none: the sofa

    // The settings file the application reads.
    const char* settingsFile() const { return options.settings.empty() ? "Main.ini" : options.settings.c_str(); }
};

// Parses the command line and checks its files before any window or log exists. Answers -1 when
// the viewer is to run; otherwise the exit status to end with, its text already printed (help and
// version on standard output, a refusal as one line on standard error).
int prepareViewerStart(int argc, const char* const* argv, ViewerStart& start);

// After the scene is assembled and the window record filled: the starting cameras, the window's
// mode and size, and the window's extras (F-keys, --screenshot, a model's keys and mouse).
void applyViewerStart(const ViewerStart& start, txApplication& application, txGraphWindow& window);
