/*
 * Generates a material library and an OBJ file whose groups are small separate grids that take the
 * materials in turn. The library is written first under a fixed name, shared by files of every
 * group count, and a failure there stops the OBJ file from being written.
 */
#include "bench/model-load/MaterialGroups.h"

#include "bench/model-load/GeneratedFile.h"

#include <cstdio>

namespace {

constexpr int kMaterials = 20;
constexpr int kSide = 10;  // 10 × 10 quads per group: 200 triangles

// Materials share four texture names: number 5 gets Kd 0.250 0.500 0.750 and texture1.png.
void writeLibrary(FILE* file) {
    for (int m = 0; m < kMaterials; ++m)
        std::fprintf(file, "newmtl mat%d\nKd %.3f %.3f %.3f\nmap_Kd texture%d.png\n\n", m, m / 20.0, 0.5, 1 - m / 20.0,
                     m % 4);
}

}  // namespace

std::string materialGroupsObj(const std::string& folder, int groups) {
    if (generatedFile(folder, "groups.mtl", writeLibrary).empty()) return std::string();
    return generatedFile(folder, "groups-" + std::to_string(groups) + ".obj", [groups](FILE* file) {
        std::fprintf(file, "# %d groups with materials\nmtllib groups.mtl\n", groups);
        const int n = kSide + 1;
        for (int g = 0; g < groups; ++g) {
            std::fprintf(file, "g part%d\nusemtl mat%d\n", g, g % kMaterials);
            // Places 50 groups in a row, 3.0 apart; each is 2.5 wide, so they never touch. Group
            // 51 starts at x = 3, z = 3.
            const double x0 = (g % 50) * 3.0, z0 = (g / 50) * 3.0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    std::fprintf(file, "v %.6f %.6f %.6f\n", x0 + i * 0.25, 0.1 * ((i * 7 + j * 3 + g) % 5), z0 + j * 0.25);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) std::fprintf(file, "vt %.6f %.6f\n", double(i) / kSide, double(j) / kSide);
            // OBJ numbers run through the whole file and do not restart per group: with 121
            // positions each, group 2 begins at 243.
            const int base = g * n * n + 1;
            for (int j = 0; j < kSide; ++j) {
                for (int i = 0; i < kSide; ++i) {
                    int a = base + j * n + i, b = a + 1, c = a + n + 1, d = a + n;
                    std::fprintf(file, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, c, c, a, a, c, c, d, d);
                }
            }
        }
    });
}
