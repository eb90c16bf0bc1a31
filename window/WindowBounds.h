#pragma once
#include <string>

class txGraphWindow;

// Clamps a window's sides to a limit's; a limit side of 0 or less is no limit. Answers whether
// anything was clamped.
bool clampWindowSize(int& width, int& height, int limitWidth, int limitHeight);

// The note on standard error for a clamped window: what was asked, what it got, and why.
std::string clampedWindowNote(int askedWidth, int askedHeight, int width, int height, const char* limit);

// Before the window is made (GLUT started): a normal window no larger than the screen.
void fitWindowToScreen(txGraphWindow& window);
// Once the context exists: a normal window no larger than the driver's viewport limit.
void fitWindowToViewportLimit(txGraphWindow& window);
