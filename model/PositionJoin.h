#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Joins corners whose positions have the same bits into one vertex: an open-addressing table of
// vertex numbers keyed by a hash of the twelve position bytes, sized from the number of corners
// and doubled when half full. Callers turn -0 into +0 first, so that both join.
class PositionJoin {
public:
    explicit PositionJoin(size_t corners);

    // The bytes the table and the positions may come to for this many corners, at most.
    static uint64_t mostBytes(size_t corners);

    // The vertex whose position has these bits: an earlier one, else a new one numbered next.
    int32_t join(const uint32_t bits[3]) {
        for (size_t slot = slotOf(bits);; slot = (slot + 1) & mask) {
            const int32_t vertex = slots[slot];
            if (vertex < 0) return insert(slot, bits);
            const uint32_t* known = &positions[3 * static_cast<size_t>(vertex)];
            if (known[0] == bits[0] && known[1] == bits[1] && known[2] == bits[2]) return vertex;
        }
    }

    // Asks for the slot of these bits ahead of its join, so that its cache miss overlaps other work.
    void prefetch(const uint32_t bits[3]) const { __builtin_prefetch(&slots[slotOf(bits)]); }

    int32_t count() const { return static_cast<int32_t>(positions.size() / 3); }
    // Three bit patterns (x, y, z) per vertex, in vertex order.
    const uint32_t* bits() const { return positions.data(); }

private:
    size_t slotOf(const uint32_t bits[3]) const {
        uint64_t h = (bits[0] | static_cast<uint64_t>(bits[1]) << 32) * 0x9E3779B97F4A7C15ull;
        h ^= (bits[2] + (h >> 29)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>((h ^ (h >> 32)) & mask);
    }

    int32_t insert(size_t slot, const uint32_t bits[3]);
    void grow();

    std::vector<int32_t> slots;  // -1: empty
    std::vector<uint32_t> positions;
    size_t mask = 0;
};
