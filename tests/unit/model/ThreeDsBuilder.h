#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// Builds 3DS chunks byte by byte: the 6-byte header (id, length) is written by bytes(), with the
// true length unless one is forced.
class Chunk {
public:
    explicit Chunk(uint16_t id) : id(id) {}

    Chunk& u16(int value);
    Chunk& u32(int64_t value);
    Chunk& f32(float value);
    Chunk& text(const std::string& value);  // with its terminating zero
    Chunk& raw(const std::string& bytes);
    Chunk& add(const Chunk& child);
    Chunk& forceLength(int64_t length);

    std::string bytes() const;

private:
    uint16_t id;
    std::string payload;
    int64_t forcedLength = -1;
    bool forced = false;
};

// A vertex list (0x4110) of n points (i, 2i, 3i).
Chunk vertexList(int count);
// A face list (0x4120) of the given faces, flags 0.
Chunk faceList(std::initializer_list<std::initializer_list<int>> faces);
// A material block with a name and, when fileName is not empty, texture map 1 with that file.
Chunk materialBlock(const std::string& name, const std::string& fileName);
// A named object block (0x4000) holding one chunk, such as a triangle mesh (0x4100).
Chunk objectBlock(const std::string& name, const Chunk& content);
// A whole file: main chunk, editor chunk with the given contents.
std::string threeDsFile(const Chunk& editor);

}  // namespace testsupport
