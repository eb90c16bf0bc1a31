#include "window/GlxDisplayCheck.h"

#include "platform/Sleep.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// A server that is resetting (its last other client has just left) refuses connections for a
// moment: a few more tries, at most half a second, before the display counts as missing.
constexpr int kConnectAttempts = 10;
constexpr int kRetryMilliseconds = 50;

}  // namespace

GlxDisplayCheck::GlxDisplayCheck() {
    const std::string given = XDisplayName(nullptr);
    display_ = XOpenDisplay(nullptr);
    for (int attempt = 1; !display_ && !given.empty() && attempt < kConnectAttempts; ++attempt) {
        platform::sleepMilliseconds(kRetryMilliseconds);
        display_ = XOpenDisplay(nullptr);
    }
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
