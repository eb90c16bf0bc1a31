#pragma once
#include <cstdint>

// Which vertex field feeds which client array when a mesh is drawn.
struct AttributeStream {
    int32_t source;  // a vertex field: one of streamsource
    int32_t kind;    // a client array: one of streamkind
};

// The vertex fields a stream can take its values from.
namespace streamsource {
constexpr int32_t kPosition = 0;
constexpr int32_t kNormal = 1;
constexpr int32_t kColour = 2;
constexpr int32_t kTextureCoordinate = 3;
constexpr int32_t kTangent = 4;
constexpr int32_t kBinormal = 5;
constexpr int32_t kCount = 6;
}  // namespace streamsource

// The client arrays a stream can feed; kinds kTextureUnit0 + 0 to 7 feed texture units 0 to 7.
namespace streamkind {
constexpr int32_t kVertex = 0;
constexpr int32_t kNormal = 1;
constexpr int32_t kColour = 2;
constexpr int32_t kTextureUnit0 = 10;
constexpr int32_t kLastTextureUnit = 17;
}  // namespace streamkind
