#pragma once
#include "objects/ModelDrawStyle.h"
#include "objects/txObj_Model.h"

// The command line's model in the sofa's place: a tree read before the window opened, and without
// an image of its own a plain white object texture, so that the lit surface shows the material
// colours rather than an empty texture's black. Drawn in its draw style.
class txObj_OwnModel : public txObj_Model {
public:
    // Takes the tree; textureFileName may be empty.
    txObj_OwnModel(const char* modelFileName, const char* textureFileName, Model* tree);

    void Init() override;
    void Draw() override;

    ModelDrawStyle drawStyle = ModelDrawStyle::Solid;
    // False: the camera box holds all of space (the plain backdrop has no scene to stay inside).
    bool sceneBox = true;
};
