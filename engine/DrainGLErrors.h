#pragma once

class txErrorFile;

// Writes every pending OpenGL error to the log: step -1, head "glError", the GLU error string.
void DrainGLErrors(txErrorFile* log);
