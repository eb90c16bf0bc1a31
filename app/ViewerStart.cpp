#include "app/ViewerStart.h"

#include "app/InputFileCheck.h"
#include "app/ModelSession.h"
#include "app/SettingNames.h"
#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "engine/Camera.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_OwnModel.h"
#include "platform/FreeDescriptors.h"
#include "platform/ReplacingFile.h"
#include "window/ModelViewerInput.h"
#include "window/ViewerExtras.h"
#include "window/txGraphWindow.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The settings reader keeps at most 255 characters of its path: a longer name would be cut to another file.
constexpr size_t kMaxSettingsPath = 255;
std::string startFolder() {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::current_path(failed);
    return failed ? std::string(".") : folder.string();
}

// Measured: with standard input, output and error open, three more are what a start with a model,
// --watch and --screenshot takes at once (the display check's connection, GLUT's, the X
// authority file or a model's).
constexpr int kDescriptorsNeeded = 3;

bool recognisesASetting(const txIniFile& settings) {
    for (const char* name : kSettingNames)
        if (!settings.ValueEquals(name, txIniFile::kNone)) return true;
    return false;
}

std::string settingNameList() {
    std::string list;
    for (const char* name : kSettingNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

int refuse(const std::string& text) {
    std::fprintf(stderr, "orvalis: %s\n", text.c_str());
    return 1;
}

// The fly cameras: where --camera says, else where the design starts them. A model's orbit camera
// frames itself. A picture of the start shows the steering camera, not the shown one on its way there.
void placeCameras(const ViewerStart& start, txWorld& world) {
    if (!start.options.camera) {
        if (!start.options.screenshot.empty()) world.shownCamera = world.steeringCamera;
        return;
    }
    for (Camera* camera : {&world.steeringCamera, &world.shownCamera}) {
        for (int i = 0; i < 3; ++i) camera->position[i] = start.options.camera->position[i];
        Turn(*camera, start.options.camera->yaw);
        camera->pitch = start.options.camera->pitch;
    }
}

}  // namespace

int prepareViewerStart(int argc, const char* const* argv, ViewerStart& start) {
    const ParsedCommandLine parsed = parseViewerOptions(argc > 0 ? argc - 1 : 0, argv + (argc > 0 ? 1 : 0), startFolder());
    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
        case ParsedCommandLine::Action::Version: std::fputs(parsed.text.c_str(), stdout); return 0;
        case ParsedCommandLine::Action::Error: std::fprintf(stderr, "%s\n", parsed.text.c_str()); return 2;
        case ParsedCommandLine::Action::Run: break;
    }
    // Short of descriptors the display connection fails first, and its message would blame the display.
    const int free = platform::freeDescriptors(kDescriptorsNeeded);
    if (free < kDescriptorsNeeded)
        return refuse("too few file descriptors: " + std::to_string(free) + " free, the viewer needs " +
                      std::to_string(kDescriptorsNeeded) + " (see ulimit -n)");
    start.options = parsed.options;
    const ViewerOptions& options = start.options;
    if (!options.settings.empty()) {
        std::string reason = unreadableFileReason(options.settings);
        if (reason.empty() && options.settings.size() > kMaxSettingsPath) reason = "the path is longer than 255 characters";
        if (!reason.empty()) return refuse(options.settings + ": " + reason);
        if (!recognisesASetting(txIniFile(options.settings.c_str())))
            std::fprintf(stderr, "orvalis: %s: no setting recognised (%s): each counts as none\n",
                         options.settings.c_str(), settingNameList().c_str());
    }
    if (!options.screenshot.empty()) {
        // Found now, not after every frame is drawn.
        const std::string reason = platform::replacementProblem(options.screenshot);
        if (!reason.empty()) return refuse(options.screenshot + ": " + reason);
    }
    if (!options.model.empty()) {
        start.model = new OwnModel;
        std::string reason;
        if (!loadOwnModel(options, *start.model, reason)) return refuse(reason);
    }
    return -1;
}

void applyViewerStart(const ViewerStart& start, txApplication& application, txGraphWindow& window) {
    txEngine& engine = *application.engine;
    if (start.options.window) {
        window.width = start.options.window->width;
        window.height = start.options.window->height;
        window.fullScreen = false;
    }
    placeCameras(start, *engine.world);

    // Lives until the process ends, as the window does.
    window.extras = new ViewerExtras(engine.world->steeringCamera, engine.world->shownCamera);
    window.extras->windowMode().setFullScreen(window.fullScreen);
    if (start.options.window) window.extras->windowMode().setWindowedSize(window.width, window.height);
    if (!start.options.screenshot.empty()) window.extras->takeScreenshot(start.options.screenshot, start.options.frames);
    if (!start.model || !application.modelCameras || !application.ownModel) return;
    // Lives until the process ends.
    auto* session = new ModelSession(*start.model, *application.ownModel);
    const ModelViewerInput::Setup setup = {session, application.modelCameras, application.ownModel,
                                           start.options.backdrop == ViewerOptions::Backdrop::Plain,
                                           start.options.watch};
    window.extras->setModelInput(
        new ModelViewerInput(setup, window.extras->startSteering(), window.extras->startShown()));
}
