#pragma once

// Loads a model file (obj, 3ds, ase) and prints its links, meshes and materials, as text or one JSON
// object; the process's exit status: 0, or 1 when the file is missing or does not load.
int inspectModel(const char* file, bool json);
