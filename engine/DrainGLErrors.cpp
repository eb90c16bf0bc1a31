#include "engine/DrainGLErrors.h"

#include "engine/txErrorFile.h"

#include <GL/gl.h>
#include <GL/glu.h>

void DrainGLErrors(txErrorFile* log) {
    if (!log) return;
    // Bounded: a context that is gone answers the same error for ever.
    for (int i = 0; i < 64; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        const GLubyte* text = gluErrorString(error);
        log->Write(-1, "glError", text ? reinterpret_cast<const char*>(text) : "unknown error");
    }
}
