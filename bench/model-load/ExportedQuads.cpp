/*
 * Generates a quad grid as OBJ text in which positions, texture coordinates and normals are each
 * numbered differently. The faces come last and compute all three numbers from the grid indices,
 * so the loops that write the lists and the formulas in the face loop must change together.
 */
#include "bench/model-load/ExportedQuads.h"

#include "bench/model-load/GeneratedFile.h"

#include <cmath>
#include <cstdio>
#include <string>

std::string exportedQuadsObj(const std::string& folder, int side) {
    return generatedFile(folder, "exported-" + std::to_string(side) + ".obj", [side](FILE* file) {
        const int n = side + 1;
        std::fprintf(file, "# exported grid, %d x %d quads\no Grid\n", side, side);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                std::fprintf(file, "v %.6f %.6f %.6f\n", i * 0.02 - side * 0.01,
                             0.5 * std::sin(i * 0.03) * std::cos(j * 0.05), j * 0.02 - side * 0.01);
        // Texture coordinates column by column, so that a corner's two numbers differ.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) std::fprintf(file, "vt %.6f %.6f\n", double(i) / side, double(j) / side);
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                std::fprintf(file, "vn %.4f %.4f %.4f\n", -0.1 * std::cos(i * 0.03), 0.99, -0.1 * std::sin(j * 0.05));
        std::fprintf(file, "usemtl None\ns off\n");
        // Turns a row-by-row position number into the column-by-column texture number. With side
        // 2, n is 3: position 2 (i = 1, j = 0) gives 1 * 3 + 0 + 1 = 4, the first entry of the
        // second column.
        auto uv = [n](int position) { return (position - 1) % n * n + (position - 1) / n + 1; };
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const int a = j * n + i + 1, b = a + 1, c = a + n + 1, d = a + n;
                const int normal = j * side + i + 1;
                std::fprintf(file, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, uv(a), normal, b, uv(b), normal, c,
                             uv(c), normal, d, uv(d), normal);
            }
        }
    });
}
