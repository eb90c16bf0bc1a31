#include "window/GlxDisplayCheck.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

GlxDisplayCheck::GlxDisplayCheck() {
    const std::string given = XDisplayName(nullptr);
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        shortcoming_ = given.empty() ? "cannot open an X display: DISPLAY is not set"
                                     : "cannot open the X display \"" + given + "\"";
        return;
    }
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display_, &errorBase, &eventBase))
        shortcoming_ = "the X display \"" + given + "\" has no OpenGL (no GLX extension)";
}

GlxDisplayCheck::~GlxDisplayCheck() {
    if (display_) XCloseDisplay(display_);
}
