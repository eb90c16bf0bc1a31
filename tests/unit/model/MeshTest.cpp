/*
 * Checks how Mesh builds its edge table, bounds, face normals and tangents, and who owns its
 * arrays. Edge tables are turned into plain rows and compared with hand-written ones, and with a
 * slow linear search that serves as reference for large generated meshes. The constructor delivers
 * edges and bounds at once, while face normals and tangents need a call of their own before they
 * can be read. Most meshes here are built with the last argument true, which copies the arrays, so
 * the tests can use local data; with false the mesh takes over arrays made with new[].
 */
#include "model/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The flag is or-ed into secondFace, so one number holds both the face and the direction in which
// it runs along the edge.
constexpr int32_t kReversed = static_cast<int32_t>(MeshEdge::kReversed);

// The normals are set to zero; the edge table depends on the indices alone.
std::vector<MeshFace> facesOf(const std::vector<std::array<int32_t, 3>>& triangles) {
    std::vector<MeshFace> faces;
    for (const auto& t : triangles) faces.push_back(MeshFace{{t[0], t[1], t[2]}, {0, 0, 0}});
    return faces;
}

using EdgeRow = std::array<int32_t, 4>;

// Rows of four numbers can be compared and printed by the test library as they are, which gives
// readable failures. A count of zero never touches the pointer, so null is fine for an empty
// table.
std::vector<EdgeRow> rowsOf(const MeshEdge* edges, int32_t count) {
    std::vector<EdgeRow> rows;
    for (int32_t i = 0; i < count; ++i)
        rows.push_back({edges[i].vertexA, edges[i].vertexB, edges[i].firstFace, edges[i].secondFace});
    return rows;
}

std::vector<EdgeRow> edgesOf(const Mesh& mesh) { return rowsOf(mesh.edges, mesh.edgeCount); }

// The edge table as a linear search from the first edge finds it: the reference for the hashed table.
std::vector<EdgeRow> linearEdgeTable(const std::vector<MeshFace>& faces) {
    // Edges are appended when first met, so the order of the table is part of what the tests
    // compare, not just its content.
    std::vector<MeshEdge> edges;
    for (int32_t i = 0; i < static_cast<int32_t>(faces.size()); ++i) {
        for (int j = 0; j < 3; ++j) {
            int32_t p = faces[i].index[j];
            // The remainder closes the triangle: the sides run 0 to 1, 1 to 2 and 2 to 0.
            int32_t q = faces[i].index[(j + 1) % 3];
            bool found = false;
            for (MeshEdge& e : edges) {
                // The same direction is tested first. This decides the result for an edge from a
                // vertex to itself, which fits both tests and so gets no flag.
                if (e.vertexA == p && e.vertexB == q) {
                    // A later face overwrites an earlier second one, so with three faces on an
                    // edge the first and the last remain.
                    e.secondFace = i;
                    found = true;
                    break;
                }
                if (e.vertexA == q && e.vertexB == p) {
                    e.secondFace = i | kReversed;
                    found = true;
                    break;
                }
            }
            // The first face sets the direction of the edge. -1 means that no second face has been
            // found.
            if (!found) edges.push_back(MeshEdge{p, q, i, -1});
        }
    }
    return rowsOf(edges.data(), static_cast<int32_t>(edges.size()));
}

// Triangles and the edge rows expected for them, in the order in which the edges first appear.
struct EdgeCase {
    const char* name;
    std::vector<std::array<int32_t, 3>> triangles;
    std::vector<EdgeRow> edges;
};

TEST(MeshEdgeTable, Cases) {
    // In the first case face 1 has the sides 2-1, 1-3 and 3-2. Side 2-1 meets edge 1-2 of face 0
    // backwards, so that row gets 1 | kReversed, and the other two are appended. The degenerate
    // face 0, 1, 0 meets its own edge 0-1 again as 1-0, so it becomes its own second face, and 0-0
    // is a new edge.
    const EdgeCase cases[] = {
        {"shared edge run the other way",
         {{0, 1, 2}, {2, 1, 3}},
         {{0, 1, 0, -1}, {1, 2, 0, 1 | kReversed}, {2, 0, 0, -1}, {1, 3, 1, -1}, {3, 2, 1, -1}}},
        {"shared edge run the same way",
         {{0, 1, 2}, {1, 2, 3}},
         {{0, 1, 0, -1}, {1, 2, 0, 1}, {2, 0, 0, -1}, {2, 3, 1, -1}, {3, 1, 1, -1}}},
        {"a third face replaces the second",
         {{0, 1, 2}, {2, 1, 3}, {1, 2, 4}},
         {{0, 1, 0, -1}, {1, 2, 0, 2}, {2, 0, 0, -1}, {1, 3, 1, -1}, {3, 2, 1, -1}, {2, 4, 2, -1}, {4, 1, 2, -1}}},
        {"a degenerate face uses its own edge twice", {{0, 1, 0}}, {{0, 1, 0, 0 | kReversed}, {0, 0, 0, -1}}},
        {"negative and far-apart indices",
         {{-5, 2000000000, 7}, {7, 2000000000, -5}},
         {{-5, 2000000000, 0, 1 | kReversed}, {2000000000, 7, 0, 1 | kReversed}, {7, -5, 0, 1 | kReversed}}},
    };
    for (const EdgeCase& c : cases) {
        std::vector<MeshFace> faces = facesOf(c.triangles);
        // No vertices are given, so the table must be built from the indices alone; one case has
        // negative ones.
        Mesh mesh("", 0, nullptr, faces.data(), static_cast<int32_t>(faces.size()), true);
        EXPECT_EQ(c.edges, edgesOf(mesh)) << c.name;
        // The reference is held to the same hand-written rows, because the next test relies on it.
        EXPECT_EQ(c.edges, linearEdgeTable(faces)) << c.name;
    }
}

// Meshes of every shape the vertex lists and the hashing must handle: grids, fans around one vertex,
// random soups with repeated and reversed edges (over few vertices, or local to a neighbourhood so
// that the lists stay short), large enough to span many partitions.
TEST(MeshEdgeTable, MatchesTheLinearSearch) {
    // The fixed seed makes each run use the same meshes, so a failure can be repeated.
    std::mt19937 random(99);
    for (int round = 0; round < 8; ++round) {
        std::vector<MeshFace> faces;
        // Eight rounds over four kinds give each kind twice, at different sizes: 2000 faces in
        // round 0, 7600 in round 7.
        int kind = round % 4;
        int count = 2000 + round * 800;
        // The soup draws from few vertices, 220 in round 2 and 540 in round 6, so that its edges
        // repeat often.
        int vertexRange = kind == 2 ? 60 + round * 80 : count;
        for (int i = 0; i < count; ++i) {
            MeshFace face{};
            if (kind == 0) {
                // A row has 200 squares and so 201 vertices, which makes v + 201 the vertex above
                // v. Odd and even columns take different halves of their square.
                int row = i / 200, column = i % 200;
                int v = row * 201 + column;
                face.index[0] = v;
                face.index[1] = (i & 1) ? v + 201 : v + 1;
                face.index[2] = v + 202;
            } else if (kind == 1) {
                // Vertex 0 is in each face, so its list of edges grows with the fan, the longest a
                // list can get for this face count.
                face.index[0] = 0;
                face.index[1] = i + 1;
                face.index[2] = i + 2;
            } else if (kind == 2) {
                for (int32_t& index : face.index) index = static_cast<int32_t>(random() % vertexRange);
            } else {
                // The six neighbouring indices stay below count: the base is at most count - 7,
                // plus at most 5.
                int base = static_cast<int>(random() % (count - 6));
                for (int32_t& index : face.index) index = base + static_cast<int32_t>(random() % 6);
            }
            faces.push_back(face);
        }
        // Computed once per round, since the vertex count must not change the table.
        const std::vector<EdgeRow> expected = linearEdgeTable(faces);
        int highest = 0;
        for (const MeshFace& face : faces)
            for (int32_t index : face.index) highest = std::max(highest, static_cast<int>(index));
        // Partitioned by the faces' own range; per vertex with just the vertices the faces use, with a
        // few more, and with twice as many vertices as faces (too many for slots); and a vertex count
        // that leaves indices outside it.
        for (int vertexCount : {0, highest + 1, vertexRange + 2, std::max(2 * count, highest + 1), vertexRange / 3}) {
            // The vertices hold no data; their number is what selects the way the table is built.
            std::vector<MeshVertex> vertices(static_cast<size_t>(vertexCount));
            Mesh mesh("", vertexCount, vertices.data(), faces.data(), static_cast<int32_t>(faces.size()), true);
            ASSERT_EQ(expected, edgesOf(mesh)) << "round " << round << ", " << vertexCount << " vertices";
        }
    }
}

// The remaining fields are zero, so a test can tell a computed normal or tangent from one that was
// never written, except where zero is the expected result.
MeshVertex vertexAt(float x, float y, float z, float u = 0, float v = 0) {
    MeshVertex vertex{};
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    vertex.position[3] = 1;
    vertex.texCoord[0] = u;
    vertex.texCoord[1] = v;
    return vertex;
}

TEST(Mesh, BoundsAndEmptyMesh) {
    // Without vertices the minimum stays above the maximum, so these bounds describe no box and
    // must not be used as one.
    Mesh empty("none", 0, nullptr, nullptr, 0, true);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(10000000.0f, empty.boundsMin[axis]);
        EXPECT_EQ(-10000000.0f, empty.boundsMax[axis]);
    }
    EXPECT_EQ(0, empty.edgeCount);
    EXPECT_EQ(nullptr, empty.edges);

    MeshVertex vertices[] = {vertexAt(1, -2, 3), vertexAt(-4, 5, 0.5f), vertexAt(2, 0, -6)};
    vertices[1].position[3] = 99;  // w is not looked at
    // The corners come from different vertices: x takes its minimum from the second and its
    // maximum from the third.
    Mesh mesh("m", 3, vertices, nullptr, 0, true);
    EXPECT_EQ(-4, mesh.boundsMin[0]);
    EXPECT_EQ(-2, mesh.boundsMin[1]);
    EXPECT_EQ(-6, mesh.boundsMin[2]);
    EXPECT_EQ(2, mesh.boundsMax[0]);
    EXPECT_EQ(5, mesh.boundsMax[1]);
    EXPECT_EQ(3, mesh.boundsMax[2]);
}

TEST(Mesh, CopiesOrAdoptsItsArrays) {
    MeshVertex own[] = {vertexAt(0, 0, 0), vertexAt(1, 0, 0), vertexAt(0, 1, 0)};
    MeshFace ownFaces[] = {{{0, 1, 2}, {0, 0, 0}}};
    Mesh copied("c", 3, own, ownFaces, 1, true);
    // The pointers must differ while the contents agree, otherwise the mesh would free or change
    // local arrays.
    EXPECT_NE(own, copied.vertices);
    EXPECT_NE(ownFaces, copied.faces);
    EXPECT_EQ(1.0f, copied.vertices[1].position[0]);
    EXPECT_EQ(2, copied.faces[0].index[2]);
    EXPECT_EQ(3, copied.edgeCount);

    // Adopted arrays are freed by the mesh (the sanitizer tree checks that nothing leaks or is freed twice).
    MeshVertex* vertices = new MeshVertex[3]{vertexAt(0, 0, 0), vertexAt(1, 0, 0), vertexAt(0, 1, 0)};
    // Both arrays come from new[] because the mesh frees them; after the constructor the test must
    // not delete them itself.
    MeshFace* faces = new MeshFace[1]{{{0, 1, 2}, {0, 0, 0}}};
    Mesh* adopted = new Mesh("a", 3, vertices, faces, 1, false);
    EXPECT_EQ(vertices, adopted->vertices);
    EXPECT_EQ(faces, adopted->faces);
    // A stream is added so that release has something to clear.
    adopted->addStream(0, 0);
    // Releasing empties the mesh but leaves the object alive. The delete below then runs over an
    // already released mesh, so the pointers must be null by that time.
    adopted->release();
    EXPECT_EQ(nullptr, adopted->vertices);
    EXPECT_EQ(nullptr, adopted->edges);
    EXPECT_TRUE(adopted->streams.empty());
    EXPECT_TRUE(adopted->name.empty());
    delete adopted;
}

TEST(Mesh, StreamsKeepTheirOrder) {
    Mesh mesh("", 0, nullptr, nullptr, 0, true);
    // The kinds are out of order on purpose, so sorting by source or kind would fail the
    // comparison.
    const AttributeStream added[] = {{0, 0}, {2, 2}, {1, 1}, {3, 10}};
    for (const AttributeStream& s : added) mesh.addStream(s.source, s.kind);
    ASSERT_EQ(4u, mesh.streams.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(added[i].source, mesh.streams[i].source);
        EXPECT_EQ(added[i].kind, mesh.streams[i].kind);
    }
}

struct NormalCase {
    const char* name;
    float corners[3][3];
    float normal[3];
};

TEST(Mesh, FaceNormals) {
    // The normal follows the cross product of the sides from the first corner. For the xz case (0,
    // 0, 4) x (4, 0, 0) = (0, 16, 0), which scales to (0, 1, 0). A triangle without area has the
    // product zero and must give a zero normal, not the NaN of a division by zero.
    const NormalCase cases[] = {
        {"counter-clockwise in xy", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {"clockwise in xy", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, -1}},
        {"scaled in xz", {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, {0, 1, 0}},
        {"zero area: collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}},
        {"zero area: one point", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, {0, 0, 0}},
    };
    for (const NormalCase& c : cases) {
        MeshVertex vertices[3];
        for (int i = 0; i < 3; ++i) vertices[i] = vertexAt(c.corners[i][0], c.corners[i][1], c.corners[i][2]);
        // The starting normal of 7s shows that a zero result is really written and not just left
        // over.
        MeshFace face{{0, 1, 2}, {7, 7, 7}};
        Mesh mesh("", 3, vertices, &face, 1, true);
        mesh.computeFaceNormals();
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(c.normal[axis], mesh.faces[0].normal[axis]) << c.name;
    }
}

struct TangentCase {
    const char* name;
    float texCoords[3][2];
    float normal[3];
    float tangent[3];
    float binormal[3];
};

TEST(Mesh, TangentsOfTheFirstCorner) {
    // With a doubled scale the texture differences are (2, 0) and (0, 2), the determinant is 4,
    // and 2 / 4 gives 0.5: the vectors are not normalised. In the fifth case 0.01 * 0.005 =
    // 0.00005 lies under the limit, so both vectors are zero. Mirrored u gives the tangent (-1, 0,
    // 0) at first, which is turned round to suit the normal.
    const TangentCase cases[] = {
        {"right-handed", {{0, 0}, {1, 0}, {0, 1}}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"left-handed normal flips the tangent", {{0, 0}, {1, 0}, {0, 1}}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"mirrored u keeps a right-handed frame", {{1, 0}, {0, 0}, {1, 1}}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"doubled texture scale", {{0, 0}, {2, 0}, {0, 2}}, {0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0}},
        {"determinant inside 0.0001", {{0, 0}, {0.01f, 0}, {0, 0.005f}}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
        {"degenerate texture coordinates", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const TangentCase& c : cases) {
        MeshVertex vertices[] = {vertexAt(0, 0, 0, c.texCoords[0][0], c.texCoords[0][1]),
                                 vertexAt(1, 0, 0, c.texCoords[1][0], c.texCoords[1][1]),
                                 vertexAt(0, 1, 0, c.texCoords[2][0], c.texCoords[2][1])};
        // The normal is set on the first corner alone, the one whose tangent is computed; it
        // decides whether the tangent is flipped.
        for (int axis = 0; axis < 3; ++axis) vertices[0].normal[axis] = c.normal[axis];
        vertices[1].tangent[0] = 9;  // never a first corner: kept
        MeshFace face{{0, 1, 2}, {0, 0, 0}};
        Mesh mesh("", 3, vertices, &face, 1, true);
        mesh.computeTangents();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(c.tangent[axis], mesh.vertices[0].tangent[axis]) << c.name;
            EXPECT_FLOAT_EQ(c.binormal[axis], mesh.vertices[0].binormal[axis]) << c.name;
        }
        EXPECT_EQ(9, mesh.vertices[1].tangent[0]) << c.name;
    }
}

TEST(Mesh, LastFaceOfAFirstCornerWins) {
    MeshVertex vertices[] = {vertexAt(0, 0, 0, 0, 0), vertexAt(1, 0, 0, 1, 0), vertexAt(0, 1, 0, 0, 1),
                             vertexAt(0, 0, 1, 0, 0)};
    vertices[0].normal[2] = 1;
    // Second face: from vertex 0 along z with texture coordinates that give tangent (0, 0, 1).
    vertices[3].texCoord[0] = 1;
    // Both faces start at vertex 0, so both write its tangent. The first would give (1, 0, 0).
    MeshFace faces[] = {{{0, 1, 2}, {0, 0, 0}}, {{0, 3, 2}, {0, 0, 0}}};
    Mesh mesh("", 4, vertices, faces, 2, true);
    mesh.computeTangents();
    // An x of 0 shows that the second face replaced the first result and was not added to it.
    EXPECT_FLOAT_EQ(0, mesh.vertices[0].tangent[0]);
    // The sign is left open: tangent and binormal of the second face span a plane that contains
    // the normal, so the handedness test has zero to decide on.
    EXPECT_FLOAT_EQ(1, std::fabs(mesh.vertices[0].tangent[2]));
}

}  // namespace
