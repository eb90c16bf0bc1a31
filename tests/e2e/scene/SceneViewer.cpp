/*
 * Writes settings texts for the viewer and judges its pictures and the way it ended. Waiting for
 * the scene joins the parts: the screen is grabbed again and again, and each grab is tested for
 * uniformity and then for painted bottom and right edges. The measuring functions work on packed
 * RGB bytes, three to a pixel, and leave the pass limits to their callers. The check of the
 * outcome needs a viewer that has already ended.
 */
#include "tests/e2e/scene/SceneViewer.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace scenetest {

std::string settingsText(const Settings& settings) {
    auto value = [](bool on) { return on ? std::string("1") : std::string("none"); };
    std::string text = "Use Phong " + value(settings.phong) + ";\n";
    text += "Use Antialiasing " + value(settings.antialiasing) + ";\n";
    if (settings.power) text += "Antialiasing Power " + std::to_string(*settings.power) + ";\n";
    text += "Use CSG " + value(settings.csg) + ";\n";
    return text;
}

namespace {

// True when no pixel differs from the first one by more than a rounding step.
bool uniform(const testsupport::Image& image) {
    // Less than one pixel counts as uniform, so an empty image is never taken as drawn.
    if (image.rgb.size() < 3) return true;
    for (size_t i = 3; i < image.rgb.size(); ++i)
        if (std::abs(int(image.rgb[i]) - int(image.rgb[i % 3])) > 1) return false;
    return true;
}

}  // namespace

Mean meanOfRows(const testsupport::Image& image, int top, int bottom) {
    Mean mean;
    long count = 0;
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            auto pixel = image.at(x, y);
            mean.r += pixel[0];
            mean.g += pixel[1];
            mean.b += pixel[2];
            ++count;
        }
    // With no rows in range the mean stays 0, 0, 0 instead of dividing by zero.
    if (count > 0) {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
    }
    return mean;
}

double meanDifference(const testsupport::Image& a, const testsupport::Image& b) {
    // 255 is the largest difference possible, so pictures that cannot be compared fail any smaller
    // upper limit.
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 255;
    double total = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        // For (10, 20, 30) against (12, 15, 30) the pixel adds 5, its green difference.
        int largest = 0;
        for (size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
        total += largest;
    }
    return total / static_cast<double>(a.rgb.size() / 3);
}

bool drawn(const testsupport::Image& image) {
    if (uniform(image)) return false;
    auto painted = [&image](int left, int top) {
        long count = 0, total = 0;
        for (int y = top; y < image.height; ++y)
            for (int x = left; x < image.width; ++x, ++total) {
                auto pixel = image.at(x, y);
                bool black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
                bool white = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
                if (!black && !white) ++count;
            }
        return total > 0 && count * 2 >= total;
    };
    // At 1024 x 768 these are the rows from 614 and the columns from 819; a frame of 640 x 480 in
    // the top left corner reaches neither.
    return painted(0, image.height * 4 / 5) && painted(image.width * 4 / 5, 0);
}

bool waitForScene(testsupport::ViewerRun& viewer, testsupport::Image& image, std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    // The screen is grabbed at least once, even with no wait, and a viewer that has ended stops
    // the loop early.
    do {
        if (viewer.grab(image) && drawn(image)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline && viewer.running());
    viewer.screenshot(viewer.root() + "/screen.png");
    return false;
}

bool keepPicture(const testsupport::Image& image, const std::string& ppmPath) {
    std::string header = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    return testsupport::writeFile(ppmPath, header + std::string(image.rgb.begin(), image.rgb.end()));
}

void expectCleanEnd(const testsupport::ViewerOutcome& outcome) {
    EXPECT_TRUE(outcome.exited) << "killed after the wait, signal " << outcome.signal;
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.log.find("glError"), std::string::npos) << outcome.log;
    // These reports are searched for by text as well, since undefined behaviour can be reported as
    // a "runtime error" and the program still end with status 0.
    EXPECT_EQ(outcome.standardError.find("AddressSanitizer"), std::string::npos) << outcome.standardError;
    EXPECT_EQ(outcome.standardError.find("runtime error"), std::string::npos) << outcome.standardError;
}

}  // namespace scenetest
