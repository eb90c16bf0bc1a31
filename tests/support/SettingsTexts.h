#pragma once

namespace testsupport {

// Main.ini texts the viewer tests start with: the shipped settings, and every switch off.
inline const char* const kEverythingOn = "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 4;\nUse CSG 1;\n";
inline const char* const kEverythingOff =
    "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power none;\nUse CSG none;\n";

}  // namespace testsupport
