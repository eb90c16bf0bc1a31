#pragma once
#include "engine/Camera.h"
#include "window/FixedStepFrames.h"
#include "window/FrameRateReadout.h"
#include "window/ScreenshotKey.h"
#include "window/WindowModeToggle.h"

#include <memory>
#include <optional>
#include <string>

class ModelViewerInput;
class txGraphWindow;

// What the window does beyond its own keys and paced frames: the F1 help overlay, the F2 frame-rate
// readout, F5's return to the start cameras, F11's window mode, F12's screenshot, and the fixed-step
// frames of --screenshot. The keys of the key table are left alone.
class ViewerExtras {
public:
    // The cameras F5 returns to.
    ViewerExtras(const Camera& startSteering, const Camera& startShown);
    ~ViewerExtras();
    ViewerExtras(const ViewerExtras&) = delete;
    ViewerExtras& operator=(const ViewerExtras&) = delete;

    const Camera& startSteering() const { return startSteering_; }
    const Camera& startShown() const { return startShown_; }
    // A model of the command line: its keys and mouse come first (taken).
    void setModelInput(ModelViewerInput* input);
    // With a model: its keys and mouse; false for what the design handles.
    bool key(unsigned char key);
    bool mouse(txGraphWindow& window, int button, int state, int x, int y);
    bool motion(txGraphWindow& window, int x, int y);
    // After the engine's Init, before the first frame.
    void engineReady(txGraphWindow& window);

    WindowModeToggle& windowMode() { return windowMode_; }
    void takeScreenshot(const std::string& path, int frames) { fixedStep_.emplace(path, frames); }

    // F1, F2, F5, F11 and F12 (with a model also F3, F4 and F6); false for every other key.
    bool specialKey(txGraphWindow& window, int key);
    // After the engine's frame, before the swap: F12's and --screenshot's pictures (the scene
    // alone), then the overlays.
    void afterScene(txGraphWindow& window);

    bool fixedStep() const { return fixedStep_.has_value(); }
    // One display callback of --screenshot: draws the next frame at its tick; after the last one
    // ends the process, with status 0 when the picture was written and 1 otherwise.
    void fixedStepDisplay(txGraphWindow& window);

    bool helpShown() const { return helpShown_; }

private:
    Camera startSteering_;
    Camera startShown_;
    bool helpShown_ = false;
    ScreenshotKey screenshotKey_;
    FrameRateReadout readout_;
    WindowModeToggle windowMode_;
    std::optional<FixedStepFrames> fixedStep_;
    bool fixedStepWritten_ = false;
    std::string fixedStepFailure_;
    std::unique_ptr<ModelViewerInput> modelInput_;
};
