#pragma once

// Loads an image file through the texture registry and prints its size, components, format, levels
// and whether it is compressed, as text or one JSON object; with writePath, also writes the picture as
// a PAM file, top row first. The process's exit status: 0, or 1 when the file is missing, does not
// load or cannot be written.
int inspectImage(const char* file, bool json, const char* writePath);
