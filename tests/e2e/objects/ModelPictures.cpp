/*
 * Builds small box models and a checker image as in-memory text or bytes, runs the real viewer on
 * them, and measures the grey regions of the resulting picture. The OBJ, 3DS, ASE and PLY builders
 * describe the same eight corners and six faces, so a picture that differs between formats points
 * at the loading rather than the shape. Their strings go to shoot as file contents, and the
 * picture it returns can be given to greyAreas. No state is kept between calls.
 */
#include "tests/e2e/objects/ModelPictures.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <map>

namespace modelpictures {

std::string boxObj(const std::string& mtlName) {
    // Each face corner is position/texture, both counted from 1. The texture indices run 1, 2, 3,
    // 4 around every face, so each side shows the whole image once, and the corners run
    // counterclockwise seen from outside.
    return "mtllib " + mtlName +
           "\nusemtl m\n"
           "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "f 1/1 4/2 3/3 2/4\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\n"
           "f 4/1 8/2 7/3 3/4\nf 1/1 5/2 8/3 4/4\nf 2/1 3/2 7/3 6/4\n";
}

namespace {

// The order is shared by all index lists here: kQuads counts these corners from 1, kTriangles from
// 0. As the box is centred on the origin, the same texts also serve as outward normals, though of
// length √3 rather than 1.
const char* const kCorners[] = {"-1 -1 -1", "1 -1 -1", "1 1 -1", "-1 1 -1", "-1 -1 1", "1 -1 1", "1 1 1", "-1 1 1"};
const char* const kQuads = "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf 2 3 7 6\n";
// The quads above as triangles, corners from 0.
const int kTriangles[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                               {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};

// Lowest byte first whatever the host's byte order; bits above the requested bytes are dropped.
// little(12, 2) gives 0C 00.
std::string little(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The stored length counts the chunk's own 6-byte header (2 for the id, 4 for the length) as well
// as the body, nested chunks included. A 3-byte colour therefore gets length 9.
std::string chunk(uint16_t id, const std::string& body) {
    return little(id, 2) + little(static_cast<uint32_t>(6 + body.size()), 4) + body;
}

std::string real(float value) {
    uint32_t bits;
    // Copying the bytes keeps the float's exact bit pattern, where a cast would convert the
    // number: 1.0f becomes 0x3F800000, written 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    return little(bits, 4);
}

}  // namespace

std::string objBoxWithVertexColour(const std::string& rgb) {
    std::string text;
    for (const char* corner : kCorners) text += std::string("v ") + corner + " " + rgb + "\n";
    return text + kQuads;
}

std::string objBoxWithNormals() {
    std::string text;
    for (const char* corner : kCorners) text += std::string("v ") + corner + "\nvn " + corner + "\n";
    for (const char* quad : {"1 4 3 2", "5 6 7 8", "1 2 6 5", "4 8 7 3", "1 5 8 4", "2 3 7 6"}) {
        text += "f ";
        // Turns each index into "n//n", position and normal with the texture slot left empty: "1 4
        // 3 2" becomes "1//1 4//4 3//3 2//2". It works character by character, so indices must
        // stay single digits.
        for (const char* at = quad; *at; ++at)
            text += *at == ' ' ? std::string(" ") : std::string(1, *at) + "//" + std::string(1, *at);
        text += "\n";
    }
    return text;
}

std::string threeDsBox(const std::array<int, 3>& diffuse, int transparencyPercent) {
    const std::string colour = chunk(0x0011, std::string{static_cast<char>(diffuse[0]), static_cast<char>(diffuse[1]),
                                                         static_cast<char>(diffuse[2])});
    // The explicit length 2 takes in the terminating zero that ends a name in the file. The face
    // group below must repeat this name to get the material.
    const std::string material = chunk(0xAFFF, chunk(0xA000, std::string("m", 2)) + chunk(0xA020, colour) +
                                                   chunk(0xA050, chunk(0x0030, little(transparencyPercent, 2))));
    std::string vertices = little(8, 2);
    for (const char* corner : kCorners) {
        float x, y, z;
        std::sscanf(corner, "%f %f %f", &x, &y, &z);
        vertices += real(x) + real(y) + real(z);
    }
    std::string faces = little(12, 2);
    // The group holds the material name, a face count and then every face's number, so all 12
    // triangles use the one material.
    std::string group = std::string("m", 2) + little(12, 2);
    for (int f = 0; f < 12; ++f) {
        for (int corner : kTriangles[f]) faces += little(static_cast<uint32_t>(corner), 2);
        // Each face record is four 16-bit words: three corners and a flags word, left at 0.
        faces += little(0, 2);
        group += little(static_cast<uint32_t>(f), 2);
    }
    // The material group is nested inside the face chunk, after the face records, so its bytes
    // count towards that chunk's length.
    const std::string mesh = chunk(0x4100, chunk(0x4110, vertices) + chunk(0x4120, faces + chunk(0x4130, group)));
    return chunk(0x4D4D, chunk(0x3D3D, material + chunk(0x4000, std::string("box", 4) + mesh)));
}

std::string aseBox(const std::string& diffuse, const std::string& bitmap) {
    std::string text =
        "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n\t\t*MATERIAL_DIFFUSE " + diffuse + "\n";
    if (!bitmap.empty()) text += "\t\t*MAP_DIFFUSE {\n\t\t\t*BITMAP \"" + bitmap + "\"\n\t\t}\n";
    text += "\t}\n}\n*GEOMOBJECT {\n\t*NODE_NAME \"box\"\n\t*MESH {\n\t\t*MESH_NUMVERTEX 8\n\t\t*MESH_NUMFACES 12\n";
    for (int v = 0; v < 8; ++v) text += "\t\t*MESH_VERTEX " + std::to_string(v) + " " + kCorners[v] + "\n";
    for (int f = 0; f < 12; ++f)
        text += "\t\t*MESH_FACE " + std::to_string(f) + ": A: " + std::to_string(kTriangles[f][0]) +
                " B: " + std::to_string(kTriangles[f][1]) + " C: " + std::to_string(kTriangles[f][2]) + "\n";
    if (!bitmap.empty()) {
        text +=
            "\t\t*MESH_NUMTVERTEX 4\n\t\t*MESH_TVERT 0 0 0 0\n\t\t*MESH_TVERT 1 1 0 0\n"
            "\t\t*MESH_TVERT 2 1 1 0\n\t\t*MESH_TVERT 3 0 1 0\n\t\t*MESH_NUMTVFACES 12\n";
        // kTriangles splits each quad a b c d into a b c and then a c d. Even faces thus take
        // texture corners 0 1 2 and odd ones 0 2 3, which lays the image once over each side.
        for (int f = 0; f < 12; ++f) text += "\t\t*MESH_TFACE " + std::to_string(f) + (f % 2 ? " 0 2 3\n" : " 0 1 2\n");
    }
    return text + "\t}\n\t*MATERIAL_REF 0\n}\n";
}

std::string plyBox(const std::array<int, 4>& rgba, bool normals) {
    std::string text =
        "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n";
    // The header's property order fixes the order of values on each vertex line, so normals must
    // sit between position and colour in both places. With normals, a line reads "-1 -1 -1 -1 -1
    // -1 255 0 0 128".
    if (normals) text += "property float nx\nproperty float ny\nproperty float nz\n";
    text +=
        "property uchar red\nproperty uchar green\nproperty uchar blue\nproperty uchar alpha\n"
        "element face 6\nproperty list uchar int vertex_indices\nend_header\n";
    const char* corners[] = {"-1 -1 -1", "1 -1 -1", "1 1 -1", "-1 1 -1", "-1 -1 1", "1 -1 1", "1 1 1", "-1 1 1"};
    for (const char* corner : corners) {
        text += corner;
        if (normals) text += std::string(" ") + corner;
        for (int channel : rgba) text += " " + std::to_string(channel);
        text += "\n";
    }
    // Each line starts with its corner count, 4, followed by corners counted from 0.
    text += "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 3 7 6 2\n4 0 4 7 3\n4 1 2 6 5\n";
    return text;
}

std::string checkerTga(int width, int height, const std::array<std::array<uint8_t, 3>, 2>& colours) {
    // An 18-byte header; fields not set below stay zero, meaning no colour map and no image id. An
    // 8 x 8 image comes to 18 + 8 * 8 * 3 = 210 bytes.
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3>& rgb = colours[static_cast<size_t>((x + y) % 2)];
            // TGA stores true-colour pixels as blue, green, red, hence the reversed channels.
            bytes += static_cast<char>(rgb[2]);
            bytes += static_cast<char>(rgb[1]);
            bytes += static_cast<char>(rgb[0]);
        }
    return bytes;
}

Shot shoot(const char* settings, const std::vector<std::string>& arguments,
           const std::vector<std::pair<std::string, std::string>>& files, const std::string& screen) {
    testsupport::ViewerSetup setup;
    setup.mainIni = settings;
    setup.screen = screen;
    setup.arguments = arguments;
    // The path is relative to bin/, so the picture lands in the root of the scratch tree, where it
    // is read back below.
    setup.arguments.insert(setup.arguments.end(), {"--screenshot", "../shot.png"});
    testsupport::ViewerRun viewer(setup);
    Shot shot;
    // The files need the scratch tree's root, so they are written once the viewer object exists,
    // but before the launch that loads them.
    for (const auto& [path, bytes] : files)
        if (!testsupport::writeFile(viewer.root() + "/" + path, bytes)) ADD_FAILURE() << "cannot write " << path;
    if (!viewer.launch()) {
        ADD_FAILURE() << "the viewer did not start";
        // Failures here are recorded without ending the test, so the caller goes on with a default
        // Shot and should check the picture's size before relying on it.
        return shot;
    }
    shot.outcome = viewer.waitForExit(std::chrono::seconds(120));
    EXPECT_TRUE(shot.outcome.exited);
    EXPECT_EQ(shot.outcome.exitStatus, 0) << shot.outcome.standardError;
    EXPECT_EQ(shot.outcome.log.find("glError"), std::string::npos) << shot.outcome.log;
    if (!testsupport::readImage(viewer.root() + "/shot.png", shot.picture)) ADD_FAILURE() << "no picture";
    return shot;
}

std::vector<GreyArea> greyAreas(const testsupport::Image& image, double minimumShare) {
    // Level of each grey pixel, -1 elsewhere; areas are runs of levels in steps of at most 2.
    std::vector<int> level(static_cast<size_t>(image.width) * image.height, -1);
    std::map<int, int> histogram;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.at(x, y);
            if (p[0] == p[1] && p[1] == p[2]) {
                level[static_cast<size_t>(y) * image.width + x] = p[0];
                ++histogram[p[0]];
            }
        }
    std::vector<std::pair<int, int>> runs;  // first and last level
    // The map yields levels in ascending order, so comparing with the last run's end is enough.
    // Steps chain: levels 80, 82, 84 and 90 give the runs 80-84 and 90-90, the first wider than 2
    // overall. Runs go by level alone, so separate patches of one grey count as one area.
    for (const auto& [grey, count] : histogram) {
        if (!runs.empty() && grey - runs.back().second <= 2)
            runs.back().second = grey;
        else
            runs.emplace_back(grey, grey);
    }
    // Runs don't overlap, so the first match is the only one. Every level stored above lies in
    // some run, which is why the result for a grey pixel can be used as an index.
    const auto runOf = [&](int grey) {
        for (size_t i = 0; i < runs.size(); ++i)
            if (grey >= runs[i].first && grey <= runs[i].second) return static_cast<int>(i);
        return -1;
    };
    std::vector<GreyArea> areas(runs.size());
    std::vector<double> sums(runs.size(), 0);
    constexpr int kInset = 3;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int grey = level[static_cast<size_t>(y) * image.width + x];
            if (grey < 0) continue;
            const int run = runOf(grey);
            GreyArea& area = areas[static_cast<size_t>(run)];
            ++area.size;
            sums[static_cast<size_t>(run)] += grey;
            // The border test comes first because the neighbour lookups below would otherwise
            // index outside the picture; the loop stops before any lookup once inner is false.
            bool inner = x >= kInset && y >= kInset && x + kInset < image.width && y + kInset < image.height;
            for (const auto& [dx, dy] : {std::pair{kInset, 0}, {-kInset, 0}, {0, kInset}, {0, -kInset}}) {
                if (!inner) break;
                const int neighbour = level[static_cast<size_t>(y + dy) * image.width + x + dx];
                // Only the four pixels exactly kInset away are compared, not those between. This
                // keeps pixels near an area's edge out of the inner list.
                inner = neighbour >= 0 && runOf(neighbour) == run;
            }
            if (inner) area.inner.push_back({x, y});
        }
    std::vector<GreyArea> large;
    const double minimum = minimumShare * image.width * image.height;
    // With a minimumShare of 0.01, a 640 x 480 picture needs 3072 pixels for an area to count.
    // Every run came from at least one pixel, so the division for the mean never meets a zero
    // size.
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].size < minimum) continue;
        areas[i].level = sums[i] / areas[i].size;
        large.push_back(std::move(areas[i]));
    }
    // Largest first; areas of equal size come in no particular order.
    std::sort(large.begin(), large.end(), [](const GreyArea& a, const GreyArea& b) { return a.size > b.size; });
    return large;
}

}  // namespace modelpictures
