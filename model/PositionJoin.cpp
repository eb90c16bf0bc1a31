#include "model/PositionJoin.h"

#include "platform/MemoryAdvice.h"

#include <cstring>
#include <utility>

namespace {

size_t powerOfTwoAtLeast(size_t count) {
    size_t size = 16;
    while (size < count) size *= 2;
    return size;
}

}  // namespace

PositionJoin::PositionJoin(size_t corners) {
    // A closed mesh has about half as many vertices as faces, a sixth of its corners: a table of a
    // third of the corners stays at most half full and seldom grows.
    slotCount = powerOfTwoAtLeast(corners / 3);
    mask = slotCount - 1;
    slots = emptySlots(slotCount);
    positions = PageArray<uint32_t>(3 * corners);
    adviseHugePages(positions.get(), 3 * corners * sizeof(uint32_t));
}

uint64_t PositionJoin::mostBytes(size_t corners) {
    // Every corner its own vertex: a table of up to twice the corners (rounded up), and while it
    // grew, the one of half its size beside it.
    return 3 * static_cast<uint64_t>(powerOfTwoAtLeast(corners)) * sizeof(Slot) +
           3 * static_cast<uint64_t>(corners) * sizeof(uint32_t);
}

// Big tables come zero-filled in pages of their own, backed by huge pages where the kernel agrees:
// the lookups land anywhere in them.
PageArray<PositionJoin::Slot> PositionJoin::emptySlots(size_t count) {
    PageArray<Slot> table(count);
    const size_t bytes = count * sizeof(Slot);
    if (bytes < PageArray<Slot>::kOwnPagesFrom) {
        std::memset(static_cast<void*>(table.get()), 0, bytes);
    } else {
        adviseHugePages(table.get(), bytes);
        populatePages(table.get(), bytes);
    }
    return table;
}

int32_t PositionJoin::insert(size_t slot, const uint32_t bits[3]) {
    const int32_t vertex = vertices++;
    Slot& entry = slots[slot];
    std::memcpy(entry.bits, bits, sizeof entry.bits);
    entry.vertexPlusOne = static_cast<uint32_t>(vertex) + 1;
    std::memcpy(&positions[3 * static_cast<size_t>(vertex)], bits, 3 * sizeof(uint32_t));
    if (4 * static_cast<size_t>(vertices) > 3 * slotCount) grow();
    return vertex;
}

void PositionJoin::grow() {
    PageArray<Slot> larger = emptySlots(2 * slotCount);
    std::swap(slots, larger);
    slotCount *= 2;
    mask = slotCount - 1;
    for (int32_t vertex = 0; vertex < vertices; ++vertex) {
        const uint32_t* bits = &positions[3 * static_cast<size_t>(vertex)];
        size_t slot = slotOf(bits);
        while (slots[slot].vertexPlusOne != 0) slot = (slot + 1) & mask;
        std::memcpy(slots[slot].bits, bits, sizeof slots[slot].bits);
        slots[slot].vertexPlusOne = static_cast<uint32_t>(vertex) + 1;
    }
}
