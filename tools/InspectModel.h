#pragma once

// Loads a model file (any format model/ModelFile reads) and prints its links, meshes and materials, as
// text or one JSON object; the process's exit status: 0, or 1 when the reader refuses the file or it holds nothing to
// draw (the reason is printed). The caller has checked that the file exists.
int inspectModel(const char* file, bool json);
