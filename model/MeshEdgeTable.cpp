// The edge table, found through a hash on the unordered vertex pair. At most one edge exists per
// pair, so the result is that of a linear search from the first edge: edges in the order in which
// faces first use them, each with the last other face that used it.
//
// Most meshes are resolved in one pass in face order: each vertex keeps the edges whose smaller
// vertex it is, the first three in slots compared at once (where their memory is small beside the
// mesh's), any more in a list. Where an index lies outside the vertices or a list grows long (a fan
// around one vertex), the half-edges are sorted instead by partitions of the smaller vertex of their
// pair (a pair never spans two partitions), and each partition is resolved with its own small hash
// table, kept in cache at millions of faces. One scratch array serves all its passes.
#include "model/Mesh.h"

#include "platform/MemoryAdvice.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kHalfEdgesPerPartition = 16384;
constexpr uint32_t kEmpty = UINT32_MAX;

// Half-edge j of face f runs from corner j to corner j + 1.
struct Corners {
    int32_t from;
    int32_t to;
};

Corners corners(const MeshFace& face, int j) { return {face.index[j], face.index[j == 2 ? 0 : j + 1]}; }

// The smaller vertex, in an unsigned order that keeps the signed one.
uint32_t lowVertex(Corners e) { return static_cast<uint32_t>(std::min(e.from, e.to)) ^ 0x80000000u; }

uint64_t pairKey(Corners e) {
    uint32_t low = static_cast<uint32_t>(std::min(e.from, e.to));
    uint32_t high = static_cast<uint32_t>(std::max(e.from, e.to));
    return static_cast<uint64_t>(low) << 32 | high;
}

// A slot is taken only for the partition whose number it holds, so no partition has to clear the
// table before it.
struct Slot {
    uint64_t key;
    uint32_t creator;    // sorted position of the half-edge that made the edge
    uint32_t partition;  // kEmpty: never taken
};

// The half-edges in face order, sorted by partition (stably, so each partition keeps face order).
// Partitions split the range of vertex indices: 0 to vertexCount - 1, or when there are no vertices,
// the range the faces use. An index outside goes to the nearest end's partition.
class PartitionedHalfEdges {
public:
    PartitionedHalfEdges(const MeshFace* faces, uint32_t faceCount, int32_t vertexCount)
        : faces(faces), faceCount(faceCount) {
        uint32_t highest = 0;
        if (vertexCount > 0) {
            lowest = lowVertex({0, 0});
            highest = lowVertex({vertexCount - 1, vertexCount - 1});
        } else {
            for (uint32_t f = 0; f < faceCount; ++f) {
                for (int j = 0; j < 3; ++j) {
                    uint32_t low = lowVertex(corners(faces[f], j));
                    lowest = std::min(lowest, low);
                    highest = std::max(highest, low);
                }
            }
        }
        const uint64_t halfCount = uint64_t{3} * faceCount;
        const uint64_t wanted = std::max<uint64_t>(1, halfCount / kHalfEdgesPerPartition);
        const uint64_t span = highest - lowest;
        while ((span >> shift) + 1 > wanted) ++shift;
        last = static_cast<uint32_t>(span >> shift);
        begin.assign(size_t{last} + 2, 0);
        for (uint32_t f = 0; f < faceCount; ++f)
            for (int j = 0; j < 3; ++j) ++begin[partitionOf(corners(faces[f], j)) + 1];
        for (size_t p = 1; p < begin.size(); ++p) begin[p] += begin[p - 1];
    }

    size_t partitions() const { return begin.size() - 1; }
    uint32_t first(size_t p) const { return begin[p]; }
    uint32_t end(size_t p) const { return begin[p + 1]; }

    // Calls visit(position, face, corner) for every half-edge in face order, position being its
    // place in the sorted order.
    template <typename Visit>
    void inFaceOrder(Visit visit) const {
        std::vector<uint32_t> next(begin.begin(), begin.end() - 1);
        for (uint32_t f = 0; f < faceCount; ++f)
            for (int j = 0; j < 3; ++j) visit(next[partitionOf(corners(faces[f], j))]++, f, j);
    }

private:
    size_t partitionOf(Corners e) const {
        uint32_t low = lowVertex(e);
        if (low < lowest) return 0;
        return std::min((low - lowest) >> shift, last);
    }

    const MeshFace* faces;
    uint32_t faceCount;
    uint32_t lowest = UINT32_MAX;
    int shift = 0;
    uint32_t last = 0;  // the last partition
    std::vector<uint32_t> begin;
};

constexpr int kLongestVertexList = 32;

// The last other face that uses the edge, with the direction in which it runs it.
void addSecondFace(MeshEdge& edge, Corners e, uint32_t f) {
    const bool sameDirection = edge.vertexA == e.from && edge.vertexB == e.to;
    edge.secondFace = static_cast<int32_t>(sameDirection ? f : f | MeshEdge::kReversed);
}

// Per vertex, the first edges whose smaller vertex it is, looked through at once: their other ends
// plus one (0: a free slot) and their numbers. A grid's vertex has three such edges, few have more;
// three keep the array at 24 bytes a vertex, a fourth would add a third to it.
constexpr int kSlotsPerVertex = 3;
struct VertexSlots {
    uint32_t otherPlusOne[kSlotsPerVertex];
    int32_t edge[kSlotsPerVertex];
};
static_assert(offsetof(VertexSlots, edge) == 12, "the ends are read as one block of sixteen bytes");

// Bit i set where slots.otherPlusOne[i] == value.
unsigned matchesOf(const VertexSlots& slots, uint32_t value) {
#ifdef __SSE2__
    // The sixteen bytes of the ends and the first number; the number's lane is dropped.
    const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&slots));
    const __m128i equal = _mm_cmpeq_epi32(ends, _mm_set1_epi32(static_cast<int>(value)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(equal))) & ((1u << kSlotsPerVertex) - 1);
#else
    unsigned mask = 0;
    for (int i = 0; i < kSlotsPerVertex; ++i) mask |= unsigned{slots.otherPlusOne[i] == value} << i;
    return mask;
#endif
}

struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};

// The lists of edges beyond a vertex's slots (all its edges where the mesh has none), made at the
// first one.
class VertexLists {
public:
    VertexLists(uint32_t vertices, uint32_t faceCount) : vertices(vertices), faceCount(faceCount) {}

    // Adds the half-edge from, to of face f to the count edges so far: their count then, or -1 where a
    // list grows beyond kLongestVertexList.
    inline __attribute__((always_inline)) int32_t link(int32_t from, int32_t to, uint32_t f, MeshEdge* edges,
                                                       int32_t count) {
        if (!newest) {
            newest.reset(new int32_t[vertices]);
            std::fill(newest.get(), newest.get() + vertices, -1);
            older.reset(new int32_t[size_t{3} * faceCount]);
        }
        const uint32_t low = static_cast<uint32_t>(std::min(from, to));
        const uint32_t high = static_cast<uint32_t>(std::max(from, to));
        int32_t k = newest[low];
        for (int steps = 0; k >= 0; k = older[static_cast<uint32_t>(k)]) {
            // One end of every edge in low's list is low: the sum less low is the other end.
            const uint32_t other =
                static_cast<uint32_t>(edges[k].vertexA) + static_cast<uint32_t>(edges[k].vertexB) - low;
            if (other == high) break;
            if (++steps == kLongestVertexList) return -1;
        }
        if (k >= 0) {
            addSecondFace(edges[k], {from, to}, f);
            return count;
        }
        edges[count] = MeshEdge{from, to, static_cast<int32_t>(f), -1};
        older[static_cast<uint32_t>(count)] = newest[low];
        newest[low] = count;
        return count + 1;
    }

    // link for the few edges beyond a vertex's slots: out of line, so that the loop over the slots
    // keeps its values in registers.
    __attribute__((noinline)) int32_t linkBeyondSlots(int32_t from, int32_t to, uint32_t f, MeshEdge* edges,
                                                      int32_t count) {
        return link(from, to, f, edges, count);
    }

private:
    uint32_t vertices;
    uint32_t faceCount;
    std::unique_ptr<int32_t[]> newest;  // per vertex: its list's last edge, or -1
    std::unique_ptr<int32_t[]> older;   // per edge in a list: the list's one before
};

// Whether a mesh's vertices get slots: where there are at most half as many vertices again as
// faces, and the slots add at most a tenth of the mesh's vertex and face arrays, and 14 MiB, to the
// memory the mesh takes.
bool slotsFit(uint32_t vertices, uint32_t faceCount) {
    if (vertices > faceCount + faceCount / 2) return false;
    const uint64_t arrays = uint64_t{vertices} * sizeof(MeshVertex) + uint64_t{faceCount} * sizeof(MeshFace);
    return uint64_t{vertices} * sizeof(VertexSlots) <= arrays / 10 + (uint64_t{14} << 20);
}

// The edges through the slots of their smaller vertex and, beyond those, a list per vertex; only
// lists where slots do not fit. False, with the edges undefined, where an index lies outside the
// vertices or a list grows beyond kLongestVertexList.
bool linkByVertex(const MeshFace* faces, uint32_t faceCount, int32_t vertexCount, MeshEdge* edges, int32_t& edgeCount) {
    if (vertexCount <= 0) return false;
    const uint32_t vertices = static_cast<uint32_t>(vertexCount);
    std::unique_ptr<VertexSlots[], FreeMemory> ownedSlots;
    if (slotsFit(vertices, faceCount)) {
        // Zeroed: fresh pages come from the kernel that way, so calloc clears only reused memory.
        ownedSlots.reset(static_cast<VertexSlots*>(std::calloc(vertices, sizeof(VertexSlots))));
        if (!ownedSlots) throw std::bad_alloc();
        adviseHugePages(ownedSlots.get(), size_t{vertices} * sizeof(VertexSlots));
    }
    VertexSlots* const slots = ownedSlots.get();
    VertexLists lists(vertices, faceCount);
    int32_t count = 0;
    auto link = [&](int32_t from, int32_t to, uint32_t f) {
        if (!slots) return (count = lists.link(from, to, f, edges, count)) >= 0;
        const uint32_t low = static_cast<uint32_t>(std::min(from, to));
        const uint32_t high = static_cast<uint32_t>(std::max(from, to));
        VertexSlots& own = slots[low];
        const unsigned found = matchesOf(own, high + 1);
        if (found) {
            addSecondFace(edges[own.edge[__builtin_ctz(found)]], {from, to}, f);
            return true;
        }
        const unsigned free = matchesOf(own, 0);
        if (!free) return (count = lists.linkBeyondSlots(from, to, f, edges, count)) >= 0;
        const int slot = __builtin_ctz(free);
        own.otherPlusOne[slot] = high + 1;
        own.edge[slot] = count;
        edges[count++] = MeshEdge{from, to, static_cast<int32_t>(f), -1};
        return true;
    };
    for (uint32_t f = 0; f < faceCount; ++f) {
        const int32_t a = faces[f].index[0];
        const int32_t b = faces[f].index[1];
        const int32_t c = faces[f].index[2];
        if (static_cast<uint32_t>(a) >= vertices || static_cast<uint32_t>(b) >= vertices ||
            static_cast<uint32_t>(c) >= vertices)
            return false;
        if (!link(a, b, f) || !link(b, c, f) || !link(c, a, f)) return false;
    }
    edgeCount = count;
    return true;
}

}  // namespace

void Mesh::buildEdgeTable() {
    delete[] edges;
    edges = nullptr;
    edgeCount = 0;
    // Edge numbers are 32-bit: room for 3 × faceCount of them must be countable.
    if (faceCount <= 0 || !faces || faceCount > INT32_MAX / 3) return;
    const uint32_t count = static_cast<uint32_t>(faceCount);
    const size_t halfCount = size_t{3} * count;
    edges = new MeshEdge[halfCount];
    adviseHugePages(edges, halfCount * sizeof(MeshEdge));
    if (linkByVertex(faces, count, vertexCount, edges, edgeCount)) return;

    // scratch[position] is first the half-edge (face << 2 | corner), then the position of the
    // half-edge that made its edge, and for that creator at last the edge's number.
    PartitionedHalfEdges sorted(faces, count, vertexCount);
    std::unique_ptr<uint32_t[]> scratch(new uint32_t[halfCount]);
    adviseHugePages(scratch.get(), halfCount * sizeof(uint32_t));
    sorted.inFaceOrder(
        [&](uint32_t position, uint32_t f, int j) { scratch[position] = f << 2 | static_cast<uint32_t>(j); });

    uint32_t largest = 1;
    for (size_t p = 0; p < sorted.partitions(); ++p) largest = std::max(largest, sorted.end(p) - sorted.first(p));
    int maxBits = 1;
    while ((uint64_t{1} << maxBits) < uint64_t{2} * largest) ++maxBits;
    std::vector<Slot> table(size_t{1} << maxBits, Slot{0, 0, kEmpty});
    for (size_t p = 0; p < sorted.partitions(); ++p) {
        const uint32_t size = sorted.end(p) - sorted.first(p);
        if (size == 0) continue;
        int bits = 1;
        while ((uint64_t{1} << bits) < uint64_t{2} * size) ++bits;
        const size_t mask = (size_t{1} << bits) - 1;
        const uint32_t partition = static_cast<uint32_t>(p);
        for (uint32_t position = sorted.first(p); position < sorted.end(p); ++position) {
            const uint32_t entry = scratch[position];
            const uint64_t key = pairKey(corners(faces[entry >> 2], static_cast<int>(entry & 3)));
            size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
            while (table[slot].partition == partition && table[slot].key != key) slot = (slot + 1) & mask;
            if (table[slot].partition != partition) table[slot] = Slot{key, position, partition};
            scratch[position] = table[slot].creator;
        }
    }

    // In face order, a creator (one that points at itself) appends its edge; the others update it.
    sorted.inFaceOrder([&](uint32_t position, uint32_t f, int j) {
        const Corners e = corners(faces[f], j);
        const uint32_t creator = scratch[position];
        if (creator == position) {
            edges[edgeCount] = MeshEdge{e.from, e.to, static_cast<int32_t>(f), -1};
            scratch[position] = static_cast<uint32_t>(edgeCount++);
            return;
        }
        addSecondFace(edges[scratch[creator]], e, f);
    });
}
