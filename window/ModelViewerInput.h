#pragma once
#include "engine/Camera.h"
#include "platform/FileWatcher.h"

#include <memory>
#include <string>
#include <vector>

class ModelSource;
class txGraphWindow;
class txObj_ModelCameras;
class txObj_OwnModel;

// The keys and mouse of a model of the command line: o switches between the orbit and the fly
// camera, F3 shows the model's panel, F4 cycles its draw style, F5 resets the active camera, F6
// (and, with watch, a change of its files) reads it again. While the orbit is active, left drags
// orbit, right drags (and Shift + left drags) pan and the wheel dollies; otherwise the design's
// input applies.
class ModelViewerInput {
public:
    struct Setup {
        ModelSource* source;
        txObj_ModelCameras* cameras;
        txObj_OwnModel* object;
        bool plainBackdrop;
        bool watch;
    };
    // The fly camera's start over the scene: where the design's cameras start.
    ModelViewerInput(const Setup& setup, const Camera& startSteering, const Camera& startShown);

    // Each answers whether it took the input; what it leaves goes to the design's handling.
    bool key(unsigned char key);
    bool specialKey(txGraphWindow& window, int key);
    bool mouse(txGraphWindow& window, int button, int state, int x, int y);
    bool motion(txGraphWindow& window, int x, int y);

    // After the engine's Init: the model's log record, the watch.
    void engineReady(txGraphWindow& window);
    // Once a frame, after the scene: a due reload, the panel.
    void afterScene(txGraphWindow& window);

private:
    enum class Drag { None, Orbit, Pan };

    void reload(txGraphWindow& window);
    std::vector<std::string> panelLines() const;

    Setup setup_;
    Camera flySteering_;
    Camera flyShown_;
    bool panelShown_ = false;
    Drag drag_ = Drag::None;
    int lastX_ = 0;
    int lastY_ = 0;
    std::string reloadStatus_;
    std::unique_ptr<platform::FileWatcher> watcher_;
};
