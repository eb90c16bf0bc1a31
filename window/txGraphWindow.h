#pragma once
#include "platform/SystemTime.h"
#include "window/DisplayBuffers.h"

#include <cstdint>
#include <string>

struct Camera;
class txEngine;
class ViewerExtras;

// The single full-screen GLUT window: opens it, registers the callbacks, paces the frames and turns
// keyboard, wheel and drag input into moves of the steering camera. GLUT callbacks carry no user
// pointer, so they act on the process-wide current window set by MakeCurrent.
class txGraphWindow {
public:
    virtual ~txGraphWindow() = default;

    // Stores the engine; the window's camera becomes the engine world's steering camera.
    virtual void SetEngine(txEngine* engine);
    // Makes this window the one the GLUT callbacks act on.
    virtual void MakeCurrent();
    // Creates the window, registers the callbacks, initialises the engine and enters GLUT's main
    // loop. Never returns: the process ends through Close or right after the loop.
    [[noreturn]] virtual void Run();
    // Releases the engine (its pending GL errors reach the log), destroys the current window's GLUT
    // window and ends the process with status 0.
    [[noreturn]] virtual void Close();
    // Zeroes every field of the record but the milliseconds.
    virtual void ClearTime(platform::SystemTime& record);
    // second * 1000 + milliseconds: 0 to 59 999 within the record's minute.
    virtual int FrameMilliseconds(const platform::SystemTime& record);

    // The window the GLUT callbacks act on; nullptr until a window is made current.
    static txGraphWindow* current();

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string title;
    int windowId = 0;
    Camera* camera = nullptr;
    platform::SystemTime now{};
    platform::SystemTime lastFrame{};
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    txEngine* engine = nullptr;
    // The buffers Run asks for: the design's, or what the display probe found.
    DisplayBuffers buffers;
    // For the command line: false opens a normal window of width x height; the F-keys and --screenshot.
    bool fullScreen = true;
    ViewerExtras* extras = nullptr;
};
