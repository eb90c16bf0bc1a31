#include "model/MemoryPrediction.h"

#include "model/Material.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelMemoryLimit.h"
#include "model/ModelNode.h"

#include <string>

namespace {

// What the allocator adds to each block it hands out.
constexpr uint64_t kAllocationHeader = 16;
// A std::map entry: the tree node's colour and three links, then key and value.
constexpr uint64_t kMapEntryBytes = 32 + sizeof(std::string) + sizeof(Material) + kAllocationHeader;
// The same with a number as key, padded to the Material's alignment.
constexpr uint64_t kNumberedEntryBytes = 32 + alignof(Material) + sizeof(Material) + kAllocationHeader;
// A node's child list even while empty: the deque's map of eight pointers and its first 512-byte block.
constexpr uint64_t kEmptyChildListBytes = 8 * sizeof(void*) + 512 + 2 * kAllocationHeader;
// The mesh, its node and its link, each allocated; its three arrays' headers; its place in the parent's list.
constexpr uint64_t kMeshBytes = sizeof(Mesh) + sizeof(ModelNode) + sizeof(ModelLink) + 3 * kAllocationHeader +
                                kEmptyChildListBytes + 3 * kAllocationHeader + sizeof(ModelLink*);

}  // namespace

MemoryPrediction::MemoryPrediction() : limit(modelMemoryLimit()) {}

bool MemoryPrediction::add(uint64_t count, uint64_t bytesEach) {
    // Saturates rather than wraps, so a sum past 2^64 still reads as too much.
    const uint64_t added = bytesEach != 0 && count > UINT64_MAX / bytesEach ? UINT64_MAX : count * bytesEach;
    total = added > UINT64_MAX - total ? UINT64_MAX : total + added;
    return withinLimit();
}

bool MemoryPrediction::addMaterials(uint64_t count) { return add(count, kMapEntryBytes); }

bool MemoryPrediction::addMeshes(uint64_t count) { return add(count, kMeshBytes); }

bool MemoryPrediction::addNumberedMaterials(uint64_t count) { return add(count, kNumberedEntryBytes); }

uint64_t MemoryPrediction::textBytes(uint64_t characters) {
    // Up to 15 characters stay inside the string; longer ones take their characters and a terminator.
    return characters < sizeof(std::string) / 2 ? 0 : characters + 1 + kAllocationHeader;
}

bool MemoryPrediction::addMaterialTexts(const Material& material) {
    addText(material.name.size());
    for (const TextureMap& map : material.maps) addText(map.fileName.size());
    return withinLimit();
}
