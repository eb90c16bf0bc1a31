// The demonstration scene's models load through the OBJ reader within the triangle budget and have
// the shape that the scene's fixed placements need: the camera's box, the sphere at (0, -8, 0) with
// radius 10, and the sofa at (0, 9, 60) at 0.4 of its size.
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "texture/DataBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kModels = ORVALIS_SOURCE_DIR "/Resources/Models/";
constexpr int kTriangleBudget = 20000;
constexpr float kSofaScale = 0.4f;
constexpr float kSofaX = 0, kSofaY = 9, kSofaZ = 60;
constexpr float kSphereY = -8, kSphereRadius = 10;
constexpr float kCameraLowest = 1.5f, kCameraReach = 55;

struct LoadedModel {
    std::unique_ptr<Model> root;
    std::vector<const Mesh*> meshes;
    int triangles = 0;
    float min[3] = {INFINITY, INFINITY, INFINITY};
    float max[3] = {-INFINITY, -INFINITY, -INFINITY};

    template <typename Visit>
    void forEachVertex(Visit visit) const {
        for (const Mesh* mesh : meshes)
            for (int i = 0; i < mesh->vertexCount; ++i) visit(mesh->vertices[i]);
    }
};

LoadedModel load(const std::string& relative) {
    DataBuffer buffer((kModels + relative).c_str());
    LoadedModel model;
    model.root.reset(loadObj(buffer));
    for (ModelLink* link : model.root->children) {
        const Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh || mesh->faceCount == 0) continue;
        model.meshes.push_back(mesh);
        model.triangles += mesh->faceCount;
        for (int axis = 0; axis < 3; ++axis) {
            model.min[axis] = std::min(model.min[axis], mesh->boundsMin[axis]);
            model.max[axis] = std::max(model.max[axis], mesh->boundsMax[axis]);
        }
    }
    return model;
}

class SceneModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ground = new LoadedModel(load("Ground/Ground.obj"));
        sofa = new LoadedModel(load("Sofa/Sofa.obj"));
    }
    static void TearDownTestSuite() {
        delete ground;
        delete sofa;
    }
    static LoadedModel* ground;
    static LoadedModel* sofa;
};

LoadedModel* SceneModels::ground = nullptr;
LoadedModel* SceneModels::sofa = nullptr;

TEST_F(SceneModels, LoadWithinTheTriangleBudget) {
    EXPECT_FALSE(ground->meshes.empty());
    EXPECT_FALSE(sofa->meshes.empty());
    EXPECT_GT(ground->triangles, 0);
    EXPECT_GT(sofa->triangles, 0);
    EXPECT_LT(ground->triangles + sofa->triangles, kTriangleBudget);
}

TEST_F(SceneModels, GroundReachesWellPastTheCamerasBox) {
    EXPECT_LE(ground->min[0], -90);
    EXPECT_LE(ground->min[2], -90);
    EXPECT_GE(ground->max[0], 90);
    EXPECT_GE(ground->max[2], 90);
}

TEST_F(SceneModels, GroundRepeatsItsTexture) {
    float lowU = INFINITY, highU = -INFINITY, lowV = INFINITY, highV = -INFINITY;
    ground->forEachVertex([&](const MeshVertex& v) {
        lowU = std::min(lowU, v.texCoord[0]);
        highU = std::max(highU, v.texCoord[0]);
        lowV = std::min(lowV, v.texCoord[1]);
        highV = std::max(highV, v.texCoord[1]);
    });
    EXPECT_GE(highU - lowU, 10);
    EXPECT_GE(highV - lowV, 10);
}

// The sphere rises as a dome from a hollow: near the origin the ground lies below the sphere's
// surface, which tops out at y = 2.
TEST_F(SceneModels, GroundHollowsUnderTheSphere) {
    int near = 0;
    ground->forEachVertex([&](const MeshVertex& v) {
        float r = std::hypot(v.position[0], v.position[2]);
        if (r > 7) return;
        ++near;
        float sphereSurface = kSphereY + std::sqrt(kSphereRadius * kSphereRadius - r * r);
        EXPECT_LT(v.position[1], sphereSurface - 0.5f) << "at r = " << r;
        EXPECT_LT(v.position[1], 0) << "at r = " << r;
    });
    EXPECT_GT(near, 0);
}

// Where the camera roams, away from the sofa's rise, the ground stays below the camera's lowest
// height.
TEST_F(SceneModels, GroundStaysBelowTheCameraInItsBox) {
    int inside = 0;
    ground->forEachVertex([&](const MeshVertex& v) {
        float x = v.position[0], z = v.position[2];
        if (std::fabs(x) > kCameraReach || std::fabs(z) > kCameraReach) return;
        if (z > 35 && std::fabs(x) < 40) return;
        ++inside;
        EXPECT_LT(v.position[1], kCameraLowest - 0.5f) << "at (" << x << ", " << z << ")";
    });
    EXPECT_GT(inside, 100);
}

// Placed at (0, 9, 60) at 0.4 of its size, the sofa's footprint lies on the flat top of the rise.
TEST_F(SceneModels, SofaStandsOnTheRise) {
    EXPECT_NEAR(sofa->min[1], 0, 0.01f);
    const float minX = kSofaX + sofa->min[0] * kSofaScale, maxX = kSofaX + sofa->max[0] * kSofaScale;
    const float minZ = kSofaZ + sofa->min[2] * kSofaScale, maxZ = kSofaZ + sofa->max[2] * kSofaScale;
    int under = 0;
    ground->forEachVertex([&](const MeshVertex& v) {
        float x = v.position[0], z = v.position[2];
        if (x < minX - 1 || x > maxX + 1 || z < minZ - 1 || z > maxZ + 1) return;
        ++under;
        EXPECT_NEAR(v.position[1], kSofaY, 0.25f) << "at (" << x << ", " << z << ")";
    });
    EXPECT_GT(under, 20);
}

TEST_F(SceneModels, SofaIsModelledAtItsSizeAroundItsOrigin) {
    const float width = sofa->max[0] - sofa->min[0];
    EXPECT_GE(width, 40);
    EXPECT_LE(width, 60);
    EXPECT_NEAR((sofa->max[0] + sofa->min[0]) / 2, 0, 1.5f);
    EXPECT_NEAR((sofa->max[2] + sofa->min[2]) / 2, 0, 1.5f);
    EXPECT_GT(sofa->max[1] - sofa->min[1], 15);
}

// The seat faces -z, towards the camera's start: the back rest, the highest part, lies behind.
TEST_F(SceneModels, SofaFacesMinusZ) {
    const float backHeight = sofa->min[1] + 0.85f * (sofa->max[1] - sofa->min[1]);
    int high = 0;
    sofa->forEachVertex([&](const MeshVertex& v) {
        if (v.position[1] < backHeight) return;
        ++high;
        EXPECT_GT(v.position[2], 0);
    });
    EXPECT_GT(high, 0);
}

}  // namespace
