#pragma once
#include <string>

struct _XDisplay;

// Asks the X display whether it can show the viewer's window at all: it must open and speak GLX.
// Asked through Xlib directly, before GLUT starts, because GLUT ends the process on either with its
// own words. Only the extension is queried, so the GL driver is loaded once, by GLUT.
//
// The connection stays open while the check lives: an X server resets when its last client leaves,
// and a connection opened during the reset fails. Keep the check until GLUT has its own connection.
// The check's own connection is tried again for a moment when the server refuses it.
class GlxDisplayCheck {
public:
    GlxDisplayCheck();
    ~GlxDisplayCheck();
    GlxDisplayCheck(const GlxDisplayCheck&) = delete;
    GlxDisplayCheck& operator=(const GlxDisplayCheck&) = delete;

    // Why the display cannot show the window; empty when it can.
    const std::string& shortcoming() const { return shortcoming_; }

private:
    _XDisplay* display_ = nullptr;
    std::string shortcoming_;
};
