#include "app/ViewerStart.h"

#include "app/InputFileCheck.h"
#include "app/ModelViewpoint.h"
#include "engine/Camera.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "platform/ReplacingFile.h"
#include "window/ViewerExtras.h"
#include "window/txGraphWindow.h"

#include <cstdio>
#include <filesystem>

namespace {

// The settings reader keeps at most 255 characters of its path: a longer name would be cut to another file.
constexpr size_t kMaxSettingsPath = 255;
// The aspect the start view is framed for when the screen's is not known yet.
constexpr float kFullScreenAspect = 4.0f / 3.0f;

std::string startFolder() {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::current_path(failed);
    return failed ? std::string(".") : folder.string();
}

int refuse(const std::string& text) {
    std::fprintf(stderr, "orvalis: %s\n", text.c_str());
    return 1;
}

void placeCameras(const ViewerStart& start, txWorld& world, float aspect) {
    Camera* cameras[] = {&world.steeringCamera, &world.shownCamera};
    if (start.options.camera) {
        for (Camera* camera : cameras) {
            for (int i = 0; i < 3; ++i) camera->position[i] = start.options.camera->position[i];
            Turn(*camera, start.options.camera->yaw);
            camera->pitch = start.options.camera->pitch;
        }
        return;
    }
    // A picture of the start shows the steering camera, not the shown one on its way there.
    if (!start.options.screenshot.empty()) world.shownCamera = world.steeringCamera;
    if (!start.model) return;
    const float z = viewpointZ(start.model->placement.placed, world.steeringCamera.position[0],
                               world.steeringCamera.position[1], aspect);
    for (Camera* camera : cameras) camera->position[2] = z;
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
    start.options = parsed.options;
    const ViewerOptions& options = start.options;
    if (!options.settings.empty()) {
        std::string reason = unreadableFileReason(options.settings);
        if (reason.empty() && options.settings.size() > kMaxSettingsPath) reason = "the path is longer than 255 characters";
        if (!reason.empty()) return refuse(options.settings + ": " + reason);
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

void applyViewerStart(const ViewerStart& start, txEngine& engine, txGraphWindow& window) {
    float aspect = kFullScreenAspect;
    if (start.options.window) {
        window.width = start.options.window->width;
        window.height = start.options.window->height;
        window.fullScreen = false;
        aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
    }
    placeCameras(start, *engine.world, aspect);

    // Lives until the process ends, as the window does.
    window.extras = new ViewerExtras(engine.world->steeringCamera, engine.world->shownCamera);
    window.extras->windowMode().setFullScreen(window.fullScreen);
    if (start.options.window) window.extras->windowMode().setWindowedSize(window.width, window.height);
    if (!start.options.screenshot.empty()) window.extras->takeScreenshot(start.options.screenshot, start.options.frames);
}
