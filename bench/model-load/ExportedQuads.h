#pragma once
#include <string>

// A grid of side × side quads as modelling tools export one: positions, texture coordinates numbered
// in another order, a normal per quad, and quad faces "f p/t/n p/t/n p/t/n p/t/n". Written once into
// folder; returns the file's path.
std::string exportedQuadsObj(const std::string& folder, int side);
