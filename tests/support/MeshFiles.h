#pragma once
#include <array>
#include <string>
#include <vector>

// Model files made by the tests: PLY with any properties in any encoding, STL in both kinds, OBJ.
namespace testsupport {

struct PlyProperty {
    std::string type;  // a PLY type name: "float", "uchar", "int16", ...
    std::string name;
    std::string countType;  // a list's count type; empty for a scalar
};

struct PlyElementRows {
    std::string name;
    std::vector<PlyProperty> properties;
    // Per element, per property its values: one for a scalar, the items for a list.
    std::vector<std::vector<std::vector<double>>> rows;
};

// "ascii", "binary_little_endian" or "binary_big_endian"; extraHeader lines go before the elements.
std::string plyFile(const std::string& encoding, const std::vector<PlyElementRows>& elements,
                    const std::vector<std::string>& extraHeader = {});

using Position = std::array<float, 3>;

struct StlTriangle {
    Position normal;
    std::array<Position, 3> corners;
};

// An 80-byte header (the text padded with blanks), the count, the records, then trailing bytes.
std::string binaryStl(const std::string& header, const std::vector<StlTriangle>& triangles,
                      const std::string& trailing = "");

struct StlSolidText {
    std::string name;
    std::vector<StlTriangle> triangles;
};

std::string asciiStl(const std::vector<StlSolidText>& solids);

// "v" lines and "f" lines (numbered from 1) of positions and triangles.
std::string objFile(const std::vector<Position>& positions, const std::vector<std::array<int, 3>>& triangles);

}  // namespace testsupport
