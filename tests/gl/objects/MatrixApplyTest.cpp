/*
 * Compares the matrix that Apply leaves in GL with one computed here in double precision. Small
 * helpers build translation, rotation and scale matrices, the test multiplies them in the expected
 * order, and each row of the table supplies one transform.
 */
#include "objects/txObjMatrix.h"
#include "tests/gl/objects/SharedContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

namespace {

// Column-major 4 x 4, as GL stores it.
using Matrix = std::array<double, 16>;

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    // Entry (row, column) sits at column * 4 + row. The product applies b to a vector first and
    // then a, as GL does when it multiplies onto the current matrix.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) c[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return c;
}

Matrix translation(double x, double y, double z) {
    Matrix m = identity();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

Matrix scaling(double x, double y, double z) {
    Matrix m = identity();
    m[0] = x, m[5] = y, m[10] = z;
    return m;
}

// Right-handed rotation about one axis (0 x, 1 y, 2 z) by degrees.
Matrix rotation(int axis, double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180, c = std::cos(r), s = std::sin(r);
    Matrix m = identity();
    // The two axes that turn, in cyclic order: for y (1) they are z (2) and x (0), so the sine
    // lands in element 8 and its negative in element 2.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m[a * 4 + a] = c, m[b * 4 + b] = c;
    m[a * 4 + b] = s, m[b * 4 + a] = -s;
    return m;
}

struct TransformCase {
    const char* name;
    float translation[3];
    float rotation[3];
    float scale[3];
};

void PrintTo(const TransformCase& row, std::ostream* out) { *out << row.name; }

class MatrixApply : public ::testing::TestWithParam<TransformCase> {
protected:
    void SetUp() override { objects_test::resetSharedContext(); }
};

// Translation first, then x, y, z rotations, then scale, all multiplied onto the current matrix.
TEST_P(MatrixApply, MultipliesTheCurrentMatrixByTheTransform) {
    const TransformCase& row = GetParam();
    txObjMatrix::txMatrix matrix;
    for (int i = 0; i < 3; ++i) {
        matrix.translation[i] = row.translation[i];
        matrix.rotation[i] = row.rotation[i];
        matrix.scale[i] = row.scale[i];
    }
    // A starting matrix other than identity shows whether Apply multiplies or replaces: with the
    // row (1, 2, 3) the translation must end as (6, -4, 10). The expectation relies on the reset
    // context starting from identity.
    const Matrix before = translation(5, -6, 7);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(5, -6, 7);
    matrix.Apply();

    Matrix expected = multiply(before, translation(row.translation[0], row.translation[1], row.translation[2]));
    for (int axis = 0; axis < 3; ++axis) expected = multiply(expected, rotation(axis, row.rotation[axis]));
    expected = multiply(expected, scaling(row.scale[0], row.scale[1], row.scale[2]));

    float actual[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, actual);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
}

// ScaleAfterRotation tells the order apart: turning by 90 degrees about y and then scaling by (2,
// 4, 1) on the right puts -2 in element 2, while the reverse order would put -1 there.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatrixApply,
    ::testing::Values(TransformCase{"Defaults", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      TransformCase{"TranslationOnly", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
                      TransformCase{"EachAxisTurned", {0, 0, 0}, {30, 45, 60}, {1, 1, 1}},
                      TransformCase{"ScaleAfterRotation", {0, 0, 0}, {0, 90, 0}, {2, 4, 1}},
                      TransformCase{"Sofa", {0, 9, 60}, {0, 0, 0}, {0.4f, 0.4f, 0.4f}},
                      TransformCase{"Everything", {-1, 10.5f, 2}, {10, 200, -30}, {1, 4, 0.5f}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

}  // namespace
