// Preloaded into the viewer: plays a driver without some buffers. glXChooseFBConfig answers "no
// match" to every request for a buffer named in ORVALIS_HIDDEN_BUFFERS ("accum", "stencil", "alpha",
// "depth", comma-separated), as drivers without an accumulation buffer do; every other request goes
// through.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

using ChooseFBConfig = GLXFBConfig* (*)(Display*, int, const int*, int*);

bool hidden(const char* buffer) {
    const char* list = std::getenv("ORVALIS_HIDDEN_BUFFERS");
    return list && std::strstr(list, buffer);
}

// True when the request asks for at least one bit of a hidden buffer.
bool asksForHidden(const int* attributes) {
    for (const int* at = attributes; at && at[0] != None; at += 2) {
        const bool wanted = at[1] > 0;
        switch (at[0]) {
        case GLX_ACCUM_RED_SIZE:
        case GLX_ACCUM_GREEN_SIZE:
        case GLX_ACCUM_BLUE_SIZE:
        case GLX_ACCUM_ALPHA_SIZE:
            if (wanted && hidden("accum")) return true;
            break;
        case GLX_STENCIL_SIZE:
            if (wanted && hidden("stencil")) return true;
            break;
        case GLX_ALPHA_SIZE:
            if (wanted && hidden("alpha")) return true;
            break;
        case GLX_DEPTH_SIZE:
            if (wanted && hidden("depth")) return true;
            break;
        default:
            break;
        }
    }
    return false;
}

}  // namespace

extern "C" GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes, int* count) {
    static ChooseFBConfig real = reinterpret_cast<ChooseFBConfig>(::dlsym(RTLD_NEXT, "glXChooseFBConfig"));
    if (asksForHidden(attributes) || !real) {
        if (count) *count = 0;
        return nullptr;
    }
    return real(display, screen, attributes, count);
}
