#pragma once
#include "objects/ModelDrawStyle.h"
#include "objects/txObj_Model.h"
#include "objects/txObj_OwnModelParts.h"

#include <memory>
#include <vector>

class ShaderProgram;

// The command line's model in the sofa's place: a tree read before the window opened, drawn with the
// colours, opacity and sides its file gives. Without an image of its own a plain white object texture,
// so that the lit surface shows the material colours rather than an empty texture's black; a mesh's
// diffuse map replaces it. Drawn in its draw style.
// Drawn once a frame (mode 1): Draw draws the opaque meshes; Finish, in the backward pass after every
// opaque object (the cube included), the blended ones back to front without depth writes. With the
// scene's program it draws through a program of its own (OwnModel.vsh/.fsh) with the light of
// txObj_OwnModelLight.h; without, the fixed pipeline with the same light and colours.
// State left behind by Draw and Finish: as they found it (attributes, current program, matrices).
class txObj_OwnModel : public txObj_Model {
public:
    // Takes the tree; textureFileName may be empty.
    txObj_OwnModel(const char* modelFileName, const char* textureFileName, Model* tree);
    ~txObj_OwnModel() override;

    void Init() override;
    void Draw() override;
    void Finish() override;

    // The model's own program; null when the scene has none or it did not link (then the fixed pipeline).
    std::unique_ptr<ShaderProgram> shading;
    // The meshes of the model, collected whenever a tree is adopted.
    std::vector<OwnModelPart> parts;

    ModelDrawStyle drawStyle = ModelDrawStyle::Solid;
    // False: the camera box holds all of space (the plain backdrop has no scene to stay inside), and
    // the model is drawn without the scene's fog.
    bool sceneBox = true;

private:
    bool PrepareMesh(Mesh& mesh, std::string& failure) override;
    void Adopted() override;
    void DrawParts(bool blendedPass);
    void BeginShading(const float view[16]);
    void DrawPart(const OwnModelPart& part);
};
