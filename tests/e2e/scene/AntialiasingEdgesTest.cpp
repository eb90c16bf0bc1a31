// Accumulation antialiasing as a user sees it: with 8 samples the sofa's outline against the sky
// shows colours between the two, where a frame without antialiasing steps straight from one to the
// other. The fixed pipeline keeps the scene still, so both pictures show the same view.
#include "tests/e2e/scene/SceneViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::Image;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

// Sky pixels are blue, the sofa's are brown: blue minus red tells them apart.
int blueOverRed(const Image& image, int x, int y) {
    auto pixel = image.at(x, y);
    return int(pixel[2]) - int(pixel[0]);
}

struct EdgeCount {
    int columns = 0;       // columns where the sky meets the sofa from above
    int intermediate = 0;  // pixels at those meetings that are neither sky nor sofa
};

// Scans every column of the upper half down to the first sofa pixel below clear sky, and counts the
// pixels around that meeting whose colour lies well between the sky above and the sofa below.
EdgeCount sofaOutline(const Image& image) {
    EdgeCount count;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 6; y + 3 < image.height / 2; ++y) {
            if (blueOverRed(image, x, y) >= 0) continue;
            const int sky = blueOverRed(image, x, y - 5);
            const int sofa = blueOverRed(image, x, y + 3);
            if (sky < 40 || sofa > -5) break;
            const int margin = (sky - sofa) / 5;
            ++count.columns;
            for (int k = y - 3; k <= y + 1; ++k) {
                const int value = blueOverRed(image, x, k);
                if (value > sofa + margin && value < sky - margin) ++count.intermediate;
            }
            break;
        }
    }
    return count;
}

Image settledStartingView(const std::string& mainIni) {
    ViewerRun viewer(ViewerSetup{mainIni, true, true});
    Image picture;
    EXPECT_TRUE(viewer.start());
    EXPECT_TRUE(scenetest::waitForScene(viewer, picture, seconds(30))) << "the scene was never drawn";
    // The shown camera starts above the steering one and glides down to it.
    std::this_thread::sleep_for(milliseconds(1500));
    EXPECT_TRUE(viewer.grab(picture));
    scenetest::expectCleanEnd(viewer.quit(seconds(30)));
    return picture;
}

TEST(Antialiasing, EightSamplesBlendTheSofasOutlineIntoTheSky) {
    Image sharp = settledStartingView("Use Phong none;\nUse Antialiasing none;\nAntialiasing Power 8;\nUse CSG none;\n");
    Image smooth = settledStartingView("Use Phong none;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG none;\n");
    EdgeCount withoutSamples = sofaOutline(sharp);
    EdgeCount withSamples = sofaOutline(smooth);
    std::printf("outline columns %d / %d, intermediate pixels %d without samples, %d with 8\n",
                withoutSamples.columns, withSamples.columns, withoutSamples.intermediate, withSamples.intermediate);
    // The sofa stands in the same place in both pictures.
    ASSERT_GT(withoutSamples.columns, 100);
    EXPECT_NEAR(withSamples.columns, withoutSamples.columns, withoutSamples.columns / 10);
    EXPECT_GT(withSamples.intermediate, withSamples.columns / 4);
    EXPECT_GT(withSamples.intermediate, 4 * withoutSamples.intermediate);
}

}  // namespace
