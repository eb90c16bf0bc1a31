/*
 * Builds whole model files in memory and returns them as byte strings. The PLY writer puts out a
 * text header and then walks the rows, and an order value made from the encoding (0 text, 1
 * little-endian, -1 big-endian) decides how appendValue renders each number. PLY values arrive as
 * doubles and take the width of their declared type, while the STL and OBJ writers take floats and
 * need no type lookup.
 */
#include "tests/support/MeshFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

struct TypeCode {
    const char* name;
    int size;
    bool isFloat;
    bool isSigned;
};

const TypeCode kTypes[] = {
    {"char", 1, false, true},  {"int8", 1, false, true},   {"uchar", 1, false, false},  {"uint8", 1, false, false},
    {"short", 2, false, true}, {"int16", 2, false, true},  {"ushort", 2, false, false}, {"uint16", 2, false, false},
    {"int", 4, false, true},   {"int32", 4, false, true},  {"uint", 4, false, false},   {"uint32", 4, false, false},
    {"float", 4, true, true},  {"float32", 4, true, true}, {"double", 8, true, true},   {"float64", 8, true, true}};

const TypeCode& typeNamed(const std::string& name) {
    for (const TypeCode& type : kTypes)
        if (name == type.name) return type;
    // An unlisted name is handled as a 4-byte float, so plyFile can still declare it in the header
    // and give the body a definite size. The object is static because the caller gets a reference
    // to it.
    static const TypeCode unknown = {"", 4, true, true};
    return unknown;
}

void appendValue(std::string& out, const std::string& typeName, double value, int order) {
    const TypeCode& type = typeNamed(typeName);
    if (order == 0) {
        char text[40];
        // Seventeen significant digits let a double survive the trip through text. Integer types
        // drop the fraction toward zero, so 2.7 becomes 2.
        if (type.isFloat)
            std::snprintf(text, sizeof text, "%.17g", value);
        else
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        out += text;
        return;
    }
    uint8_t bytes[8];
    if (type.isFloat && type.size == 4) {
        float f = static_cast<float>(value);
        std::memcpy(bytes, &f, 4);
    } else if (type.isFloat) {
        std::memcpy(bytes, &value, 8);
    } else {
        // Going through int64_t keeps the sign bits of negatives, and the low bytes come first in
        // memory, so the loop below needs just the first type.size bytes. For int16, -2 gives FE
        // FF, or FF FE when reversed.
        const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(value));
        std::memcpy(bytes, &bits, 8);
    }
    // The host is little-endian; big-endian values are written reversed.
    for (int i = 0; i < type.size; ++i) out += static_cast<char>(bytes[order < 0 ? type.size - 1 - i : i]);
}

void appendFloat(std::string& out, float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

// Each value after a blank, as ASCII STL and OBJ write numbers.
template <typename Values>
void appendNumbers(std::string& out, const Values& values) {
    for (float value : values) {
        char text[32];
        // Nine significant digits are enough to get the same float back.
        std::snprintf(text, sizeof text, " %.9g", static_cast<double>(value));
        out += text;
    }
}

}  // namespace

std::string plyFile(const std::string& encoding, const std::vector<PlyElementRows>& elements,
                    const std::vector<std::string>& extraHeader) {
    std::string out = "ply\nformat " + encoding + " 1.0\n";
    for (const std::string& line : extraHeader) out += line + "\n";
    for (const PlyElementRows& element : elements) {
        out += "element " + element.name + " " + std::to_string(element.rows.size()) + "\n";
        for (const PlyProperty& property : element.properties)
            out += property.countType.empty()
                       ? "property " + property.type + " " + property.name + "\n"
                       : "property list " + property.countType + " " + property.type + " " + property.name + "\n";
    }
    out += "end_header\n";
    // An encoding other than the two tested here is written as little-endian, while the header
    // repeats its text unchanged.
    const int order = encoding == "ascii" ? 0 : encoding == "binary_big_endian" ? -1 : 1;
    for (const PlyElementRows& element : elements) {
        for (const std::vector<std::vector<double>>& row : element.rows) {
            // Each row needs an entry for every property, and a scalar's entry at least one value,
            // since row[p][0] is read directly.
            for (size_t p = 0; p < element.properties.size(); ++p) {
                const PlyProperty& property = element.properties[p];
                if (order == 0 && p > 0) out += " ";
                if (!property.countType.empty()) {
                    // The count leads its items: {0, 1, 2} reads "3 0 1 2" in ASCII, and an empty
                    // list is a lone 0.
                    appendValue(out, property.countType, static_cast<double>(row[p].size()), order);
                    for (double item : row[p]) {
                        if (order == 0) out += " ";
                        appendValue(out, property.type, item, order);
                    }
                } else {
                    appendValue(out, property.type, row[p][0], order);
                }
            }
            if (order == 0) out += "\n";
        }
    }
    return out;
}

std::string binaryStl(const std::string& header, const std::vector<StlTriangle>& triangles,
                      const std::string& trailing) {
    // Cutting and padding to exactly 80 bytes keeps the count at offset 80 and the first record at
    // 84.
    std::string out = header.substr(0, 80);
    out.resize(80, ' ');
    const uint32_t count = static_cast<uint32_t>(triangles.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>(count >> (8 * i));
    for (const StlTriangle& triangle : triangles) {
        for (float value : triangle.normal) appendFloat(out, value);
        for (const Position& corner : triangle.corners)
            for (float value : corner) appendFloat(out, value);
        // These two bytes after twelve floats complete a 50-byte record, so two triangles make 184
        // bytes before the trailing ones.
        out += std::string(2, '\0');
    }
    return out + trailing;
}

std::string asciiStl(const std::vector<StlSolidText>& solids) {
    std::string out;
    for (const StlSolidText& solid : solids) {
        out += "solid " + solid.name + "\n";
        for (const StlTriangle& triangle : solid.triangles) {
            out += "  facet normal";
            appendNumbers(out, triangle.normal);
            out += "\n    outer loop\n";
            for (const Position& corner : triangle.corners) {
                out += "      vertex";
                appendNumbers(out, corner);
                out += "\n";
            }
            out += "    endloop\n  endfacet\n";
        }
        out += "endsolid " + solid.name + "\n";
    }
    return out;
}

std::string objFile(const std::vector<Position>& positions, const std::vector<std::array<int, 3>>& triangles) {
    std::string out;
    for (const Position& position : positions) {
        out += "v";
        appendNumbers(out, position);
        out += "\n";
    }
    // Callers count positions from 0: {0, 1, 2} becomes "f 1 2 3".
    for (const std::array<int, 3>& triangle : triangles)
        out += "f " + std::to_string(triangle[0] + 1) + " " + std::to_string(triangle[1] + 1) + " " +
               std::to_string(triangle[2] + 1) + "\n";
    return out;
}

}  // namespace testsupport
