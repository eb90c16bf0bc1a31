#pragma once
// The system's own table of GL and WGL extension entry points, filled once by loadGLExtensions.
// The pointers live in namespace glext because the GL headers declare several of these names as
// functions; never include this header together with GL/glew.h in one translation unit.
#include <GL/gl.h>
#include <GL/glext.h>

namespace glext {

#define ORVALIS_GL_ENTRY(type, name) extern type name;
#include "engine/GLExtensionList.h"
#undef ORVALIS_GL_ENTRY

// WGL handles are opaque here: only their pointer-sized shape matters.
using HDC = void*;
using HGLRC = void*;
using HPBUFFERARB = void*;

using PFNWGLGETEXTENSIONSSTRINGARBPROC = const char* (*)(HDC dc);
using PFNWGLCREATEPBUFFERARBPROC = HPBUFFERARB (*)(HDC dc, int pixelFormat, int width, int height,
                                                   const int* attributes);
using PFNWGLGETPBUFFERDCARBPROC = HDC (*)(HPBUFFERARB buffer);
using PFNWGLRELEASEPBUFFERDCARBPROC = int (*)(HPBUFFERARB buffer, HDC dc);
using PFNWGLDESTROYPBUFFERARBPROC = int (*)(HPBUFFERARB buffer);
using PFNWGLQUERYPBUFFERARBPROC = int (*)(HPBUFFERARB buffer, int attribute, int* value);
using PFNWGLCHOOSEPIXELFORMATARBPROC = int (*)(HDC dc, const int* intAttributes, const float* floatAttributes,
                                               unsigned maxFormats, int* formats, unsigned* formatCount);
using PFNWGLBINDTEXIMAGEARBPROC = int (*)(HPBUFFERARB buffer, int colourBuffer);
using PFNWGLRELEASETEXIMAGEARBPROC = int (*)(HPBUFFERARB buffer, int colourBuffer);
using PFNWGLSETPBUFFERATTRIBARBPROC = int (*)(HPBUFFERARB buffer, const int* attributes);
using PFNWGLSWAPINTERVALEXTPROC = int (*)(int interval);
using PFNWGLGETSWAPINTERVALEXTPROC = int (*)();

extern PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB;
#define ORVALIS_WGL_ENTRY(type, name, extension) extern type name;
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY

// Fills the table once per process; later calls return at once. Needs a current GL context.
void loadGLExtensions();

// Fills the WGL entries; true when the WGL extension string could be read.
bool loadWGLExtensions();

// Test seam: empties the table and clears the loaded flag, as at program start.
void resetExtensionTable();

}  // namespace glext
