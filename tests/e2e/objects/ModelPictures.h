#pragma once
#include "tests/support/ViewerRun.h"

#include <array>
#include <string>
#include <vector>

// Fixtures and picture readings for the tests of the user's model's look.
namespace modelpictures {

// Phong on, antialiasing off, cube on: the settings the model's light is measured with.
inline const char* const kShadedNoAntialiasing =
    "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";
inline const char* const kFixedNoAntialiasing =
    "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";
// The plain backdrop in one colour no model pixel has.
inline const std::vector<std::string> kGreenBackdrop = {"--backdrop", "plain", "--background", "#00ff00"};

// An OBJ box from -1 to 1 with texture coordinates 0-1 on every face, using material "m" of mtlName.
std::string boxObj(const std::string& mtlName);
// The same box as OBJ lines of its own: each v line with "r g b" after the position, or vn normals
// pointing away from the centre named by every corner; faces without texture coordinates.
std::string objBoxWithVertexColour(const std::string& rgb);
std::string objBoxWithNormals();
// A 3DS box (Z up) with one material: a 24-bit diffuse colour and a transparency percentage.
std::string threeDsBox(const std::array<int, 3>& diffuse, int transparencyPercent);
// An ASE box with one material: *MATERIAL_DIFFUSE and, when bitmap is not empty, a *MAP_DIFFUSE
// block with that *BITMAP and texture faces (without: no texture faces at all).
std::string aseBox(const std::string& diffuse, const std::string& bitmap);
// An ASCII PLY box from -1 to 1 whose every vertex has this RGBA colour (0-255) and, with normals, the
// normal pointing away from the centre (so that the faces are lit smooth).
std::string plyBox(const std::array<int, 4>& rgba, bool normals);
// An uncompressed 24-bit TGA of width x height whose pixel (x, y) is colours[(x + y) % 2] (RGB).
std::string checkerTga(int width, int height, const std::array<std::array<uint8_t, 3>, 2>& colours);

struct Shot {
    testsupport::ViewerOutcome outcome;
    testsupport::Image picture;
};
// Runs the viewer with the settings and arguments (relative to bin/ of its scratch tree) and
// --screenshot; files are written into the tree first, as (path under the tree, bytes).
Shot shoot(const char* settings, const std::vector<std::string>& arguments,
           const std::vector<std::pair<std::string, std::string>>& files, const std::string& screen = "640x480x24");

// A run of one grey: pixels whose channels are equal, of levels within 2 of each other.
struct GreyArea {
    double level = 0;                       // the mean level
    std::vector<std::array<int, 2>> inner;  // its pixels whose neighbours 3 pixels away are of it too
    int size = 0;                           // all its pixels
};
// The grey areas of at least minimumShare of the picture's pixels, largest first.
std::vector<GreyArea> greyAreas(const testsupport::Image& image, double minimumShare);

// The share of the picture's pixels for which the predicate holds.
template <typename Predicate>
double share(const testsupport::Image& image, Predicate&& predicate) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (predicate(image.at(x, y))) ++count;
    return image.width * image.height > 0 ? static_cast<double>(count) / (image.width * image.height) : 0;
}

}  // namespace modelpictures
