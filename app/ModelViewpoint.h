#pragma once
#include "app/ModelPlacement.h"
#include "objects/OrbitCamera.h"

// The orbit camera around a placed model: it looks at the centre of the model's box, its bounding
// sphere is the box's (half the diagonal). Over the scene the eye stays above the box's bottom,
// the ground at the model's feet; on the plain backdrop it reaches every side.
OrbitCamera modelOrbit(const ModelBox& placed, bool overScene);
