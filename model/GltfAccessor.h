#pragma once
#include <tiny_gltf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One accessor's elements, checked to lie within their buffer view and buffer before anything is read:
// byte strides, normalised integers and sparse substitution as glTF defines them. An accessor without
// a buffer view reads as zeros (before its sparse values).
class GltfAccessor {
public:
    // False, with a reason that names the accessor, when it does not exist, has a type or component
    // type other than those allowed, or reaches (or its sparse part reaches) outside its data.
    bool open(const tinygltf::Model& document, int index, const std::vector<int>& allowedTypes,
              const std::vector<int>& allowedComponents, std::string& reason);

    size_t count() const { return elementCount; }
    int components() const { return componentCount; }

    // Element i's first n components (n at most components()) as floats: normalised integers scaled
    // to 0..1 or -1..1, others converted. Inline: the readers call it for every vertex.
    void readFloats(size_t i, float* out, int n) const {
        const uint8_t* element = base + i * stride;
        if (componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            std::memcpy(out, element, sizeof(float) * static_cast<size_t>(n));
            return;
        }
        for (int c = 0; c < n; ++c) out[c] = integerComponent(element + c * componentBytes);
    }

    // Element i's first component as an unsigned integer (index accessors).
    uint32_t readIndex(size_t i) const {
        const uint8_t* at = base + i * stride;
        if (componentBytes == 4) {
            uint32_t value;
            std::memcpy(&value, at, 4);
            return value;
        }
        if (componentBytes == 2) {
            uint16_t value;
            std::memcpy(&value, at, 2);
            return value;
        }
        return *at;
    }

private:
    float integerComponent(const uint8_t* at) const;
    bool openSparse(const tinygltf::Model& document, const tinygltf::Accessor& accessor, std::string& reason);

    const uint8_t* base = nullptr;
    size_t stride = 0;
    size_t elementCount = 0;
    int componentCount = 0;
    int componentType = 0;
    size_t componentBytes = 0;
    bool normalised = false;
    std::vector<uint8_t> dense;  // the elements of a sparse accessor, or of one without a view
};

// The component count of a tinygltf accessor type (SCALAR 1 … MAT4 16), 0 for none.
int gltfComponentsOf(int type);
