#pragma once
#include <string>

// An OBJ file of `groups` groups, each a small textured grid of its own positions under a "g" and a
// "usemtl" line, naming one of 20 materials of an .mtl written beside it (Kd and map_Kd). Written
// once into folder; returns the OBJ file's path.
std::string materialGroupsObj(const std::string& folder, int groups);
