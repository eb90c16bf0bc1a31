/*
 * Builds 3DS files in memory for the reader's tests. The appending calls grow a chunk's payload
 * and return the chunk, so they chain. add() copies the child's finished bytes, so a child must be
 * complete before it is added; later changes do not reach the parent.
 */
#include "tests/unit/model/ThreeDsBuilder.h"

#include <cstring>

namespace testsupport {

Chunk& Chunk::u16(int value) {
    payload += static_cast<char>(value & 0xFF);
    payload += static_cast<char>((value >> 8) & 0xFF);
    return *this;
}

// Low byte first, and only the low 32 bits are kept: -100 becomes 9C FF FF FF.
Chunk& Chunk::u32(int64_t value) {
    for (int i = 0; i < 4; ++i) payload += static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
}

Chunk& Chunk::f32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return u32(bits);
}

Chunk& Chunk::text(const std::string& value) {
    payload += value;
    payload += '\0';
    return *this;
}

Chunk& Chunk::raw(const std::string& bytes) {
    payload += bytes;
    return *this;
}

Chunk& Chunk::add(const Chunk& child) { return raw(child.bytes()); }

// Only the length field changes; the payload is still written whole.
Chunk& Chunk::forceLength(int64_t length) {
    forcedLength = length;
    forced = true;
    return *this;
}

// The scratch chunk lends only its payload, so bytes() does not call itself. The length counts the
// header: a payload of 2 bytes gives 8.
std::string Chunk::bytes() const {
    Chunk header(0);
    header.u16(id).u32(forced ? forcedLength : static_cast<int64_t>(payload.size()) + 6);
    return header.payload + payload;
}

Chunk vertexList(int count) {
    Chunk chunk(0x4110);
    chunk.u16(count);
    for (int i = 0; i < count; ++i) chunk.f32(static_cast<float>(i)).f32(2.0f * i).f32(3.0f * i);
    return chunk;
}

Chunk faceList(std::initializer_list<std::initializer_list<int>> faces) {
    Chunk chunk(0x4120);
    chunk.u16(static_cast<int>(faces.size()));
    for (const auto& face : faces) {
        for (int index : face) chunk.u16(index);
        chunk.u16(0);
    }
    return chunk;
}

Chunk materialBlock(const std::string& name, const std::string& fileName) {
    Chunk block(0xAFFF);
    block.add(Chunk(0xA000).text(name));
    if (!fileName.empty()) block.add(Chunk(0xA200).add(Chunk(0xA300).text(fileName)));
    return block;
}

std::string threeDsFile(const Chunk& editor) { return Chunk(0x4D4D).add(editor).bytes(); }

Chunk objectBlock(const std::string& name, const Chunk& content) { return Chunk(0x4000).text(name).add(content); }

}  // namespace testsupport
