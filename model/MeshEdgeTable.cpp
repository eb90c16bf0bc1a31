// The edge table, found through a hash on the unordered vertex pair. At most one edge exists per
// pair, so the result is that of a linear search from the first edge: edges in the order in which
// faces first use them, each with the last other face that used it.
//
// To keep the hash table in cache at millions of faces, the half-edges are first partitioned by the
// smaller vertex of their pair (a pair never spans two partitions), and each partition is resolved
// with its own small table.
#include "model/Mesh.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int64_t kHalfEdgesPerPartition = 4096;

struct HalfEdge {
    int32_t from;
    int32_t to;
};

HalfEdge halfEdge(const MeshFace* faces, int64_t h) {
    const MeshFace& face = faces[h / 3];
    int corner = static_cast<int>(h % 3);
    return {face.index[corner], face.index[(corner + 1) % 3]};
}

uint64_t pairKey(HalfEdge e) {
    int32_t low = std::min(e.from, e.to);
    int32_t high = std::max(e.from, e.to);
    return static_cast<uint64_t>(static_cast<uint32_t>(low)) << 32 | static_cast<uint32_t>(high);
}

uint32_t lowVertex(HalfEdge e) { return static_cast<uint32_t>(std::min(e.from, e.to)) ^ 0x80000000u; }

struct Slot {
    uint64_t key;
    int32_t creator;  // the half-edge that made the edge; -1: empty
};

// For every half-edge, the half-edge that first used its pair (itself when it is the first).
std::vector<int32_t> findCreators(const MeshFace* faces, int64_t halfCount) {
    uint32_t lowest = UINT32_MAX;
    uint32_t highest = 0;
    for (int64_t h = 0; h < halfCount; ++h) {
        uint32_t low = lowVertex(halfEdge(faces, h));
        lowest = std::min(lowest, low);
        highest = std::max(highest, low);
    }
    uint64_t span = highest - lowest;
    uint64_t wanted = static_cast<uint64_t>(std::max<int64_t>(1, halfCount / kHalfEdgesPerPartition));
    int shift = 0;
    while ((span >> shift) + 1 > wanted) ++shift;
    size_t partitions = static_cast<size_t>((span >> shift) + 1);
    auto partitionOf = [&](int64_t h) { return static_cast<size_t>((lowVertex(halfEdge(faces, h)) - lowest) >> shift); };

    // Stable counting sort of the half-edges by partition.
    std::vector<int64_t> begin(partitions + 1, 0);
    for (int64_t h = 0; h < halfCount; ++h) ++begin[partitionOf(h) + 1];
    int64_t largest = 0;
    for (size_t p = 0; p < partitions; ++p) {
        largest = std::max(largest, begin[p + 1]);
        begin[p + 1] += begin[p];
    }
    std::vector<int32_t> order(static_cast<size_t>(halfCount));
    std::vector<int64_t> fill(begin.begin(), begin.end() - 1);
    for (int64_t h = 0; h < halfCount; ++h) order[static_cast<size_t>(fill[partitionOf(h)]++)] = static_cast<int32_t>(h);

    std::vector<int32_t> creators(static_cast<size_t>(halfCount));
    int maxBits = 1;
    while ((int64_t{1} << maxBits) < 2 * largest) ++maxBits;
    std::vector<Slot> table(size_t{1} << maxBits);
    for (size_t p = 0; p < partitions; ++p) {
        int64_t count = begin[p + 1] - begin[p];
        if (count == 0) continue;
        int bits = 1;
        while ((int64_t{1} << bits) < 2 * count) ++bits;
        size_t mask = (size_t{1} << bits) - 1;
        std::fill(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(mask + 1), Slot{0, -1});
        for (int64_t i = begin[p]; i < begin[p + 1]; ++i) {
            int32_t h = order[static_cast<size_t>(i)];
            uint64_t key = pairKey(halfEdge(faces, h));
            size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
            while (table[slot].creator != -1 && table[slot].key != key) slot = (slot + 1) & mask;
            if (table[slot].creator == -1) table[slot] = Slot{key, h};
            creators[static_cast<size_t>(h)] = table[slot].creator;
        }
    }
    return creators;
}

}  // namespace

void Mesh::buildEdgeTable() {
    delete[] edges;
    edges = nullptr;
    edgeCount = 0;
    if (faceCount <= 0 || !faces) return;
    int64_t halfCount = int64_t{3} * faceCount;
    edges = new MeshEdge[static_cast<size_t>(halfCount)];

    // Walk the half-edges in face order; a creator's entry is turned into its edge's index.
    std::vector<int32_t> link = findCreators(faces, halfCount);
    for (int64_t h = 0; h < halfCount; ++h) {
        HalfEdge e = halfEdge(faces, h);
        int32_t face = static_cast<int32_t>(h / 3);
        int32_t& creator = link[static_cast<size_t>(h)];
        if (creator == h) {
            edges[edgeCount] = MeshEdge{e.from, e.to, face, -1};
            creator = edgeCount++;
            continue;
        }
        MeshEdge& edge = edges[link[static_cast<size_t>(creator)]];
        bool sameDirection = edge.vertexA == e.from && edge.vertexB == e.to;
        edge.secondFace = sameDirection ? face : static_cast<int32_t>(static_cast<uint32_t>(face) | MeshEdge::kReversed);
    }
}
