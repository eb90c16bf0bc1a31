#include "window/GlxDisplayCheck.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The least the window needs; GLUT asks for these bits in every mode it is given.
bool hasWindowMode(Display* display) {
    const int screen = DefaultScreen(display);
    int major = 0, minor = 0;
    if (glXQueryVersion(display, &major, &minor) && (major > 1 || minor >= 3)) {
        const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                                  GLX_DOUBLEBUFFER,  True,           GLX_RED_SIZE,    1,
                                  GLX_GREEN_SIZE,    1,              GLX_BLUE_SIZE,   1,
                                  GLX_DEPTH_SIZE,    1,              None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
        if (!configs) return false;
        XFree(configs);
        return count > 0;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1,
                        GLX_DEPTH_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
    if (!visual) return false;
    XFree(visual);
    return true;
}

}  // namespace

std::string glxDisplayShortcoming() {
    const std::string given = XDisplayName(nullptr);
    const std::string name = "the X display \"" + given + "\"";
    Display* display = XOpenDisplay(nullptr);
    if (!display) return given.empty() ? "cannot open an X display: DISPLAY is not set" : "cannot open " + name;
    std::string lack;
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        lack = name + " has no OpenGL (no GLX extension)";
    else if (!hasWindowMode(display))
        lack = name + " offers no double-buffered RGBA mode with a depth buffer";
    XCloseDisplay(display);
    return lack;
}
