#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Little-endian bytes of values, as a glTF buffer holds them.
std::string floatBytes(std::initializer_list<float> values);
std::string u16Bytes(std::initializer_list<uint16_t> values);
std::string u32Bytes(std::initializer_list<uint32_t> values);
std::string i16Bytes(std::initializer_list<int16_t> values);
std::string u8Bytes(std::initializer_list<uint8_t> values);

// A 2 × 2 RGB PNG, rows top first, six bytes a row.
std::string pngTwoByTwo(const std::vector<uint8_t>& topRow, const std::vector<uint8_t>& bottomRow);

// A glTF document written the three ways a file holds its buffer: a data: URI, a .bin beside it, a GLB.
class GltfBuilder {
public:
    // The bytes as a new buffer view (padded to 4 bytes first); its index.
    int view(const std::string& bytes, int byteStride = 0);
    // An accessor over a new view of the bytes; extra is more JSON members (",\"normalized\":true").
    int accessor(const std::string& bytes, int count, const char* type, int componentType, int byteStride = 0,
                 const std::string& extra = "");
    // An accessor given whole as JSON; its index.
    int accessorJson(const std::string& json);
    // A top-level member as JSON text ("meshes", "[...]"), replacing the one there was.
    void member(const std::string& name, const std::string& json);
    // One mesh of the primitives' JSON drawn by one root node of the default scene (node's extra members).
    void mesh(const std::string& primitives, const std::string& nodeMembers = "");

    std::string json(const std::string& bufferUri) const;  // bufferUri empty: the GLB's own chunk
    std::string gltfWithDataUri() const;
    std::string glb() const;
    const std::string& binary() const { return bin; }

private:
    std::string bin;
    std::vector<std::string> views, accessors, meshes, nodes, roots;
    std::map<std::string, std::string> members;
};

}  // namespace testsupport
