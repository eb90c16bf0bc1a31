#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A PLY file's header: its encoding, its elements with their properties in file order, and the
// texture its comments name.
enum class PlyEncoding : uint8_t { Ascii, BinaryLittleEndian, BinaryBigEndian };

enum class PlyType : uint8_t { Int8, Uint8, Int16, Uint16, Int32, Uint32, Float32, Float64 };

// Bytes a value of the type takes in a binary body.
size_t plyTypeSize(PlyType type);

struct PlyProperty {
    std::string name;
    PlyType type = PlyType::Float32;  // a list's item type
    bool list = false;
    PlyType countType = PlyType::Uint8;  // lists only
};

struct PlyElement {
    std::string name;
    uint64_t count = 0;
    std::vector<PlyProperty> properties;

    // The fewest bytes one element takes in the body: every scalar and every list's count (lists may
    // be empty); in ASCII each value is at least a character and a separator.
    uint64_t leastBytes(PlyEncoding encoding) const;
    // The bytes every element takes when it holds no list, else 0.
    size_t fixedBytes() const;
};

struct PlyHeader {
    PlyEncoding encoding = PlyEncoding::Ascii;
    std::vector<PlyElement> elements;
    std::string textureFile;  // "comment TextureFile NAME", as written
    size_t bodyOffset = 0;    // the first byte after end_header's line end
};

// Reads the header at the start of bytes. False with the reason when it is not a PLY header or does
// not add up: an unknown format or type, a list without its types, a property outside an element,
// no end_header, or elements that together need more bytes than the body holds.
bool readPlyHeader(const uint8_t* bytes, size_t size, PlyHeader& header, std::string& reason);
