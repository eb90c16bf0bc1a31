/*
 * Turns a glTF accessor into a base pointer and a stride, from which elements are then read
 * without range checks. open tests the types, the count and the byte range, then points base into
 * the document's buffer, or at dense, a zero-filled block, where there is no view. For a sparse
 * accessor, openSparse copies the elements tight into dense and overwrites the listed ones. Reads
 * need a true return from open and an index below count(), and the document's buffers must stay in
 * place while base points into them.
 */
#include "model/GltfAccessor.h"

#include "model/GltfBufferView.h"

#include <algorithm>
#include <cstring>

namespace {

// An allowed component type needs a size here: with 0 the tight stride would be 0 too, and fits
// divides by the stride.
size_t componentBytesOf(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// The view's bytes within its buffer and its byte stride, or false with why.
bool viewRange(const tinygltf::Model& document, int view, const uint8_t*& bytes, size_t& length, size_t& byteStride,
               std::string& reason) {
    if (!gltfBufferView(document, view, bytes, length, reason)) return false;
    // The index is used directly because gltfBufferView has just checked it. The stride is passed
    // on as stored, where 0 means that the elements lie tight.
    byteStride = document.bufferViews[view].byteStride;
    return true;
}

// True when count elements of elementBytes, stride (at least elementBytes) apart from offset, end within
// length.
bool fits(size_t offset, size_t count, size_t stride, size_t elementBytes, size_t length) {
    // This test comes first because length - offset would wrap round for an offset past the end.
    if (offset > length) return false;
    if (count == 0) return true;
    const size_t room = length - offset;
    // Dividing instead of multiplying keeps a huge count from overflowing. The last element needs
    // its own bytes, not a full stride: 3 elements of 12 bytes, 16 apart from offset 4, fit in 48
    // bytes (room 44, (44 - 12) / 16 = 2 = count - 1), but not in 47.
    return elementBytes <= room && count - 1 <= (room - elementBytes) / stride;
}

}  // namespace

// Matrices count all their cells. Multiplied by the component size this gives the element size, so
// a VEC3 of unsigned shorts takes 3 * 2 = 6 bytes.
int gltfComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT2: return 4;
        case TINYGLTF_TYPE_MAT3: return 9;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

bool GltfAccessor::open(const tinygltf::Model& document, int index, const std::vector<int>& allowedTypes,
                        const std::vector<int>& allowedComponents, std::string& reason) {
    const std::string label = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<size_t>(index) >= document.accessors.size()) {
        reason = label + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = document.accessors[index];
    if (std::find(allowedTypes.begin(), allowedTypes.end(), accessor.type) == allowedTypes.end()) {
        reason = label + ": element type " + std::to_string(accessor.type) + " is not one this attribute takes";
        return false;
    }
    if (std::find(allowedComponents.begin(), allowedComponents.end(), accessor.componentType) ==
        allowedComponents.end()) {
        reason =
            label + ": component type " + std::to_string(accessor.componentType) + " is not one this attribute takes";
        return false;
    }
    // Vertex and index counts are 32-bit in a mesh.
    if (accessor.count > static_cast<size_t>(INT32_MAX)) {
        reason = label + ": " + std::to_string(accessor.count) + " elements, more than a mesh holds";
        return false;
    }
    // From here on the members are overwritten, and a later check can still fail, so after a false
    // return they must not be used for reading.
    elementCount = accessor.count;
    componentCount = gltfComponentsOf(accessor.type);
    componentType = accessor.componentType;
    componentBytes = componentBytesOf(componentType);
    normalised = accessor.normalized;
    const size_t elementBytes = componentBytes * componentCount;
    // Drops the elements of an earlier open, so that one object can be opened again.
    dense.clear();
    // tinygltf leaves the view at -1 when the document gives none. The zeros are a real block, so
    // reads and openSparse need no special case.
    if (accessor.bufferView == -1) {
        dense.assign(elementCount * elementBytes, 0);
        base = dense.data();
        stride = elementBytes;
    } else {
        const uint8_t* bytes = nullptr;
        size_t length = 0, byteStride = 0;
        if (!viewRange(document, accessor.bufferView, bytes, length, byteStride, reason)) {
            // The inner reasons speak of the view alone, so the accessor's label is put in front.
            reason = label + ": " + reason;
            return false;
        }
        // A stored stride is used for interleaved data; with 0 the next element follows at once,
        // 12 bytes on for a VEC3 of floats.
        stride = byteStride != 0 ? byteStride : elementBytes;
        // fits relies on a stride of at least one element, and this also refuses elements that
        // would overlap.
        if (stride < elementBytes) {
            reason = label + ": byte stride " + std::to_string(stride) + " below its " + std::to_string(elementBytes) +
                     "-byte elements";
            return false;
        }
        if (!fits(accessor.byteOffset, elementCount, stride, elementBytes, length)) {
            reason = label + ": " + std::to_string(elementCount) + " elements from byte " +
                     std::to_string(accessor.byteOffset) + " reach outside buffer view " +
                     std::to_string(accessor.bufferView);
            return false;
        }
        // Not a copy: base points into the document's own buffer.
        base = bytes + accessor.byteOffset;
    }
    // Must come last, since openSparse reads the elements through the base and stride set above.
    if (accessor.sparse.isSparse && !openSparse(document, accessor, reason)) {
        reason = label + ": " + reason;
        return false;
    }
    return true;
}

bool GltfAccessor::openSparse(const tinygltf::Model& document, const tinygltf::Accessor& accessor,
                              std::string& reason) {
    const auto& sparse = accessor.sparse;
    // With no more substitutions than elements, count is bounded before it enters the range checks
    // below.
    if (sparse.count < 0 || static_cast<size_t>(sparse.count) > elementCount) {
        reason = "sparse count " + std::to_string(sparse.count) + " beyond its " + std::to_string(elementCount) +
                 " elements";
        return false;
    }
    const size_t indexBytes = componentBytesOf(sparse.indices.componentType);
    // Signed and float types have a size too, so the size alone would not tell that they cannot
    // serve as indices.
    if (sparse.indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        sparse.indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        sparse.indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        reason = "sparse index component type " + std::to_string(sparse.indices.componentType);
        return false;
    }
    const size_t elementBytes = componentBytes * componentCount;
    const uint8_t* indexView = nullptr;
    const uint8_t* valueView = nullptr;
    size_t indexLength = 0, valueLength = 0, unused = 0;
    // The byte strides of both views are dropped: indices and values are read as tight arrays.
    if (!viewRange(document, sparse.indices.bufferView, indexView, indexLength, unused, reason) ||
        !viewRange(document, sparse.values.bufferView, valueView, valueLength, unused, reason))
        return false;
    const size_t count = static_cast<size_t>(sparse.count);
    // Negative offsets are refused before the cast to size_t. Each array is checked with its
    // element size as its stride, just as the loop below steps through it.
    if (sparse.indices.byteOffset < 0 ||
        !fits(static_cast<size_t>(sparse.indices.byteOffset), count, indexBytes, indexBytes, indexLength) ||
        sparse.values.byteOffset < 0 ||
        !fits(static_cast<size_t>(sparse.values.byteOffset), count, elementBytes, elementBytes, valueLength)) {
        reason = "sparse indices or values reach outside their buffer views";
        return false;
    }
    indexView += sparse.indices.byteOffset;
    valueView += sparse.values.byteOffset;
    // Copied tight first, so the substitution writes into memory of our own.
    std::vector<uint8_t> elements(elementCount * elementBytes);
    for (size_t i = 0; i < elementCount; ++i) std::memcpy(&elements[i * elementBytes], base + i * stride, elementBytes);
    // Indices are taken in stored order and need not ascend; if one occurs twice, the later value
    // stays.
    for (size_t k = 0; k < count; ++k) {
        uint32_t target = 0;
        if (indexBytes == 1) {
            target = indexView[k];
        } else if (indexBytes == 2) {
            uint16_t value;
            // memcpy because the index may lie at an odd address, where a direct 16-bit read is
            // not allowed on every platform.
            std::memcpy(&value, indexView + 2 * k, 2);
            target = value;
        } else {
            std::memcpy(&target, indexView + 4 * k, 4);
        }
        // Checked before the write below, which would otherwise land outside elements. Leaving
        // here keeps dense and base as they were.
        if (target >= elementCount) {
            reason =
                "sparse index " + std::to_string(target) + " beyond its " + std::to_string(elementCount) + " elements";
            return false;
        }
        std::memcpy(&elements[target * elementBytes], valueView + k * elementBytes, elementBytes);
    }
    // base may have pointed into the old dense (the zeros), whose memory now belongs to elements
    // and is freed on return, so base and stride must be set anew.
    dense.swap(elements);
    base = dense.data();
    stride = elementBytes;
    return true;
}

// Gets integer types alone, as readFloats copies floats directly. The memcpy reads allow for
// unaligned components.
float GltfAccessor::integerComponent(const uint8_t* at) const {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float value = static_cast<int8_t>(*at);
            // The signed range has one value more below zero: -128 / 127 is about -1.008 and is
            // raised to -1, so -128 and -127 both read as -1. The short case does the same for
            // -32768.
            return normalised ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalised ? *at / 255.0f : *at;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t raw;
            std::memcpy(&raw, at, 2);
            return normalised ? std::max(raw / 32767.0f, -1.0f) : raw;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t raw;
            std::memcpy(&raw, at, 2);
            return normalised ? raw / 65535.0f : raw;
        }
        // Unsigned int is what remains. The division runs in double because a float cannot hold
        // 4294967295 exactly; unnormalised values above 2^24 may be rounded.
        default: {
            uint32_t raw;
            std::memcpy(&raw, at, 4);
            return normalised ? static_cast<float>(raw / 4294967295.0) : static_cast<float>(raw);
        }
    }
}
