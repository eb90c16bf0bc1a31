/*
 * Holds the table of OpenGL and WGL entry points and fills it from the driver. The two list
 * headers are expanded again with a different macro for definition, lookup and reset, so the three
 * cover the same names. A pointer stays null when its lookup fails, so test it before calling
 * through it.
 */
#include "engine/GLExtensions.h"

#include "platform/ProcAddress.h"

#include <cstring>

namespace glext {

#define ORVALIS_GL_ENTRY(type, name) type name = nullptr;
#include "engine/GLExtensionList.h"
#undef ORVALIS_GL_ENTRY

PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB = nullptr;
#define ORVALIS_WGL_ENTRY(type, name, extension) type name = nullptr;
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY

namespace {

bool loaded = false;

template <typename Pointer>
void query(Pointer& entry, const char* name) {
    entry = reinterpret_cast<Pointer>(platform::getProcAddress(name));
}

}  // namespace

bool loadWGLExtensions() {
    // Comes first because the WGL entries below are looked up only when this function's string
    // names their extension.
    query(wglGetExtensionsStringARB, "wglGetExtensionsStringARB");
    if (!wglGetExtensionsStringARB) return false;
    const char* extensions = wglGetExtensionsStringARB(platform::getCurrentDC());
    if (!extensions) return false;
#define ORVALIS_WGL_ENTRY(type, name, extension) \
    if (std::strstr(extensions, extension)) query(name, #name);
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY
    return true;
}

void loadGLExtensions() {
    if (loaded) return;
    // Every entry is asked for whatever the extension string says; a missing one stays null.
#define ORVALIS_GL_ENTRY(type, name) query(name, #name);
#include "engine/GLExtensionList.h"
#undef ORVALIS_GL_ENTRY
    // The result is dropped and loaded is set regardless, so a failed WGL lookup is not retried
    // until resetExtensionTable runs.
    loadWGLExtensions();
    loaded = true;
}

void resetExtensionTable() {
#define ORVALIS_GL_ENTRY(type, name) name = nullptr;
#include "engine/GLExtensionList.h"
#undef ORVALIS_GL_ENTRY
    wglGetExtensionsStringARB = nullptr;
#define ORVALIS_WGL_ENTRY(type, name, extension) name = nullptr;
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY
    loaded = false;
}

}  // namespace glext
