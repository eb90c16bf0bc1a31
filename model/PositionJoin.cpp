#include "model/PositionJoin.h"

namespace {

size_t powerOfTwoAtLeast(size_t count) {
    size_t size = 16;
    while (size < count) size *= 2;
    return size;
}

}  // namespace

PositionJoin::PositionJoin(size_t corners) {
    // A closed mesh has about half as many vertices as faces, a sixth of its corners: a table of
    // half the corners stays a third full and seldom grows.
    slots.assign(powerOfTwoAtLeast(corners / 2), -1);
    mask = slots.size() - 1;
    positions.reserve(3 * corners);
}

uint64_t PositionJoin::mostBytes(size_t corners) {
    // Every corner its own vertex: a table of twice the corners (rounded up), and while it grew, the
    // one of half its size beside it.
    return 3 * static_cast<uint64_t>(powerOfTwoAtLeast(corners)) * sizeof(int32_t) +
           3 * static_cast<uint64_t>(corners) * sizeof(uint32_t);
}

int32_t PositionJoin::insert(size_t slot, const uint32_t bits[3]) {
    const int32_t vertex = count();
    slots[slot] = vertex;
    positions.insert(positions.end(), bits, bits + 3);
    if (2 * positions.size() / 3 > slots.size()) grow();
    return vertex;
}

void PositionJoin::grow() {
    std::vector<int32_t> larger(2 * slots.size(), -1);
    slots.swap(larger);
    mask = slots.size() - 1;
    for (int32_t vertex = 0, vertices = count(); vertex < vertices; ++vertex) {
        size_t slot = slotOf(&positions[3 * static_cast<size_t>(vertex)]);
        while (slots[slot] >= 0) slot = (slot + 1) & mask;
        slots[slot] = vertex;
    }
}
