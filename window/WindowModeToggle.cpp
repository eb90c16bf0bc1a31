/*
 * Keeps the full-screen flag and the windowed size, and makes the GLUT calls that switch between
 * them. Leaving full screen only marks the size as pending; a later applyPendingSize requests it.
 */
#include "window/WindowModeToggle.h"

#include <GL/freeglut.h>

#include <algorithm>

void WindowModeToggle::setWindowedSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void WindowModeToggle::windowedSize(int screenWidth, int screenHeight, int& width, int& height) const {
    if (width_ > 0 && height_ > 0) {
        width = width_;
        height = height_;
        return;
    }
    // A 1280 x 720 screen gives 960 x 540; 1920 x 1080 gives 1024 x 768. The floor of 1 covers a
    // screen size reported as 0.
    width = std::max(1, std::min(1024, screenWidth * 3 / 4));
    height = std::max(1, std::min(768, screenHeight * 3 / 4));
}

void WindowModeToggle::toggle() {
    if (!fullScreen_) {
        glutFullScreen();
        glutSetCursor(GLUT_CURSOR_NONE);
        fullScreen_ = true;
        // Drops a size not yet applied, which would otherwise be requested after the next return
        // to a window.
        pendingSize_ = false;
        return;
    }
    glutLeaveFullScreen();
    glutSetCursor(GLUT_CURSOR_INHERIT);
    fullScreen_ = false;
    pendingSize_ = true;
}

void WindowModeToggle::applyPendingSize() {
    if (!pendingSize_ || fullScreen_) return;
    pendingSize_ = false;
    int width = 0, height = 0;
    windowedSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), width, height);
    glutPositionWindow(0, 0);
    glutReshapeWindow(width, height);
}
