// One mesh written by the tests as OBJ, PLY (each encoding) and STL (both kinds), read through the
// model file entry: every file gives the same triangles, corner by corner, and the same bounds.
#include "model/Mesh.h"
#include "model/ModelFile.h"
#include "model/ModelLink.h"
#include "tests/support/MeshFiles.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::Position;

// Triangles hold indices into positions, counted from 0.
struct Grid {
    std::vector<Position> positions;
    std::vector<std::array<int, 3>> triangles;
};

// A small height field with a degenerate triangle at its end; every coordinate a multiple of 1/8,
// so that each format's numbers give the same floats.
Grid grid() {
    // Gives 6 * 6 = 36 positions and 5 * 5 * 2 + 1 = 51 triangles. x runs from -1.25 to 1.25, y
    // from 0 to 0.75 and z from 3.75 down to 0. Every position is used by some triangle, which
    // matters because STL stores no unused vertices and its bounds would otherwise differ.
    Grid g;
    const int side = 5;
    for (int j = 0; j <= side; ++j)
        for (int i = 0; i <= side; ++i)
            g.positions.push_back(
                {i * 0.5f - 1.25f, static_cast<float>((i * 3 + j * 5) % 7) / 8.0f, (side - j) * 0.75f});
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            // The corners go around the cell, and both triangles share the diagonal from a to c.
            // The first cell has a = 0, b = 1, c = 7, d = 6 and gives 0 1 7 and 0 7 6.
            const int a = j * (side + 1) + i, b = a + 1, c = a + side + 2, d = a + side + 1;
            g.triangles.push_back({a, b, c});
            g.triangles.push_back({a, c, d});
        }
    // Uses corner 0 twice, so a reader that drops triangles without area comes out one short.
    g.triangles.push_back({0, 0, 1});
    return g;
}

std::string plyOf(const Grid& g, const std::string& encoding) {
    // Each property is a type, a name and the type of its list count, which is empty for a plain
    // value. Each row then holds one list per property, so a coordinate is a list of one number.
    testsupport::PlyElementRows vertices{"vertex", {{"float", "x", ""}, {"float", "y", ""}, {"float", "z", ""}}, {}};
    for (const Position& p : g.positions) vertices.rows.push_back({{p[0]}, {p[1]}, {p[2]}});
    testsupport::PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {}};
    for (const std::array<int, 3>& t : g.triangles) faces.rows.push_back({{double(t[0]), double(t[1]), double(t[2])}});
    return testsupport::plyFile(encoding, {vertices, faces});
}

// STL has no index list, so shared corners are written out again for each triangle. The normal is
// left at zero, and the comparison looks at positions only.
std::vector<testsupport::StlTriangle> stlOf(const Grid& g) {
    std::vector<testsupport::StlTriangle> triangles;
    for (const std::array<int, 3>& t : g.triangles)
        triangles.push_back({{0, 0, 0}, {g.positions[t[0]], g.positions[t[1]], g.positions[t[2]]}});
    return triangles;
}

// Every triangle as its three corners' positions, in the file's order; and the bounds.
struct Reading {
    // Compared as text. The stream's default six digits print these coordinates exactly; corner 0
    // gives "-1.25 0 3.75 ".
    std::vector<std::string> triangles;
    std::string bounds;
};

Reading readingOf(const std::string& path) {
    std::string refusal;
    std::unique_ptr<Model> model(readModelFile(path, ReaderNameRule::ExtensionAnyCase, &refusal));
    Reading reading;
    EXPECT_NE(model, nullptr) << path << ": " << refusal;
    // The function returns a value, so it cannot use ASSERT. An unreadable file yields an empty
    // Reading, which then fails the comparisons too.
    if (!model) return reading;
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    // Triangles of all children go into one list and their bounds into one box, so it makes no
    // difference how a reader splits the file into meshes.
    for (const ModelLink* link : model->children) {
        const Mesh& mesh = *link->child->mesh;
        for (int32_t f = 0; f < mesh.faceCount; ++f) {
            std::ostringstream corners;
            // Looking up positions removes the vertex numbering, which may differ between indexed
            // formats and STL.
            for (int32_t index : mesh.faces[f].index)
                for (int axis = 0; axis < 3; ++axis) corners << mesh.vertices[index].position[axis] << ' ';
            reading.triangles.push_back(corners.str());
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Takes the bounds stored in the mesh instead of working them out from the vertices,
            // so the stored values are tested as well. For this grid the text is "-1.25 0 0 1.25
            // 0.75 3.75 ".
            low[axis] = std::min(low[axis], mesh.boundsMin[axis]);
            high[axis] = std::max(high[axis], mesh.boundsMax[axis]);
        }
    }
    std::ostringstream bounds;
    for (float value : low) bounds << value << ' ';
    for (float value : high) bounds << value << ' ';
    reading.bounds = bounds.str();
    return reading;
}

TEST(FormatCrossCheck, ObjPlyAndStlGiveTheSameTrianglesAndBounds) {
    const Grid g = grid();
    const std::string dir = testsupport::makeScratchDir("format-cross-check");
    // The OBJ must stay first, because it is the reference for the others. The upper-case .PLY and
    // .STL names exercise the any-case extension rule.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"field.obj", testsupport::objFile(g.positions, g.triangles)},
        {"field-ascii.ply", plyOf(g, "ascii")},
        {"field-little.PLY", plyOf(g, "binary_little_endian")},
        {"field-big.ply", plyOf(g, "binary_big_endian")},
        {"field-binary.stl", testsupport::binaryStl("solid field", stlOf(g))},
        {"field-ascii.STL", testsupport::asciiStl({{"field", stlOf(g)}})},
    };
    for (const auto& file : files) ASSERT_TRUE(testsupport::writeFile(dir + "/" + file.first, file.second));
    const Reading obj = readingOf(dir + "/" + files[0].first);
    // Ties the reference to the source's 51 triangles, so that equally empty or equally short
    // readings cannot pass.
    ASSERT_EQ(obj.triangles.size(), g.triangles.size());
    for (size_t i = 1; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        const Reading other = readingOf(dir + "/" + files[i].first);
        EXPECT_EQ(other.triangles, obj.triangles);
        EXPECT_EQ(other.bounds, obj.bounds);
    }
}

}  // namespace
