#pragma once
#include "app/ModelPlacement.h"

// How far along z the starting cameras are put so that the whole placed model is in view: they
// keep their usual x, y and +z line of sight and step back (towards -z) until every corner of the
// box lies inside the 45-degree view of the given aspect, with a fifth to spare, but never past the
// scene's camera box. Answers the z for an eye at (eyeX, eyeY); 0 (the usual start) when the
// model is in view from there already.
float viewpointZ(const ModelBox& placed, float eyeX, float eyeY, float aspect);
