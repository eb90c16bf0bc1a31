#pragma once
#include "model/ModelNode.h"

// The box around the vertices that a model's faces use, with every link's transform applied down
// the tree. Positions that are not finite are left out. False when no vertex is left.
struct ModelBox {
    float min[3];
    float max[3];
};
bool modelBox(const Model& model, ModelBox& box);

// Where a model of the command line stands: turned upright, scaled uniformly so that the largest
// side of its box is the sofa's 20 units (50 modelled × 0.4), the bottom centre of its box at the
// sofa's spot (or, on the plain backdrop, its centre at the origin). As the object's transform applies it: translation,
// rotation about x in degrees, uniform scale.
struct ModelPlacement {
    float translation[3] = {0, 0, 0};
    float rotationX = 0;
    float scale = 1;
    ModelBox placed;  // the box as it stands in the scene
};

constexpr float kPlacedModelSide = 20;
constexpr float kPlacedModelSpot[3] = {0, 9, 60};

// Where the placed box stands: its bottom centre on the sofa's spot, or its centre at the origin.
enum class ModelStand { SofaSpot, Origin };

// zUp: the model's z axis points up (turned by -90 degrees about x, so that z becomes y).
ModelPlacement placeModel(const ModelBox& box, bool zUp, ModelStand stand = ModelStand::SofaSpot);
