/*
 * Routes input to the optional model input first and then to the window's own function keys, and
 * adds pictures and overlays to each finished scene. specialKey mostly records a wish: the
 * screenshot and the windowed size are carried out by the next afterScene. In a fixed-step run
 * fixedStepDisplay drives the frames instead, and reads the result that afterScene stored for the
 * last one.
 */
#include "window/ViewerExtras.h"

#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "platform/Sleep.h"
#include "window/GraphWindowCallbacks.h"
#include "window/KeyHelp.h"
#include "window/ModelViewerInput.h"
#include "window/ScreenCapture.h"
#include "window/TextPanel.h"
#include "window/txGraphWindow.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A monotonic clock, so a change of the system time neither stretches nor cuts short a notice. Its
// values are useful only for differences.
int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> helpPanelLines(bool withModel) {
    // The version is joined to its neighbours at compile time, so the macro must be a string
    // literal.
    std::vector<std::string> lines = {"Orvalis " ORVALIS_VERSION "  (F1 hides this help)", ""};
    for (const std::string& line : keyHelpLines()) lines.push_back(line);
    if (withModel)
        for (const std::string& line : modelKeyHelpLines()) lines.push_back(line);
    return lines;
}

}  // namespace

ViewerExtras::ViewerExtras(const Camera& startSteering, const Camera& startShown)
    : startSteering_(startSteering), startShown_(startShown) {}

// Defined here because the header only declares ModelViewerInput, and unique_ptr needs the
// complete type to delete it.
ViewerExtras::~ViewerExtras() = default;

// Takes ownership: a model input set earlier is deleted, and null removes it.
void ViewerExtras::setModelInput(ModelViewerInput* input) { modelInput_.reset(input); }

bool ViewerExtras::key(unsigned char key) { return modelInput_ && modelInput_->key(key); }

bool ViewerExtras::mouse(txGraphWindow& window, int button, int state, int x, int y) {
    return modelInput_ && modelInput_->mouse(window, button, state, x, y);
}

bool ViewerExtras::motion(txGraphWindow& window, int x, int y) {
    return modelInput_ && modelInput_->motion(window, x, y);
}

void ViewerExtras::engineReady(txGraphWindow& window) {
    if (modelInput_) modelInput_->engineReady(window);
}

bool ViewerExtras::specialKey(txGraphWindow& window, int key) {
    // A key the model input takes does not reach the switch. Before an engine exists the model
    // input is not asked.
    if (modelInput_ && window.engine && modelInput_->specialKey(window, key)) return true;
    switch (key) {
        case GLUT_KEY_F1: helpShown_ = !helpShown_; return true;
        case GLUT_KEY_F2: readout_.toggle(); return true;
        case GLUT_KEY_F5:
            if (window.engine) {
                // Assigned in place, so the window's camera pointer into the world stays valid.
                // Without an engine the key still counts as handled.
                window.engine->world->steeringCamera = startSteering_;
                window.engine->world->shownCamera = startShown_;
            }
            return true;
        case GLUT_KEY_F11: windowMode_.toggle(); return true;
        case GLUT_KEY_F12: screenshotKey_.press(); return true;
        default: return false;
    }
}

void ViewerExtras::afterScene(txGraphWindow& window) {
    // Comes before the engine check, so a window just left full screen gets its size even without
    // an engine.
    windowMode_.applyPendingSize();
    if (!window.engine) return;
    const txWorld& world = *window.engine->world;
    const int64_t now = steadyMilliseconds();
    // Pictures must be read before the first panel below is drawn, or the overlays would be in
    // them.
    screenshotKey_.writePending(*window.engine->log, world.viewportWidth, world.viewportHeight, now);
    if (fixedStep_ && fixedStep_->isLastFrame())
        fixedStepWritten_ =
            writeBackBuffer(fixedStep_->path(), world.viewportWidth, world.viewportHeight, fixedStepFailure_);

    // Told of each frame even while hidden; only the drawing depends on shown().
    readout_.frameDrawn(now);
    if (readout_.shown()) drawTextPanel({readout_.text()}, PanelPlace::TopLeft, world.viewportWidth, world.viewportHeight);
    if (modelInput_) modelInput_->afterScene(window);
    if (helpShown_)
        drawTextPanel(helpPanelLines(modelInput_ != nullptr), PanelPlace::Centre, world.viewportWidth,
                      world.viewportHeight);
    screenshotKey_.drawNotice(world.viewportWidth, world.viewportHeight, now);
}

// Needs an engine and an earlier takeScreenshot, as neither is checked. Each call does one thing:
// waits for the wanted size, swaps an empty frame, or draws one tick.
void ViewerExtras::fixedStepDisplay(txGraphWindow& window) {
    txWorld& world = *window.engine->world;
    int wantedWidth = 0, wantedHeight = 0;
    if (windowMode_.fullScreen()) {
        wantedWidth = glutGet(GLUT_SCREEN_WIDTH);
        wantedHeight = glutGet(GLUT_SCREEN_HEIGHT);
    } else {
        windowMode_.windowedSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), wantedWidth, wantedHeight);
    }
    if (!fixedStep_->ready(world.viewportWidth, world.viewportHeight, wantedWidth, wantedHeight, steadyMilliseconds())) {
        // Sleeps so that repeated callbacks do not spin while the window has not reached its size.
        platform::sleepMilliseconds(graphwindow::kMaxIdleSleepMilliseconds);
        return;
    }
    if (!fixedStep_->resized()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        fixedStep_->emptyFrameSwapped();
        return;
    }
    // The world's time comes from the step counter and not from the clock, so the ticks do not
    // depend on how fast frames are drawn.
    world.time = fixedStep_->nextTick();
    graphwindow::drawFrame(window);
    fixedStep_->frameDrawn();
    if (!fixedStep_->done()) return;
    // Close does not return, so the lines below run only when the picture failed.
    if (fixedStepWritten_) window.Close();
    std::fprintf(stderr, "orvalis: %s: the picture could not be written: %s\n", fixedStep_->path().c_str(),
                 fixedStepFailure_.c_str());
    std::exit(1);
}
