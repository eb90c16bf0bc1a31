#include "tests/e2e/objects/ModelPictures.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>

namespace modelpictures {

std::string boxObj(const std::string& mtlName) {
    return "mtllib " + mtlName +
           "\nusemtl m\n"
           "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "f 1/1 4/2 3/3 2/4\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\n"
           "f 4/1 8/2 7/3 3/4\nf 1/1 5/2 8/3 4/4\nf 2/1 3/2 7/3 6/4\n";
}

std::string plyBox(const std::array<int, 4>& rgba, bool normals) {
    std::string text =
        "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n";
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
    text += "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 3 7 6 2\n4 0 4 7 3\n4 1 2 6 5\n";
    return text;
}

std::string checkerTga(int width, int height, const std::array<std::array<uint8_t, 3>, 2>& colours) {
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
    setup.arguments.insert(setup.arguments.end(), {"--screenshot", "../shot.png"});
    testsupport::ViewerRun viewer(setup);
    Shot shot;
    for (const auto& [path, bytes] : files)
        if (!testsupport::writeFile(viewer.root() + "/" + path, bytes)) ADD_FAILURE() << "cannot write " << path;
    if (!viewer.launch()) {
        ADD_FAILURE() << "the viewer did not start";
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
    for (const auto& [grey, count] : histogram) {
        if (!runs.empty() && grey - runs.back().second <= 2)
            runs.back().second = grey;
        else
            runs.emplace_back(grey, grey);
    }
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
            bool inner = x >= kInset && y >= kInset && x + kInset < image.width && y + kInset < image.height;
            for (const auto& [dx, dy] : {std::pair{kInset, 0}, {-kInset, 0}, {0, kInset}, {0, -kInset}}) {
                if (!inner) break;
                const int neighbour = level[static_cast<size_t>(y + dy) * image.width + x + dx];
                inner = neighbour >= 0 && runOf(neighbour) == run;
            }
            if (inner) area.inner.push_back({x, y});
        }
    std::vector<GreyArea> large;
    const double minimum = minimumShare * image.width * image.height;
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].size < minimum) continue;
        areas[i].level = sums[i] / areas[i].size;
        large.push_back(std::move(areas[i]));
    }
    std::sort(large.begin(), large.end(), [](const GreyArea& a, const GreyArea& b) { return a.size > b.size; });
    return large;
}

}  // namespace modelpictures
