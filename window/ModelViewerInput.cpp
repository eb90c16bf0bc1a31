/*
 * Applies the window's input to the model's cameras, draw style and source, and answers whether
 * the design's own handling should be skipped. Mouse input is taken only while the orbit camera is
 * active: a press picks the kind of drag, and later motion events apply it. engineReady creates
 * the watcher that afterScene then polls, and a changed file and F6 both end in the same reload.
 * The objects behind the setup's pointers are not owned here and must outlive their use.
 */
#include "window/ModelViewerInput.h"

#include "engine/txEngine.h"
#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "objects/txObj_ModelCameras.h"
#include "objects/txObj_OwnModel.h"
#include "window/GraphWindowCallbacks.h"
#include "window/ModelSource.h"
#include "window/TextPanel.h"
#include "window/txGraphWindow.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>

namespace {

// Editors write a file in several steps: a reload waits until the files have been quiet this long.
constexpr int kQuietMilliseconds = 200;
constexpr int kBorder = 5;

// A steady clock, so that setting the system time cannot stretch or cut the quiet period.
int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ModelViewerInput::ModelViewerInput(const Setup& setup, const Camera& startSteering, const Camera& startShown)
    : setup_(setup), flySteering_(startSteering), flyShown_(startShown) {}

bool ModelViewerInput::key(unsigned char key) {
    if (key != 'o') return false;
    txObj_ModelCameras& cameras = *setup_.cameras;
    // On the plain backdrop the fly camera takes over the orbit's view; over the scene it starts
    // where the design starts.
    if (cameras.orbiting() && setup_.plainBackdrop) {
        // Done while the orbit is still active. It overwrites the start cameras that F5 copies
        // back in fly mode.
        cameras.orbit().writeLevelTo(flySteering_);
        flyShown_ = flySteering_;
    }
    cameras.toggle(flySteering_, flyShown_);
    // A button still held across the switch moves nothing until it is pressed again.
    drag_ = Drag::None;
    return true;
}

bool ModelViewerInput::specialKey(txGraphWindow& window, int key) {
    switch (key) {
        case GLUT_KEY_F3: panelShown_ = !panelShown_; return true;
        case GLUT_KEY_F4: setup_.object->drawStyle = nextDrawStyle(setup_.object->drawStyle); return true;
        case GLUT_KEY_F5:
            if (setup_.cameras->orbiting()) {
                setup_.cameras->orbit().frame(window.engine->world->aspect);
            } else {
                window.engine->world->steeringCamera = flySteering_;
                window.engine->world->shownCamera = flyShown_;
            }
            return true;
        case GLUT_KEY_F6: reload(window); return true;
        default: return false;
    }
}

bool ModelViewerInput::mouse(txGraphWindow& window, int button, int state, int x, int y) {
    if (!setup_.cameras->orbiting()) return false;
    // GLUT reports the wheel as buttons 3 and 4, each notch a press and a release.
    if (button == 3 || button == 4) {
        // Only the press moves the camera, one step per notch. The release is still taken, or the
        // design's handling would change the pitch.
        if (state == GLUT_DOWN) setup_.cameras->orbit().dolly(button == 3 ? 1 : -1);
        return true;
    }
    // The release of any button ends the drag, even if another is still held.
    if (state != GLUT_DOWN) {
        drag_ = Drag::None;
        return true;
    }
    const bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    // Every button but an unshifted left one pans, the middle one included. Shift counts only at
    // the press, so changing it during a drag has no effect.
    drag_ = button == GLUT_LEFT_BUTTON && !shift ? Drag::Orbit : Drag::Pan;
    lastX_ = x;
    lastY_ = y;
    window.lastMouseX = x;
    window.lastMouseY = y;
    return true;
}

bool ModelViewerInput::motion(txGraphWindow& window, int x, int y) {
    if (!setup_.cameras->orbiting()) return false;
    if (drag_ == Drag::None) return true;
    // Measured before any warp below, so the movement that reached the border still counts.
    const int dx = x - lastX_, dy = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    // A long drag is taken back to the middle near the borders; the jump of the warp is no movement.
    const int width = window.engine->world->viewportWidth;
    const int height = window.engine->world->viewportHeight;
    if (x > width - kBorder || x < kBorder) {
        // At width 800, x = 797 puts both the pointer and the last position at 400, so the event
        // that the warp causes gives dx = 0.
        lastX_ = width / 2;
        graphwindow::warpPointer(lastX_, y);
    }
    if (y > height - kBorder || y < kBorder) {
        lastY_ = height / 2;
        // Uses the last x rather than x: in a corner it is already the middle, and this second
        // warp must not undo the first.
        graphwindow::warpPointer(lastX_, lastY_);
    }
    OrbitCamera& orbit = setup_.cameras->orbit();
    if (drag_ == Drag::Orbit) {
        orbit.orbit(static_cast<float>(dx), static_cast<float>(dy));
    } else {
        orbit.pan(static_cast<float>(dx), static_cast<float>(dy), height);
    }
    return true;
}

void ModelViewerInput::engineReady(txGraphWindow& window) {
    if (window.engine) setup_.source->logLoaded(*window.engine->log);
    if (!setup_.watch) return;
    watcher_ = std::make_unique<platform::FileWatcher>();
    // A failure is only reported; the viewer runs on and F6 still works.
    if (!watcher_->watch(setup_.source->watchedFiles())) {
        std::fprintf(stderr, "orvalis: --watch: the model's folders cannot be watched\n");
        if (window.engine) window.engine->log->Write(0, "Model. Error watching", "inotify");
    }
}

void ModelViewerInput::reload(txGraphWindow& window) {
    std::string reason;
    if (!setup_.source->reload(reason)) {
        reloadStatus_ = "reload failed: " + reason;
        std::fprintf(stderr, "orvalis: %s\n", reloadStatus_.c_str());
        if (window.engine) window.engine->log->Write(0, "Model. Error reloading", reason.c_str());
        return;
    }
    reloadStatus_ = "reloaded";
    if (window.engine) setup_.source->logLoaded(*window.engine->log);
    // The model read again may name other textures or another material library, so the list is
    // renewed. After a failed reload the earlier list stays.
    if (watcher_) watcher_->watch(setup_.source->watchedFiles());
}

std::vector<std::string> ModelViewerInput::panelLines() const {
    std::vector<std::string> lines = setup_.source->describe();
    lines.push_back(std::string("drawn as ") + drawStyleName(setup_.object->drawStyle) + "  (F4)");
    lines.push_back(std::string("camera: ") + (setup_.cameras->orbiting() ? "orbit" : "fly") + "  (o)");
    if (!reloadStatus_.empty()) lines.push_back(reloadStatus_);
    return lines;
}

void ModelViewerInput::afterScene(txGraphWindow& window) {
    // The scene is already drawn here, so a reloaded model shows from the next frame, while the
    // panel below reports the result at once.
    if (watcher_ && watcher_->changedAndQuiet(steadyMilliseconds(), kQuietMilliseconds)) reload(window);
    if (!panelShown_ || !window.engine) return;
    const txWorld& world = *window.engine->world;
    drawTextPanel(panelLines(), PanelPlace::TopRight, world.viewportWidth, world.viewportHeight);
}
