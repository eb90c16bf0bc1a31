#pragma once
#include <optional>
#include <string>

// The two records held in std::optional stand outside ViewerOptions: nested, their default member
// initialisers would not yet count where the optionals are declared, and clang then finds them not
// default-constructible.
struct ViewerCameraStart {
    float position[3] = {0, 0, 0};
    float yaw = 0;    // radians, as the a/d keys turn
    float pitch = 0;  // degrees, as the wheel tilts
};
struct ViewerWindowSize {
    int width = 0;
    int height = 0;
};

// What the command line asks for. Every member's default is the viewer without arguments. Paths are
// absolute: made so at parse time, relative to the folder the viewer was started in, so that a later
// change of the working directory leaves them meaning the same files.
struct ViewerOptions {
    using CameraStart = ViewerCameraStart;
    using WindowSize = ViewerWindowSize;
    enum class UpAxis { FromExtension, Y, Z };
    enum class Backdrop { Scene, Plain };
    // The plain backdrop's vertical gradient, RGB in 0-1 from the top of the window to its bottom.
    struct Background {
        float top[3] = {0.36f, 0.40f, 0.46f};
        float bottom[3] = {0.10f, 0.11f, 0.13f};
    };
    // Settings: "Use Antialiasing" decides, through the accumulation buffer where the display has
    // one and multisampling otherwise.
    enum class Antialiasing { Settings, Accumulation, Multisample, Off };

    std::string model;     // empty: the scene's sofa
    std::string texture;   // the model's object texture; empty: none
    UpAxis up = UpAxis::FromExtension;
    std::string settings;  // empty: ./Main.ini, as without arguments
    std::optional<CameraStart> camera;
    std::optional<WindowSize> window;    // none: full screen
    std::string screenshot;              // empty: run until Escape
    int frames = 60;
    Backdrop backdrop = Backdrop::Scene;  // with a MODEL: the demonstration scene, or only the model
    Background background;
    bool watch = false;  // with a MODEL: read it again when its files change
    Antialiasing antialiasing = Antialiasing::Settings;
};

// What parsing decided. Help and Version carry the text for standard output (exit 0); Error one
// line for standard error, naming the offending argument and pointing at --help (exit 2).
struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    ViewerOptions options;
    std::string text;
};

// Parses the arguments after the program name. startFolder is the absolute folder relative paths
// are taken from. Never throws.
ParsedCommandLine parseViewerOptions(int argc, const char* const* argv, const std::string& startFolder);

// The camera box the scene's model objects register: a --camera outside it is refused.
constexpr float kCameraBoxMin[3] = {-55, 1.5f, -55};
constexpr float kCameraBoxMax[3] = {55, 105, 55};
