/*
 * Creates the scene's objects and chains them in the order the calls run, which is also why the
 * branches below cannot be moved freely. Two choices shape the chain: whether a model was given,
 * which decides the cameras and the subject, and whether its backdrop is plain, which decides the
 * surroundings. The objects created here are stored in the application's fields.
 */
#include "app/SceneAssembly.h"

#include "app/ModelViewpoint.h"
#include "app/OwnModel.h"
#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "engine/PassMode.h"
#include "engine/txEngine.h"
#include "objects/txObj_Antialias.h"
#include "objects/txObj_Model.h"
#include "objects/txObj_ModelCameras.h"
#include "objects/txObj_OwnModel.h"
#include "objects/txObj_PlainBackdrop.h"

#include <cstdlib>

namespace {

// Anything but the "none" value switches a feature on.
bool switchedOn(const txIniFile& settings, const char* name) { return !settings.ValueEquals(name, txIniFile::kNone); }

void setColour(float* target, float r, float g, float b, float a) {
    target[0] = r;
    target[1] = g;
    target[2] = b;
    target[3] = a;
}

}  // namespace

int AntialiasingSamples(const txIniFile& settings) {
    if (settings.ValueEquals("Antialiasing Power", txIniFile::kNone)) return 4;
    // atoi gives 0 for text that does not start with a number.
    return std::atoi(settings.GetValue("Antialiasing Power").c_str());
}

void AssembleScene(txApplication& app, txEngine& engine, const txIniFile& settings, const DisplayBuffers& buffers,
                   OwnModel* ownModel, std::optional<bool> antialiasingLinked) {
    if (switchedOn(settings, "Use Phong")) engine.LinkObject(&app.phong);

    // Made whatever "Use Antialiasing" says; its construction chooses its mode.
    app.antialiasing = new txObj_Antialias(buffers.accumulation ? AntialiasingSamples(settings) : 0);
    // The command line's choice, when there is one, wins; the setting counts just when the
    // optional is empty.
    if (antialiasingLinked.value_or(switchedOn(settings, "Use Antialiasing"))) engine.LinkObject(app.antialiasing);

    // Without a model this is false before ownModel is looked at, so the later uses of ownModel
    // under plain need no null test.
    const bool plain = ownModel && ownModel->options.backdrop == ViewerOptions::Backdrop::Plain;
    if (ownModel) {
        // The orbit camera starts unless the command line places the fly camera.
        app.modelCameras =
            new txObj_ModelCameras(app.collisionActor, app.cameraMotion, modelOrbit(ownModel->placement.placed, !plain),
                                   !ownModel->options.camera);
        engine.LinkObject(app.modelCameras);
    } else {
        engine.LinkObject(&app.collisionActor);
        engine.LinkObject(&app.cameraMotion);
    }
    if (plain) {
        const ViewerOptions::Background& background = ownModel->options.background;
        app.backdrop = new txObj_PlainBackdrop(background.top, background.bottom);
        engine.LinkObject(app.backdrop);
    } else {
        engine.LinkObject(&app.sky);
        engine.AddObject(&app.sphere, passmode::kDrawBothWays);

        app.ground = new txObj_Model("../Resources/Models/Ground/Ground.obj", "../Resources/Images/Flower.jpg");
        app.ground->color.shininess = 10;
        setColour(app.ground->color.specular, 0.5f, 0.5f, 0.2f, 1);
        engine.AddObject(app.ground, passmode::kDrawBothWays);
    }

    // From here on the tree is the new object's and ownModel->model is null. Path, placement and
    // options stay readable, and the code below still uses the placement.
    txObj_OwnModel* own =
        ownModel ? new txObj_OwnModel(ownModel->path.c_str(), ownModel->texture.c_str(), ownModel->takeModel())
                 : nullptr;
    app.ownModel = own;
    app.sofa = own ? own : new txObj_Model("../Resources/Models/Sofa/Sofa.obj", "../Resources/Images/Skin.jpg");
    app.sofa->color.shininess = 45;
    setColour(app.sofa->color.diffuse, 1, 1, 1, 1);
    setColour(app.sofa->color.specular, 0.5f, 0.1f, 0.1f, 1);
    // The sofa's own transform, set for both kinds of subject.
    app.sofa->matrix.translation[0] = 0;
    app.sofa->matrix.translation[1] = 9;
    app.sofa->matrix.translation[2] = 60;
    app.sofa->matrix.SetScale(0.4f);
    if (own) {
        // Has to follow the lines above, since it replaces their translation and scale with the
        // placement's and adds the rotation about x. Run earlier, its result would be overwritten
        // with 0, 9, 60 and 0.4.
        standInSofaPlace(*own, ownModel->placement);
        own->sceneBox = !plain;
    }
    engine.AddObject(app.sofa, passmode::kDrawBothWays);

    if (!plain && buffers.stencil && switchedOn(settings, "Use CSG")) engine.LinkObject(&app.csgCube);
}
