#pragma once

class txErrorFile;

// Writes every pending OpenGL error to the log: step -1, head "glError", the GLU error string.
// Without a log (null, as for every other writer) nothing is read or written.
void DrainGLErrors(txErrorFile* log);
