#pragma once

class txGraphWindow;

// The GLUT callbacks of the current window (txGraphWindow::current()). Declared here so that tests
// can drive them in-process with a fake clock and fake input; without a current window each does
// nothing.
namespace graphwindow {

// One frame: clears colour and depth, runs the engine's Render under a pushed modelview matrix,
// lets the window's extras add theirs and swaps the buffers.
void drawFrame(txGraphWindow& window);

// The engine's Reshape.
void reshape(int width, int height);
// Frame pacing: draws when more than 30 ms have passed since the last drawn frame, sleeps until
// about the next due time otherwise, and always asks for another redisplay.
void display();
// Escape closes, Enter advances the world time, w/s move and a/d turn the steering camera.
void keyboard(unsigned char key, int x, int y);
// Arrow keys: left/right turn, up/down move the steering camera; the extras' F-keys.
void special(int key, int x, int y);
// The wheel (buttons 3 and 4, press and release alike) changes the steering camera's pitch.
void mouse(int button, int state, int x, int y);
// A drag moves the steering camera by a fixed step and warps the pointer back from the borders.
void motion(int x, int y);

// The longest pause of a display callback that does not draw, in milliseconds.
constexpr int kMaxIdleSleepMilliseconds = 5;

using PointerWarp = void (*)(int x, int y);
// Puts the pointer at (x, y) of the window, through the seam below.
void warpPointer(int x, int y);
// Seam for tests: replaces glutWarpPointer; nullptr restores it.
void setPointerWarp(PointerWarp warp);

}  // namespace graphwindow
