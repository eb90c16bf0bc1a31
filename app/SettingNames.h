#pragma once

// The settings the scene reads from its settings file (app/SceneAssembly.cpp, app/txApplication.cpp).
constexpr const char* kSettingNames[] = {"Use Phong", "Use Antialiasing", "Antialiasing Power", "Use CSG"};
