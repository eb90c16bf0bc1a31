#pragma once
#include "objects/txObj_Back.h"
#include "objects/txObj_CSG_Cube.h"
#include "objects/txObj_CameraGradualMotion.h"
#include "objects/txObj_CollisionActor.h"
#include "objects/txObj_Sh_Phong.h"
#include "objects/txObj_Sphere.h"

class txEngine;
class txIniFile;
class txObj_Antialias;
class txObj_Model;
class txObj_ModelCameras;
class txObj_OwnModel;
class txObj_PlainBackdrop;
struct ViewerStart;

// The application record: owns the engine, the settings reader and the demonstration scene's
// objects, which live for the whole run. Never destroyed before the process ends.
class txApplication {
public:
    virtual ~txApplication() = default;

    // Builds the engine, reads the settings, assembles the scene and hands control to the window.
    // Never returns: the process ends inside the window's main loop.
    [[noreturn]] virtual void Run();

    txEngine* engine = nullptr;
    txObj_CameraGradualMotion cameraMotion;
    txObj_CollisionActor collisionActor;
    txObj_Back sky;
    txObj_Sphere sphere;
    txObj_CSG_Cube csgCube;
    txObj_Model* ground = nullptr;
    txObj_Model* sofa = nullptr;
    txObj_Antialias* antialiasing = nullptr;
    // With a model of the command line: the orbit and fly cameras in the chain, and on the plain
    // backdrop the gradient in the sky's place.
    txObj_ModelCameras* modelCameras = nullptr;
    txObj_PlainBackdrop* backdrop = nullptr;
    txObj_OwnModel* ownModel = nullptr;  // the sofa's place taken by the model
    txObj_Sh_Phong phong;
    txIniFile* settings = nullptr;
    // The command line's changes to the start; none: the start without arguments.
    const ViewerStart* start = nullptr;
};
