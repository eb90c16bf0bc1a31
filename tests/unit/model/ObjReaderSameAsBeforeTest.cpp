// The rewritten OBJ reader gives exactly what the reader before it gave: every vertex and face bit,
// every edge, the children's order, on the fixtures and on random texts made of the forms that
// matter (odd spacing, signs, exponents, hex, inf/nan, bad and relative numbers, CR line ends,
// group ends, NUL bytes).
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjCount.h"
#include "model/ObjReader.h"
#include "tests/support/TestPaths.h"
#include "tests/unit/model/ObjReaderBefore.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Everything about a model that a reader sets, as bytes.
std::string bytesOf(const Model* model) {
    if (!model) return "null";
    std::string bytes;
    auto append = [&bytes](const void* data, size_t size) { bytes.append(static_cast<const char*>(data), size); };
    for (const ModelLink* link : model->children) {
        append(link->translation, sizeof link->translation);
        append(link->rotation, sizeof link->rotation);
        bytes += link->name + '|';
        const Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh) {
            bytes += "no mesh|";
            continue;
        }
        bytes += mesh->name + '|';
        append(&mesh->vertexCount, sizeof mesh->vertexCount);
        append(&mesh->faceCount, sizeof mesh->faceCount);
        append(&mesh->edgeCount, sizeof mesh->edgeCount);
        append(mesh->vertices, sizeof(MeshVertex) * static_cast<size_t>(mesh->vertexCount));
        append(mesh->faces, sizeof(MeshFace) * static_cast<size_t>(mesh->faceCount));
        append(mesh->edges, sizeof(MeshEdge) * static_cast<size_t>(mesh->edgeCount));
        append(mesh->boundsMin, sizeof mesh->boundsMin);
        append(mesh->boundsMax, sizeof mesh->boundsMax);
        append(mesh->material.colour, sizeof mesh->material.colour);
        bytes += mesh->material.maps[4].fileName + '|';
    }
    return bytes;
}

void expectSameAsBefore(const std::string& text, const std::string& label) {
    DataBuffer now("same.obj", text.data(), static_cast<int32_t>(text.size()));
    DataBuffer before("same.obj", text.data(), static_cast<int32_t>(text.size()));
    std::unique_ptr<Model> fast(loadObj(now));
    std::unique_ptr<Model> reference(testsupport::loadObjAsBefore(before));
    const std::string expected = bytesOf(reference.get());
    const std::string actual = bytesOf(fast.get());
    // A big text is not worth printing; its label says which it is.
    ASSERT_TRUE(expected == actual) << label << (text.size() < 4096 ? ":\n" + text : std::string());
    EXPECT_EQ(before.position, now.position) << label;
}

TEST(ObjReaderSameAsBefore, Fixtures) {
    for (const char* name : {"model/cube.obj"}) {
        std::string text = testsupport::readFile(testsupport::dataPath(name));
        ASSERT_FALSE(text.empty()) << name;
        expectSameAsBefore(text, name);
    }
    for (const char* name : {"Ground/Ground.obj", "Sofa/Sofa.obj"}) {
        std::string text = testsupport::readFile(testsupport::dataPath("../../Resources/Models/") + name);
        ASSERT_FALSE(text.empty()) << name;
        expectSameAsBefore(text, name);
    }
}

const char* const kNumbers[] = {"0", "1", "2", "3", "-1", "-2", "-3", "4", "+1", "0.5", "-0.25", "1e2", "1e", "1e+",
                                "2.5E-3", ".5", "-.5", "5.", "0x1p3", "0x", "inf", "-inf", "nan", "NaN", "infinity",
                                "00012", "1.000000059604644775390625", "3.4028236e38", "1e-46", "123456789012",
                                "0.1234567", "16777217", "-0", "7/", "1/2", "2/3/1", "3//2", "1/-1", "1/+2", "x", "",
                                "9999999999", "4294967297", "1.5.5", "12345678.9", "0.30000001192092896"};
const char* const kSpaces[] = {" ", " ", " ", "  ", "\t", " \t ", "\v", " \f"};
const char* const kKeywords[] = {"v", "v", "v", "vt", "vt", "f", "f", "f", "f", "vn", "g", "o", "s", "#", "vp", "fo", "V"};
const char* const kLineEnds[] = {"\n", "\n", "\n", "\r\n", "\r", " \n", "\t\n"};

std::string randomText(std::mt19937& random) {
    auto pick = [&random](const auto& table) {
        return table[std::uniform_int_distribution<size_t>(0, std::size(table) - 1)(random)];
    };
    std::string text;
    int lines = std::uniform_int_distribution<int>(1, 40)(random);
    for (int line = 0; line < lines; ++line) {
        if (random() % 8 == 0) text += pick(kSpaces);
        text += pick(kKeywords);
        int items = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < items; ++i) {
            text += pick(kSpaces);
            text += pick(kNumbers);
        }
        if (random() % 60 == 0) text += '\0';
        // The last line sometimes ends with the text, its numbers right at the end of the bytes.
        if (line + 1 < lines || random() % 4 != 0) text += pick(kLineEnds);
    }
    return text;
}

TEST(ObjReaderSameAsBefore, RandomTexts) {
    std::mt19937 random(20261221);
    for (int i = 0; i < 20000; ++i) {
        expectSameAsBefore(randomText(random), "random text " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

// Long runs of one keyword (normals too), lines of random length with line ends of every kind: the
// windows of 64 bytes in which runs are passed over end at every place in a line, between the CR
// and LF of a line end too. The counting pass's counts are exact, not only enough.
TEST(ObjReaderSameAsBefore, LongRunsWithMixedLineEnds) {
    std::mt19937 random(64);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 300; ++i) {
        std::string text;
        int positions = 0;
        int texCoords = 0;
        for (int run = 0; run < 6; ++run) {
            const int kind = below(4);
            const int lines = 1 + below(120);
            for (int k = 0; k < lines; ++k) {
                if (kind == 0) {
                    text += "v";
                    for (int c = 0; c < 3; ++c)
                        text += " " + std::to_string(below(100)) + "." + std::string(below(9), '5');
                    ++positions;
                } else if (kind == 1) {
                    text += "vt 0." + std::string(below(12), '2') + " 0.5";
                    ++texCoords;
                } else if (kind == 2) {
                    text += "vn 0." + std::string(below(12), '7') + " 1 0";
                } else if (positions > 0) {
                    text += "f";
                    for (int c = 3 + below(4); c > 0; --c)
                        text += std::string(1 + below(2), ' ') + std::to_string(1 + below(positions));
                }
                text += kLineEnds[below(static_cast<int>(std::size(kLineEnds)))];
            }
        }
        const ObjCounts counts = countObj(text.data(), text.data() + text.size());
        EXPECT_EQ(positions, counts.positions) << "long runs " << i;
        EXPECT_EQ(texCoords, counts.texCoords) << "long runs " << i;
        expectSameAsBefore(text, "long runs " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

// Texts with many valid faces: grids of quads with and without texture coordinates and normal
// numbers, in groups.
TEST(ObjReaderSameAsBefore, RandomGrids) {
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string text;
        int groups = std::uniform_int_distribution<int>(1, 4)(random);
        int base = 1;
        for (int g = 0; g < groups; ++g) {
            int side = std::uniform_int_distribution<int>(1, 12)(random);
            int n = side + 1;
            for (int k = 0; k < n * n; ++k)
                text += "v " + std::to_string(k % n * 0.1) + " " + std::to_string(random() % 1000 / 7.0) + " " +
                        std::to_string(k / n * 0.1) + "\n";
            bool textured = random() % 2;
            int texCoords = textured ? std::uniform_int_distribution<int>(1, n * n)(random) : 0;
            for (int k = 0; k < texCoords; ++k) text += "vt " + std::to_string(random() % 5 * 0.25) + " 0.5\n";
            const bool normals = random() % 2;
            if (normals) text += "vn 0 1 0\nvn 0.5 0.5 0\n";
            for (int j = 0; j < side; ++j) {
                for (int q = 0; q < side; ++q) {
                    int a = base + j * n + q, b = a + 1, c = a + n + 1, d = a + n;
                    std::string corner[4];
                    for (int k = 0; k < 4; ++k) {
                        corner[k] = " " + std::to_string(k == 0 ? a : k == 1 ? b : k == 2 ? c : d);
                        if (texCoords) corner[k] += "/" + std::to_string(1 + random() % texCoords);
                        if (normals) corner[k] += (texCoords ? "/" : "//") + std::to_string(1 + random() % 2);
                    }
                    // A quad, or the two triangles an exporter would write for it.
                    if (random() % 2)
                        text += "f" + corner[0] + corner[1] + corner[2] + corner[3] + "\n";
                    else
                        text += "f" + corner[0] + corner[1] + corner[2] + "\nf" + corner[0] + corner[2] + corner[3] + "\n";
                }
            }
            base += n * n;
        }
        expectSameAsBefore(text, "grid " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

// A grid big enough for the reader's working arrays to take pages of their own (over 100 000
// positions), read as an exporter writes it: positions, texture coordinates, normals, triangles with
// all three numbers; then a second group whose faces also use the first group's positions.
TEST(ObjReaderSameAsBefore, ALargeGrid) {
    const int side = 320;
    const int n = side + 1;
    std::string text;
    for (int k = 0; k < n * n; ++k)
        text += "v " + std::to_string(k % n * 0.01) + " " + std::to_string(k % 7 * 0.125) + " " +
                std::to_string(k / n * 0.01) + "\n";
    for (int k = 0; k < n * n; ++k) text += "vt " + std::to_string(k % n / double(side)) + " " + std::to_string(k / n / double(side)) + "\n";
    text += "vn 0 1 0\n";
    auto corner = [](int i) { return " " + std::to_string(i) + "/" + std::to_string(i) + "/1"; };
    for (int j = 0; j < side; ++j) {
        for (int q = 0; q < side; ++q) {
            const int a = 1 + j * n + q, b = a + 1, c = a + n + 1, d = a + n;
            text += "f" + corner(a) + corner(b) + corner(c) + "\nf" + corner(a) + corner(c) + corner(d) + "\n";
        }
    }
    text += "g second\nv 0 0 -1\nv 1 0 -1\nf -1/1/1 -2/2/1 1/3/1 2/4/1\n";
    expectSameAsBefore(text, "large grid");
}

}  // namespace
