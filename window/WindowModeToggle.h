#pragma once

// F11: switches the GLUT window between full screen and a window. The window's size is the one the
// command line named, else 1024 × 768 or three quarters of the screen, whichever is smaller. The
// pointer is hidden in full screen only.
class WindowModeToggle {
public:
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    void setWindowedSize(int width, int height);
    bool fullScreen() const { return fullScreen_; }
    void toggle();
    // Called once a frame: gives a window just left full screen its size. GLUT restores the size the
    // window had before full screen when it leaves, after requests made in the same event.
    void applyPendingSize();

    // The windowed size for a screen of the given sides.
    void windowedSize(int screenWidth, int screenHeight, int& width, int& height) const;

private:
    bool fullScreen_ = true;
    int width_ = 0;  // 0: from the screen
    int height_ = 0;
    bool pendingSize_ = false;
};
