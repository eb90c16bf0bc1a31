#pragma once
#include <string>
#include <vector>

#include "model/MeshFace.h"

// A square height field of side × side quads, two triangles each, as one OBJ group with a texture
// coordinate per position. Written once into folder; returns the file's path.
std::string heightFieldObj(const std::string& folder, int side);

// Position (i, j) of the field as the OBJ file's text reads back, so that other formats written
// from it hold the same floats.
void heightFieldPosition(int side, int i, int j, float position[3]);

// The same field's triangles as mesh faces (positions counted from 0).
std::vector<MeshFace> heightFieldFaces(int side);
