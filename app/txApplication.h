#pragma once

class txEngine;
class txIniFile;

// The application record: owns the engine and the settings reader, and (added with the
// demonstration scene) the scene objects that live for the whole run. Never destroyed before the
// process ends.
class txApplication {
public:
    virtual ~txApplication() = default;

    // Builds the engine, reads the settings, assembles the scene and hands control to the window.
    // Never returns: the process ends inside the window's main loop.
    [[noreturn]] virtual void Run();

    txEngine* engine = nullptr;
    txIniFile* settings = nullptr;
};
