/*
 * Writes a rippled surface as OBJ text, first the vertices row by row and then the quads that
 * refer to them by number.
 */
#include "bench/frame/GridModel.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace framebench {

bool writeGridModel(const std::string& path, int side) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
    if (!file || side < 1) return false;
    const int row = side + 1;
    for (int z = 0; z <= side; ++z)
        for (int x = 0; x <= side; ++x) {
            const double u = static_cast<double>(x) / side, v = static_cast<double>(z) / side;
            const double height = 0.05 * std::sin(u * 25) * std::cos(v * 19);
            std::fprintf(file.get(), "v %.5f %.5f %.5f\n", u - 0.5, height, v - 0.5);
        }
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // OBJ counts vertices from 1. With side 2, row is 3, and the quad at x = 1, z = 1
            // becomes "f 5 8 9 6".
            const int a = z * row + x + 1;
            std::fprintf(file.get(), "f %d %d %d %d\n", a, a + row, a + row + 1, a + 1);
        }
    return std::ferror(file.get()) == 0;
}

}  // namespace framebench
