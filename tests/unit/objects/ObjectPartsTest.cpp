/*
 * Checks what freshly built scene objects hold and how a matrix changes its scale. The first tests
 * build an object and read its fields back, including the pointers its colour and texture parts
 * keep to the object's program. The scale tests are rows of a table: each sets a start scale, runs
 * one operation and compares the three axes with a single number. The last test asks a world
 * without programs for one.
 */
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"
#include "objects/txObjMatrix.h"
#include "objects/txObj_CSG_Cube.h"
#include "objects/txObj_Sh_Phong.h"
#include "objects/txObj_Sphere.h"
#include "objects/txObjectAdv.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Compares as many floats as the expected list holds, so the array must have at least that many.
// The index has already moved on when a failure message is built, hence i - 1 there.
void expectVector(const float* actual, std::initializer_list<float> expected) {
    int i = 0;
    for (float value : expected) EXPECT_FLOAT_EQ(actual[i++], value) << "component " << i - 1;
}

TEST(ObjectAdv, ConstructionGivesTheDefaults) {
    txObjectAdv object;
    EXPECT_EQ(object.mode, 0);
    EXPECT_EQ(object.prev, nullptr);
    EXPECT_EQ(object.next, nullptr);
    expectVector(object.matrix.translation, {0, 0, 0});
    expectVector(object.matrix.rotation, {0, 0, 0});
    expectVector(object.matrix.scale, {1, 1, 1});
    for (const float* colour : {object.color.diffuse, object.color.ambient, object.color.specular,
                                object.color.emission})
        expectVector(colour, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(object.color.shininess, 15);
    EXPECT_EQ(object.texture.texture, 0xFFFFFFFFu);
    EXPECT_EQ(object.program, nullptr);
}

// The parts hold the address of the object's program field, not its value. That is why a program
// assigned after construction is visible through both of them without telling them.
TEST(ObjectAdv, PartsSeeTheProgramTheObjectGetsLater) {
    txObjectAdv object;
    EXPECT_EQ(object.color.program, &object.program);
    EXPECT_EQ(object.texture.program, &object.program);
    ShaderProgram found;
    object.program = &found;
    EXPECT_EQ(*object.color.program, &found);
    EXPECT_EQ(*object.texture.program, &found);
}

TEST(SceneObjects, ConstructionValues) {
    txObj_Sh_Phong phong;
    EXPECT_EQ(phong.mode, 1);
    EXPECT_EQ(phong.index, 0);

    txObj_Sphere sphere;
    EXPECT_EQ(sphere.mode, 0);
    EXPECT_FLOAT_EQ(sphere.radius, 10);
    EXPECT_NE(sphere.quadric, nullptr);
    EXPECT_EQ(sphere.collider.prev, nullptr);
    EXPECT_EQ(sphere.collider.next, nullptr);

    txObj_CSG_Cube cube;
    EXPECT_EQ(cube.mode, 0);
    EXPECT_EQ(cube.collider.prev, nullptr);
    EXPECT_EQ(cube.collider.next, nullptr);
}

// One expected number is enough for three axes, because every operation here leaves them equal.
struct ScaleCase {
    const char* name;
    float start[3];
    std::function<void(txObjMatrix::txMatrix&)> operation;
    float expected;
};

void PrintTo(const ScaleCase& row, std::ostream* out) { *out << row.name; }

class MatrixScale : public ::testing::TestWithParam<ScaleCase> {};

// The start values of y and z are lost: GrowTwice starts at {1, 5, 5} and ends at 1.2 on each
// axis, two steps of 0.1 from x alone.
TEST_P(MatrixScale, TheXScaleDrivesAllThreeAxes) {
    const ScaleCase& row = GetParam();
    txObjMatrix::txMatrix matrix;
    for (int i = 0; i < 3; ++i) matrix.scale[i] = row.start[i];
    row.operation(matrix);
    expectVector(matrix.scale, {row.expected, row.expected, row.expected});
}

// Shrinking does not stop at zero: 0.05 less 0.1 gives -0.05. SetScale ignores the start values
// altogether.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatrixScale,
    ::testing::Values(ScaleCase{"Grow", {2, 1, 1}, [](txObjMatrix::txMatrix& m) { m.Grow(); }, 2.1f},
                      ScaleCase{"Shrink", {2, 1, 1}, [](txObjMatrix::txMatrix& m) { m.Shrink(); }, 1.9f},
                      ScaleCase{"GrowTwice", {1, 5, 5}, [](txObjMatrix::txMatrix& m) { m.Grow(), m.Grow(); }, 1.2f},
                      ScaleCase{"ShrinkBelowZero", {0.05f, 1, 1}, [](txObjMatrix::txMatrix& m) { m.Shrink(); },
                                -0.05f},
                      ScaleCase{"SetScale", {2, 3, 4}, [](txObjMatrix::txMatrix& m) { m.SetScale(0.4f); }, 0.4f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST(ShaderRegistry, AnEmptyRegistryFindsNothing) {
    txWorld world(nullptr);
    EXPECT_EQ(world.programCount, 0);
    EXPECT_EQ(world.programs, nullptr);
    EXPECT_EQ(world.Find(), nullptr);
}

}  // namespace
