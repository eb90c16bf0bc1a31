#pragma once
#include <string>

// Reads width × height pixels of the back buffer and writes them as an 8-bit RGB PNG, top row
// first (texture/PngWriter: an existing file is only replaced by a whole one). False when the
// sides are not positive, the pixels find no memory or the file cannot be written; then `reason`
// says why.
bool writeBackBuffer(const std::string& path, int width, int height, std::string& reason);

// folder + "screenshot-NNN.png" with the lowest number from 000 to 999 whose file does not exist
// yet; empty when all are taken. The folder ends in a separator or is empty (the working folder).
std::string nextScreenshotPath(const std::string& folder);
