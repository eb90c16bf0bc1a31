#pragma once
#include "model/PageArray.h"

#include <cstddef>
#include <cstdint>

// Joins corners whose positions have the same bits into one vertex: an open-addressing table keyed
// by a hash of the twelve position bytes, sized from the number of corners and doubled when three
// quarters full. A slot holds the bits beside the vertex's number, so that a lookup reads one cache
// line. Callers turn -0 into +0 first, so that both join.
class PositionJoin {
public:
    explicit PositionJoin(size_t corners);

    // The bytes the table and the positions may come to for this many corners, at most.
    static uint64_t mostBytes(size_t corners);

    // The vertex whose position has these bits: an earlier one, else a new one numbered next.
    int32_t join(const uint32_t bits[3]) {
        for (size_t slot = slotOf(bits);; slot = (slot + 1) & mask) {
            const Slot& entry = slots[slot];
            if (entry.vertexPlusOne == 0) return insert(slot, bits);
            if (entry.bits[0] == bits[0] && entry.bits[1] == bits[1] && entry.bits[2] == bits[2])
                return static_cast<int32_t>(entry.vertexPlusOne - 1);
        }
    }

    // Asks for the slot of these bits ahead of its join, so that its cache miss overlaps other work.
    void prefetch(const uint32_t bits[3]) const { __builtin_prefetch(&slots[slotOf(bits)]); }

    int32_t count() const { return vertices; }
    // Three bit patterns (x, y, z) per vertex, in vertex order.
    const uint32_t* bits() const { return positions.get(); }

private:
    struct Slot {
        uint32_t bits[3];
        uint32_t vertexPlusOne;  // 0: empty
    };
    static_assert(sizeof(Slot) == 16, "four slots a cache line");

    size_t slotOf(const uint32_t bits[3]) const {
        uint64_t h = (bits[0] | static_cast<uint64_t>(bits[1]) << 32) * 0x9E3779B97F4A7C15ull;
        h ^= (bits[2] + (h >> 29)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>((h ^ (h >> 32)) & mask);
    }

    static PageArray<Slot> emptySlots(size_t count);
    int32_t insert(size_t slot, const uint32_t bits[3]);
    void grow();

    PageArray<Slot> slots;
    size_t slotCount = 0;
    size_t mask = 0;
    PageArray<uint32_t> positions;  // room for every corner
    int32_t vertices = 0;
};
