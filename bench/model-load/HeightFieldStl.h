#pragma once
#include <string>

// The height field of heightFieldObj (same side, same triangles, same corner order) as a binary STL
// with each facet's normal. Written once into folder; returns the file's path.
std::string heightFieldStl(const std::string& folder, int side);
