#pragma once

class txApplication;
class txEngine;
class txIniFile;

// Links the demonstration scene's objects into the engine's chain as the settings switch them.
// Runs after the engine and the settings reader exist and before the window does.
void AssembleScene(txApplication& application, txEngine& engine, const txIniFile& settings);
