/*
 * Resolves a view index to a pointer and length inside the document's own buffer, without copying,
 * so the pointer lasts as long as that buffer's data. On failure bytes and length stay untouched.
 */
#include "model/GltfBufferView.h"

bool gltfBufferView(const tinygltf::Model& document, int view, const unsigned char*& bytes, size_t& length,
                    std::string& reason) {
    if (view < 0 || static_cast<size_t>(view) >= document.bufferViews.size()) {
        reason = "buffer view " + std::to_string(view) + " does not exist";
        return false;
    }
    const tinygltf::BufferView& bufferView = document.bufferViews[view];
    if (bufferView.buffer < 0 || static_cast<size_t>(bufferView.buffer) >= document.buffers.size()) {
        reason = "buffer view " + std::to_string(view) + " names no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = document.buffers[bufferView.buffer].data;
    // Subtracting after the length test avoids a wrapping sum: in 100 bytes, a view of 40 may
    // start at 60 at most, so offset 70 is refused.
    if (bufferView.byteLength > data.size() || bufferView.byteOffset > data.size() - bufferView.byteLength) {
        reason = "buffer view " + std::to_string(view) + " lies outside its buffer";
        return false;
    }
    bytes = data.data() + bufferView.byteOffset;
    length = bufferView.byteLength;
    return true;
}
