#pragma once
#include "window/DisplayBuffers.h"

#include <optional>

class txApplication;
class txEngine;
class txIniFile;
struct OwnModel;

// Creates the model and antialiasing objects and links the demonstration scene into the engine's
// chain as the settings switch it. Runs after the engine and the settings reader exist and before
// the window does. With every switch on the chain is: sentinel, Phong (1), antialiasing (1, or 5
// for an unsupported sample count), collision actor, camera motion, sky, sphere (3), ground (3),
// sofa (3), CSG cube. The Phong object must come first so that its Init registers the program
// before the others look it up; everything after the antialiasing object takes part in every sample.
// Without an accumulation buffer the antialiasing object is made as for an unsupported sample
// count (it never draws); without a stencil buffer the CSG cube is left out, collider and all.
// A model of the command line, when given, takes the sofa's place and colours (its tree is taken),
// and the model cameras take the collision actor's and the camera motion's place. On the plain
// backdrop the chain is: sentinel, Phong (1), antialiasing (1), model cameras, plain backdrop,
// the model (3): no sky, sphere, ground or cube.
// antialiasingLinked, when given, links the antialiasing object or not whatever the settings say.
void AssembleScene(txApplication& application, txEngine& engine, const txIniFile& settings,
                   const DisplayBuffers& buffers = DisplayBuffers{}, OwnModel* ownModel = nullptr,
                   std::optional<bool> antialiasingLinked = std::nullopt);

// Samples per antialiased frame: 4 when "Antialiasing Power" is "none", else its value as atoi reads it.
int AntialiasingSamples(const txIniFile& settings);
