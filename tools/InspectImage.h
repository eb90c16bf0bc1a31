#pragma once

// Loads an image file with the loader its extension selects and prints its size, components, format,
// levels and whether it is compressed, as text or one JSON object; with writePath, also writes the
// picture top row first: an 8-bit PNG when writePath ends in .png, else a PAM file. The process's exit
// status: 0, or 1 when no loader takes the name, the loader refuses the file (the reason is printed)
// or the picture cannot be written. The caller has checked that the file exists.
int inspectImage(const char* file, bool json, const char* writePath);
