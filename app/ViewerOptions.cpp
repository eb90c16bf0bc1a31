/*
 * Turns the argument list into checked viewer options or a text to print. CLI11 just sorts the
 * arguments into the strings of RawOptions; convert then runs one parse function per option and
 * stops at the first fault. The parse functions share a pattern: true with the value written, or
 * false with a message that names the option and shows what it got. parseViewerOptions joins the
 * steps and turns exceptions into the same Error result, so the caller has one action to look at.
 */
#include "app/ViewerOptions.h"

#include "window/KeyHelp.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The help and error texts spell these limits out in digits, 16384 here and 100000 below, so a
// change must be made in both places.
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxFrames = 100000;

// Accepts a finite number that fills the whole text: "1.5" passes, while "1.5x", "nan" and "1e99"
// fail. The value may be written even when the result is false.
bool parseFloat(const std::string& text, float& value) {
    // strtof would stop at once on an empty text, right at its terminator, and the end test below
    // would take that for a 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on failure but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

bool parseInt(const std::string& text, int low, int high, int& value) {
    // strtol itself would skip leading blanks and take a sign; asking for a digit first refuses "
    // 5", "+5" and "-5".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])))) return false;
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(text.c_str(), &end, 10);
    // The range is tested while the number is still a long, so the cast below cannot cut it. Until
    // then value keeps what it had.
    if (errno != 0 || *end != '\0' || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one empty part. The
// result therefore has at least one element, which parseBackground relies on when it calls
// front().
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The path made absolute from the start folder; false (with the message) for an empty name.
bool absolutePath(const std::string& option, const std::string& path, const std::string& startFolder,
                  std::string& absolute, std::string& error) {
    if (path.empty()) {
        error = option + ": the file name is empty";
        return false;
    }
    // A relative name is tied to the start folder, so it still names the same file after
    // locateData changes the working directory. From /work, "models/../a.obj" becomes /work/a.obj;
    // the folding is done on the text alone.
    std::filesystem::path full = path[0] == '/' ? std::filesystem::path(path) : std::filesystem::path(startFolder) / path;
    absolute = full.lexically_normal().string();
    return true;
}

// A value as the one-line message shows it: control characters become '?'.
std::string shown(const std::string& value) {
    std::string text = value;
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return "'" + text + "'";
}

bool parseCamera(const std::string& text, ViewerOptions::CameraStart& camera, std::string& error) {
    std::vector<std::string> parts = split(text, ',');
    // Parts left out stay 0: "15,4,-35" looks with yaw 0 and pitch 0.
    float values[5] = {0, 0, 0, 0, 0};
    // The count is settled before the loop runs, so the index stays within the five values.
    bool numbers = parts.size() >= 3 && parts.size() <= 5;
    for (size_t i = 0; numbers && i < parts.size(); ++i) numbers = parseFloat(parts[i], values[i]);
    if (!numbers) {
        error = "--camera: expected X,Y,Z[,YAW[,PITCH]] such as 15,4,-35,-0.3,-7, got " + shown(text);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Both ends of the box are allowed. The message below writes the bounds in digits, so it
        // must follow a change of kCameraBoxMin or kCameraBoxMax.
        if (values[i] < kCameraBoxMin[i] || values[i] > kCameraBoxMax[i]) {
            error = "--camera: the position must lie within x, z in [-55, 55] and y in [1.5, 105], got " + shown(text);
            return false;
        }
        camera.position[i] = values[i];
    }
    camera.yaw = values[3];
    camera.pitch = values[4];
    // The yaw has no such test: any finite angle is taken.
    if (camera.pitch < -90 || camera.pitch > 90) {
        error = "--camera: the pitch must lie within [-90, 90] degrees, got " + shown(text);
        return false;
    }
    return true;
}

bool parseWindow(const std::string& text, ViewerOptions::WindowSize& size, std::string& error) {
    // Lower case first, so "800X600" works as well. "800x" yields an empty second part, which
    // parseInt refuses, and "800x600x2" fails on the number of parts.
    std::vector<std::string> parts = split(lowerCase(text), 'x');
    if (parts.size() == 2 && parseInt(parts[0], 1, kMaxWindowSide, size.width) &&
        parseInt(parts[1], 1, kMaxWindowSide, size.height))
        return true;
    error = "--window: expected WIDTHxHEIGHT such as 800x600 (sides 1 to 16384), got " + shown(text);
    return false;
}

bool parseAntialiasing(const std::string& text, ViewerOptions::Antialiasing& method, std::string& error) {
    const std::string name = lowerCase(text);
    const struct {
        const char* name;
        ViewerOptions::Antialiasing method;
    } kMethods[] = {{"accumulation", ViewerOptions::Antialiasing::Accumulation},
                    {"multisample", ViewerOptions::Antialiasing::Multisample},
                    {"off", ViewerOptions::Antialiasing::Off}};
    // The method is written on a match alone, so an unknown name leaves the caller's value as it
    // was.
    for (const auto& known : kMethods) {
        if (name != known.name) continue;
        method = known.method;
        return true;
    }
    error = "--antialiasing: expected accumulation, multisample or off, got " + shown(text);
    return false;
}

bool parseUp(const std::string& text, ViewerOptions::UpAxis& up, std::string& error) {
    const std::string axis = lowerCase(text);
    if (axis == "y" || axis == "z") {
        up = axis == "y" ? ViewerOptions::UpAxis::Y : ViewerOptions::UpAxis::Z;
        return true;
    }
    error = "--up: expected y or z, got " + shown(text);
    return false;
}

bool parseBackdrop(const std::string& text, ViewerOptions::Backdrop& backdrop, std::string& error) {
    const std::string name = lowerCase(text);
    if (name == "scene" || name == "plain") {
        backdrop = name == "scene" ? ViewerOptions::Backdrop::Scene : ViewerOptions::Backdrop::Plain;
        return true;
    }
    error = "--backdrop: expected scene or plain, got " + shown(text);
    return false;
}

bool parseHexColour(const std::string& text, float colour[3]) {
    if (text.size() != 7 || text[0] != '#') return false;
    // Each digit is checked beforehand because strtol would accept a sign or a blank inside a pair
    // and stop quietly at a wrong letter.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // Pairs start at characters 1, 3 and 5. For "#5c6675" they are 5c, 66 and 75, that is 92, 102
    // and 117, or about 0.36, 0.40 and 0.46 after the division.
    for (int c = 0; c < 3; ++c)
        colour[c] = static_cast<float>(std::strtol(text.substr(1 + 2 * c, 2).c_str(), nullptr, 16)) / 255.0f;
    return true;
}

// TOP[,BOTTOM]: either one or two #rrggbb, or three or six numbers in 0-1; one colour is a plain fill.
bool parseBackground(const std::string& text, ViewerOptions::Background& background, std::string& error) {
    const std::vector<std::string> parts = split(text, ',');
    // The first part decides the notation for the whole text. A mixed one such as "#ffffff,0" then
    // fails in the loop, where "0" is no hex colour.
    const bool hex = !parts.front().empty() && parts.front()[0] == '#';
    float values[6] = {0, 0, 0, 0, 0, 0};
    // These counts also keep the writes below inside the six values: at most two hex colours of
    // three, or six single numbers.
    bool ok = hex ? parts.size() <= 2 : parts.size() == 3 || parts.size() == 6;
    for (size_t i = 0; ok && i < parts.size(); ++i) {
        if (hex) {
            // The second colour lands in values 3 to 5, the same place the fourth to sixth numbers
            // take in the other notation.
            ok = parseHexColour(parts[i], values + 3 * i);
        } else {
            ok = parseFloat(parts[i], values[i]) && values[i] >= 0 && values[i] <= 1;
        }
    }
    if (!ok) {
        error = "--background: expected TOP[,BOTTOM], each R,G,B in 0 to 1 or #rrggbb (not mixed), got " + shown(text);
        return false;
    }
    // Two parts can just be hex here and six just numbers, so the count alone tells whether a
    // bottom colour was given.
    const bool two = parts.size() == 2 || parts.size() == 6;
    for (int c = 0; c < 3; ++c) {
        background.top[c] = values[c];
        // With one colour the bottom repeats the top, and the gradient becomes an even fill.
        background.bottom[c] = values[two ? 3 + c : c];
    }
    return true;
}

// The key lists come from the window code's own help lines, so the text printed here follows them
// without a second copy.
std::string keyFooter() {
    std::string footer =
        "\nWithout arguments the viewer shows the demonstration scene full screen, with the settings of\n"
        "./Main.ini, as it always has. A MODEL (.obj, .3ds, .ase, .gltf, .glb, .ply or .stl, in any case) is\n"
        "shown as the subject, under an orbit camera.\n\n";
    for (const std::string& line : keyHelpLines()) footer += line + "\n";
    for (const std::string& line : modelKeyHelpLines()) footer += line + "\n";
    return footer;
}

// The strings CLI11 fills; they are checked and converted afterwards, so that every message names
// the option and the value it got.
struct RawOptions {
    std::string model, texture, up, settings, camera, window, screenshot, frames, backdrop, background, antialiasing;
    bool version = false;
    bool watch = false;
};

// The options are bound to the fields of raw by reference, and CLI11 fills them during parse: raw
// must still exist then, and is read afterwards.
void configure(CLI::App& app, RawOptions& raw) {
    app.set_help_flag("-h,--help", "print this help and exit");
    app.add_flag("--version", raw.version, "print the version and exit");
    app.add_option("MODEL", raw.model, "a model file (.obj, .3ds, .ase, .gltf, .glb, .ply, .stl) shown as the subject")
        ->type_name("");
    app.add_option("--texture", raw.texture, "the model's texture (.bmp, .tga, .dds, .jpg, .png)")->type_name("IMAGE");
    app.add_option("--up", raw.up,
                   "the model's up axis (default: z for .3ds, .ase and .stl; y for .obj, .ply, .gltf and .glb)")
        ->type_name("y|z");
    app.add_option("--settings", raw.settings, "read these settings instead of ./Main.ini")->type_name("FILE");
    app.add_option("--camera", raw.camera, "where both cameras start (yaw in radians, pitch in degrees)")
        ->type_name("X,Y,Z[,YAW[,PITCH]]");
    app.add_option("--window", raw.window, "a normal window of this size instead of full screen")->type_name("WxH");
    app.add_option("--screenshot", raw.screenshot, "draw --frames frames, save the last as PNG and exit")
        ->type_name("FILE.png");
    app.add_option("--frames", raw.frames, "frames drawn for --screenshot, one clock tick each (default 60)")
        ->type_name("N");
    app.add_option("--backdrop", raw.backdrop,
                   "behind a MODEL: the demonstration scene, or a plain gradient (default scene)")
        ->type_name("scene|plain");
    app.add_option("--background", raw.background,
                   "the plain backdrop's colours, top to bottom: R,G,B in 0-1 or #rrggbb (default #5c6675,#1a1c21)")
        ->type_name("TOP[,BOTTOM]");
    app.add_flag("--watch", raw.watch, "read the MODEL again when it, its .mtl or one of its textures changes");
    app.add_option("--antialiasing", raw.antialiasing, "how to antialias, whatever the settings say")
        ->type_name("accumulation|multisample|off");
    // Without this CLI11 would throw on an unknown option or a second model; allowed, they are
    // collected for convert, which words the message itself.
    app.allow_extras(true);
    app.footer(keyFooter());
}

// Checks and converts what CLI11 collected; false with the message at the first fault.
bool convert(const CLI::App& app, const RawOptions& raw, const std::string& startFolder, ViewerOptions& options,
             std::string& error) {
    std::vector<std::string> extras = app.remaining();
    // CLI11 keeps the "--" that ends the options among the extras (the first "--" is always that
    // mark); what follows it was read as MODEL or is an argument, never an option.
    const auto mark = std::find(extras.begin(), extras.end(), "--");
    // If the mark is the first extra, whatever else is left came after it and is no option, even
    // with a leading dash. So "a.obj -- -x" reports an unexpected argument, while "-x a.obj"
    // reports an unknown option.
    const bool afterMark = mark == extras.begin();
    if (mark != extras.end()) extras.erase(mark);
    if (!extras.empty()) {
        const std::string& first = extras.front();
        error = !afterMark && !first.empty() && first[0] == '-'
                    ? "unknown option " + shown(first)
                    : "unexpected argument " + shown(first) + ": only one MODEL can be shown";
        return false;
    }
    // Asks whether the option appeared, not whether its string is filled, so an empty file name
    // reaches absolutePath and its message instead of passing as not given.
    auto given = [&app](const char* name) { return app.count(name) > 0; };
    auto fail = [&error](const std::string& message) {
        error = message;
        return false;
    };

    if (given("MODEL") && !absolutePath("MODEL", raw.model, startFolder, options.model, error)) return false;
    if (given("--texture") && !absolutePath("--texture", raw.texture, startFolder, options.texture, error)) return false;
    // The value is checked before the need for a MODEL, so a wrong axis without a model is
    // reported as a wrong axis.
    if (given("--up") && !parseUp(raw.up, options.up, error)) return false;
    if ((given("--texture") || given("--up")) && !given("MODEL"))
        return fail(std::string(given("--texture") ? "--texture" : "--up") + ": applies to a MODEL, and none is given");
    for (const char* modelOnly : {"--backdrop", "--background", "--watch"})
        if (given(modelOnly) && !given("MODEL"))
            return fail(std::string(modelOnly) + ": applies to a MODEL, and none is given");
    if (given("--backdrop") && !parseBackdrop(raw.backdrop, options.backdrop, error)) return false;
    if (given("--background") && !parseBackground(raw.background, options.background, error)) return false;
    // Tests the converted backdrop, so parseBackdrop must have run by now. Colours given without
    // "--backdrop plain" are refused rather than ignored.
    if (given("--background") && options.backdrop != ViewerOptions::Backdrop::Plain)
        return fail("--background: applies to --backdrop plain, and the backdrop is the scene");
    options.watch = raw.watch;
    if (given("--settings") && !absolutePath("--settings", raw.settings, startFolder, options.settings, error))
        return false;
    if (given("--camera")) {
        // The optional is filled before parsing so that parseCamera has something to write into.
        // After a failure it may hold half a camera, but the action is then Error. The window
        // below works the same way.
        options.camera.emplace();
        if (!parseCamera(raw.camera, *options.camera, error)) return false;
    }
    if (given("--window")) {
        options.window.emplace();
        if (!parseWindow(raw.window, *options.window, error)) return false;
    }
    if (given("--screenshot")) {
        if (!absolutePath("--screenshot", raw.screenshot, startFolder, options.screenshot, error)) return false;
        // Lowered for the comparison alone: "shot.PNG" is accepted, and the stored path keeps its
        // capitals.
        const std::string lowered = lowerCase(options.screenshot);
        // The length test comes first because size() - 4 would wrap around on a shorter text.
        if (lowered.size() < 4 || lowered.compare(lowered.size() - 4, 4, ".png") != 0)
            return fail("--screenshot: the file name must end in .png, got " + shown(raw.screenshot));
    }
    if (given("--frames")) {
        // A frame count means nothing without a picture to save, so it is refused here; left out,
        // options.frames keeps its default.
        if (!given("--screenshot")) return fail("--frames: applies to --screenshot, and none is given");
        if (!parseInt(raw.frames, 1, kMaxFrames, options.frames))
            return fail("--frames: expected a whole number from 1 to 100000, got " + shown(raw.frames));
    }
    if (given("--antialiasing") && !parseAntialiasing(raw.antialiasing, options.antialiasing, error)) return false;
    return true;
}

}  // namespace

// Parses, converts and, on failure, words the message; nothing is printed here. The argc entries
// are all treated as arguments, so argv must begin after the program name, or that name would be
// read as the MODEL.
ParsedCommandLine parseViewerOptions(int argc, const char* const* argv, const std::string& startFolder) {
    ParsedCommandLine parsed;
    CLI::App app("Orvalis " ORVALIS_VERSION ": a real-time 3D scene viewer.", "orvalis");
    RawOptions raw;
    // CLI11 reports through exceptions; none leaves this function.
    try {
        configure(app, raw);
        // CLI11 reads the arguments after the program name from the end backwards.
        std::vector<std::string> arguments(argv, argv + argc);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
        // Handled before convert, so "--version" answers even when another option has a value that
        // convert would refuse.
        if (raw.version) {
            parsed.action = ParsedCommandLine::Action::Version;
            parsed.text = "orvalis " ORVALIS_VERSION "\n";
            return parsed;
        }
        // parsed.text serves as the error output here, and the block at the end adds the program's
        // name and the hint.
        if (!convert(app, raw, startFolder, parsed.options, parsed.text)) parsed.action = ParsedCommandLine::Action::Error;
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so this handler must stay ahead of the next one, or
        // a request for help would end as an error.
        parsed.action = ParsedCommandLine::Action::Help;
        parsed.text = app.help();
    } catch (const CLI::ParseError& error) {
        parsed.action = ParsedCommandLine::Action::Error;
        parsed.text = error.what();
    } catch (const std::exception& error) {
        // Takes what is not CLI11's own, such as a failed allocation or a file system error from
        // building a path.
        parsed.action = ParsedCommandLine::Action::Error;
        parsed.text = error.what();
    }
    if (parsed.action == ParsedCommandLine::Action::Error) {
        // Messages from CLI11 can carry an argument as it was typed, without passing through
        // shown, so the finished text is cleaned once more to stay on one line. The help and
        // version texts do not come here and keep their line breaks.
        for (char& c : parsed.text)
            if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
        parsed.text = "orvalis: " + parsed.text + " (see orvalis --help)";
    }
    return parsed;
}
