#pragma once
#include "tests/support/ViewerRun.h"

#include <chrono>
#include <optional>
#include <string>

namespace scenetest {

// The four settings of Main.ini; power none leaves the "Antialiasing Power" line out.
struct Settings {
    bool phong = true;
    bool antialiasing = true;
    std::optional<int> power = 4;
    bool csg = true;
};
std::string settingsText(const Settings& settings);

// The mean colour of the rows [top, bottom) of a picture.
struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean meanOfRows(const testsupport::Image& image, int top, int bottom);
// The largest difference of one channel between two pictures of one size, averaged over the pixels.
double meanDifference(const testsupport::Image& a, const testsupport::Image& b);

// True when the picture is not uniform and at least half of the pixels of its bottom fifth and of
// its right fifth are neither pure black nor pure white. Before the viewer's first frame the screen
// shows the X server's black and white weave, and the first frames may be drawn at the window's
// initial 640 x 480, before it covers the screen: the rest stays black then.
bool drawn(const testsupport::Image& image);

// Grabs the screen until the scene has been drawn or the wait is over. When it never is, the
// screen is kept as screen.png in the viewer's scratch tree.
bool waitForScene(testsupport::ViewerRun& viewer, testsupport::Image& image, std::chrono::milliseconds wait);

// Writes a picture as a binary PPM file, for a look at what a failed test saw.
bool keepPicture(const testsupport::Image& image, const std::string& ppmPath);

// Ended by itself with status 0, no "glError" record in the log, no sanitizer report.
void expectCleanEnd(const testsupport::ViewerOutcome& outcome);

}  // namespace scenetest
