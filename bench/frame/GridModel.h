#pragma once
#include <string>

namespace framebench {

// Writes an OBJ of a rippled square grid of side × side quads (2 · side² triangles, no normals, no
// texture coordinates, no materials). False when the file cannot be written.
bool writeGridModel(const std::string& path, int side);

}  // namespace framebench
