/*
 * Asks four collider classes whether they accept a point, through their common base txcSimple. The
 * point table states only the geometry, and expectedAnswer turns that into the answer due for a
 * class and a mode. Every point is combined with the modes 0, 1 and 2, and both overloads of
 * Accepts must agree with the expectation.
 */
#include "objects/txcBorderBox.h"
#include "objects/txcBox.h"
#include "engine/txcSimple.h"
#include "objects/txcSphere.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Shape { Simple, Box, BorderBox, Sphere };

// The box spans (-1, -2, -3) to (1, 2, 3); the sphere has centre (1, 2, 3) and radius 2.
std::unique_ptr<txcSimple> makeCollider(Shape shape, int32_t mode) {
    std::unique_ptr<txcSimple> collider;
    if (shape == Shape::Box || shape == Shape::BorderBox) {
        // The two branches need one common type, which works because a unique_ptr to one of these
        // box classes converts to a unique_ptr to the other.
        auto box = shape == Shape::Box ? std::make_unique<txcBox>() : std::make_unique<txcBorderBox>();
        box->minX = -1, box->minY = -2, box->minZ = -3;
        box->maxX = 1, box->maxY = 2, box->maxZ = 3;
        collider = std::move(box);
    } else if (shape == Shape::Sphere) {
        auto sphere = std::make_unique<txcSphere>();
        sphere->centreX = 1, sphere->centreY = 2, sphere->centreZ = 3;
        sphere->radius = 2;
        collider = std::move(sphere);
    } else {
        collider = std::make_unique<txcSimple>();
    }
    // Set after construction for all shapes alike, replacing whatever mode the constructor chose.
    collider->mode = mode;
    return collider;
}

// The inside flag describes the volume only. It is not the expected answer, which also depends on
// the class and the mode.
struct PointCase {
    const char* name;
    Shape shape;
    float point[3];
    bool inside;
};

// Points exactly on a face, a corner or the sphere's surface count as inside, and the near misses
// lie 0.001 beyond. The last point is 1.5 from the centre on each axis, less than the radius of 2,
// but about 2.6 away in all, so a test against the sphere's bounding box would wrongly take it.
const PointCase kPoints[] = {
    {"SimpleOrigin", Shape::Simple, {0, 0, 0}, true},
    {"SimpleFarAway", Shape::Simple, {1e6f, -1e6f, 3}, true},
    {"BoxCentre", Shape::Box, {0, 0, 0}, true},
    {"BoxMaxXFace", Shape::Box, {1, 0, 0}, true},
    {"BoxMinZFace", Shape::Box, {0, 0, -3}, true},
    {"BoxCorner", Shape::Box, {1, -2, 3}, true},
    {"BoxJustPastMaxY", Shape::Box, {0, 2.001f, 0}, false},
    {"BoxJustBeforeMinX", Shape::Box, {-1.001f, 0, 0}, false},
    {"BoxFarAway", Shape::Box, {15, 4, 0}, false},
    {"BorderBoxCentre", Shape::BorderBox, {0, 0, 0}, true},
    {"BorderBoxMinYFace", Shape::BorderBox, {0, -2, 0}, true},
    {"BorderBoxJustPastMaxZ", Shape::BorderBox, {0, 0, 3.001f}, false},
    {"SphereCentre", Shape::Sphere, {1, 2, 3}, true},
    {"SphereSurfaceX", Shape::Sphere, {3, 2, 3}, true},
    {"SphereSurfaceZ", Shape::Sphere, {1, 2, 1}, true},
    {"SphereJustOutside", Shape::Sphere, {1, 4.001f, 3}, false},
    {"SphereBoxCornerDirection", Shape::Sphere, {2.5f, 3.5f, 4.5f}, false},
};

// What each class answers for a point inside and outside its volume, by mode.
bool expectedAnswer(Shape shape, int32_t mode, bool inside) {
    switch (shape) {
    case Shape::Simple:
        return true;
    case Shape::BorderBox:
        // The mode makes no difference for this class.
        return inside;
    case Shape::Box:
    case Shape::Sphere:
        // Mode 0 accepts the inside and the other modes accept the outside: a point outside in
        // mode 1 compares false with false and is accepted.
        return inside == (mode == 0);
    }
    // Not reached for the four shapes; it gives the function a value on every path.
    return false;
}

struct Row {
    PointCase point;
    int32_t mode;
};

// 17 points in three modes make 51 rows.
std::vector<Row> allRows() {
    std::vector<Row> rows;
    for (const PointCase& point : kPoints) {
        for (int32_t mode : {0, 1, 2}) rows.push_back({point, mode});
    }
    return rows;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.point.name << " mode " << row.mode;
}

class ColliderAccepts : public ::testing::TestWithParam<Row> {};

TEST_P(ColliderAccepts, BothFormsGiveTheClassAnswer) {
    const Row& row = GetParam();
    std::unique_ptr<txcSimple> collider = makeCollider(row.point.shape, row.mode);
    const float* p = row.point.point;
    bool expected = expectedAnswer(row.point.shape, row.mode, row.point.inside);
    // The array form and the three-number form are separate overloads, so each is called.
    EXPECT_EQ(collider->Accepts(p), expected);
    EXPECT_EQ(collider->Accepts(p[0], p[1], p[2]), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ColliderAccepts, ::testing::ValuesIn(allRows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // The mode is part of the name because each point occurs three times
                             // and test names must be unique, as in "BoxCornerMode2".
                             return std::string(info.param.point.name) + "Mode" +
                                    std::to_string(info.param.mode);
                         });

}  // namespace
