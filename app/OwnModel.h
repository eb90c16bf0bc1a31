#pragma once
#include "app/ModelPlacement.h"
#include "app/ViewerOptions.h"

#include <string>

class txObj_Model;

// The model the command line names, read and placed before any window opens, so that a file that
// cannot be shown ends the start with its reason.
struct OwnModel {
    OwnModel() = default;
    ~OwnModel();
    OwnModel(const OwnModel&) = delete;
    OwnModel& operator=(const OwnModel&) = delete;

    // The tree, until the scene object takes it (then null).
    Model* takeModel();

    std::string path;
    std::string texture;  // empty: no object texture
    Model* model = nullptr;  // owned
    ModelBox box;            // as the file has it
    ModelPlacement placement;
    double readMilliseconds = 0;  // reading and placing
    ViewerOptions options;        // what it was read with, for reading it again
};

// Reads options.model with the reader its extension names (any case) and places it (on the plain
// backdrop centred at the origin, otherwise in the sofa's place). False with
// the reason when the file cannot be shown: no such file, not a regular file, no reader for this
// extension, the reader's refusal, nothing to draw. A named texture must be a readable image file.
bool loadOwnModel(const ViewerOptions& options, OwnModel& own, std::string& reason);

// The up axis a model file has by its authoring tools' convention: z for 3DS, ASE and STL, y for OBJ,
// PLY, glTF and GLB.
bool modelIsZUp(const ViewerOptions& options);

// The format as the extension names it: "OBJ", "3DS" or "ASE".
std::string modelFormat(const std::string& path);

// Gives the scene object the placement's transform.
void standInSofaPlace(txObj_Model& object, const ModelPlacement& placement);
