#pragma once

class txErrorFile;

// Before the window is made: asks GLUT for this many samples per pixel.
void askForMultisampling(int samples);
// Once the window's context is current: turns multisampling on and logs the samples the window got
// as GL_SAMPLES reads back (head "Window").
void startMultisampling(txErrorFile* log);
