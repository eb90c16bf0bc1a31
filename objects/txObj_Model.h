#pragma once
#include "model/ModelNode.h"
#include "objects/txObjectAdv.h"
#include "objects/txcBorderBox.h"

class Mesh;

#include <string>

// Shows a model file with the object's own colour, texture and transform. Init loads it with the
// reader that the name's last three characters choose ("3ds", "ase" or "obj", case-sensitive),
// prepares every mesh once and registers the camera box x, z in [-55, 55], y in [1.5, 105].
// Added with mode 3: drawn in both passes.
// State left behind by Draw: GL_DEPTH_TEST and GL_TEXTURE_2D enabled; with a program, it is current
// and texture unit 0 is active; the texture-unit state a mesh's material sets (Material::apply);
// the modelview matrix as it was.
class txObj_Model : public txObjectAdv {
public:
    txObj_Model(const char* modelFileName, const char* textureFileName);
    // Frees the model tree (the object owns it) and the names; the base deletes the texture name.
    ~txObj_Model() override;
    txObj_Model(const txObj_Model&) = delete;
    txObj_Model& operator=(const txObj_Model&) = delete;

    void Init() override;
    // Nothing without a model.
    void Draw() override;
    // Prepares every mesh of tree (takes it) and puts it in place of the model. False, keeping the
    // model, for no tree or when memory runs out while preparing (the tree is freed).
    bool Adopt(Model* tree);

    Model* model = nullptr;  // owned
    // A tree read before the window opened (the command line's model): Init prepares it instead of
    // reading modelFileName. Owned until Init takes it.
    Model* preloaded = nullptr;
    std::string modelFileName;
    std::string textureFileName;
    // Keeps the camera in the scene's box; linked into the world's chain by Init, even when the
    // model does not load.
    txcBorderBox collider;

protected:
    // Once per mesh by Adopt: loads the diffuse slot's texture on unit 0, computes tangents, uploads the
    // buffers and adds the streams position, colour, normal and texture coordinate 0. False, with the
    // reason, when the driver could not take the mesh's buffers.
    virtual bool PrepareMesh(Mesh& mesh, std::string& failure);
    // After Adopt put a new tree in place.
    virtual void Adopted() {}
};
