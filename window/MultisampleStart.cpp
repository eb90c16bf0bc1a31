/*
 * Requests samples before the window exists, then enables multisampling in its context and logs
 * the count obtained.
 */
#include "window/MultisampleStart.h"

#include "engine/txErrorFile.h"

#include <GL/freeglut.h>

#include <string>

void askForMultisampling(int samples) { glutSetOption(GLUT_MULTISAMPLE, samples); }

void startMultisampling(txErrorFile* log) {
    glEnable(GL_MULTISAMPLE);
    // Stays 0 if GL rejects the query.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const std::string note =
        "no accumulation buffer: multisample antialiasing, " + std::to_string(samples) + " samples";
    if (log) log->Write(0, "Window", note.c_str());
}
