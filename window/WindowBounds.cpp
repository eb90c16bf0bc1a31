/*
 * Shrinks a normal window to what the screen and then the GL driver allow. Both public fit
 * functions go through fitWindow, which clamps, reports the change and stores the new size in the
 * window and its mode toggle. The screen check needs GLUT started, and the viewport check needs a
 * current GL context.
 */
#include "window/WindowBounds.h"

#include "window/ViewerExtras.h"
#include "window/txGraphWindow.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>

namespace {

void fitWindow(txGraphWindow& window, int limitWidth, int limitHeight, const char* limit) {
    if (window.fullScreen) return;
    const int askedWidth = window.width, askedHeight = window.height;
    int width = askedWidth, height = askedHeight;
    // When nothing was clamped there is no note and the toggle's size is left alone.
    if (!clampWindowSize(width, height, limitWidth, limitHeight)) return;
    std::fprintf(stderr, "%s\n", clampedWindowNote(askedWidth, askedHeight, width, height, limit).c_str());
    window.width = width;
    window.height = height;
    // F11 and --screenshot wait for this size.
    if (window.extras) window.extras->windowMode().setWindowedSize(width, height);
}

}  // namespace

// The sides are clamped separately, so the proportions may change: 3000 x 1000 on a 1920 x 1080
// screen becomes 1920 x 1000.
bool clampWindowSize(int& width, int& height, int limitWidth, int limitHeight) {
    const int clampedWidth = limitWidth > 0 ? std::min(width, limitWidth) : width;
    const int clampedHeight = limitHeight > 0 ? std::min(height, limitHeight) : height;
    const bool clamped = clampedWidth != width || clampedHeight != height;
    width = clampedWidth;
    height = clampedHeight;
    return clamped;
}

std::string clampedWindowNote(int askedWidth, int askedHeight, int width, int height, const char* limit) {
    return "orvalis: --window " + std::to_string(askedWidth) + "x" + std::to_string(askedHeight) + " is larger than " +
           limit + ": the window is " + std::to_string(width) + "x" + std::to_string(height);
}

void fitWindowToScreen(txGraphWindow& window) {
    fitWindow(window, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), "the screen");
}

void fitWindowToViewportLimit(txGraphWindow& window) {
    // Should the query write nothing, the zeros count as no limit.
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    const int width = window.width, height = window.height;
    fitWindow(window, limit[0], limit[1], "the driver's viewport limit");
    // The window already exists here, so changing the fields is not enough; GLUT is asked only
    // when a side changed.
    if (window.width != width || window.height != height) glutReshapeWindow(window.width, window.height);
}
