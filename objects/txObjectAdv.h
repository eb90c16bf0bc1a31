#pragma once
#include "engine/txObject.h"
#include "objects/txObjColor.h"
#include "objects/txObjMatrix.h"
#include "objects/txObjTexture.h"

class ShaderProgram;

// A scene object with a transform, material colours and a 2D texture. Each subclass decides in its
// Draw which parts it applies, and in which order. The colour and texture parts feed the program
// the subclass's Init finds in the world's registry; without one they only touch the fixed pipeline.
class txObjectAdv : public txObject, public txObjMatrix, public txObjColor, public txObjTexture {
public:
    txObjectAdv();
    // Deletes the texture name.
    ~txObjectAdv() override;
    // The parts point at this object's own program field.
    txObjectAdv(const txObjectAdv&) = delete;
    txObjectAdv& operator=(const txObjectAdv&) = delete;

    // Empty and never called; the operations that subclasses add come after it.
    virtual void Spare() {}

    // The program in use; none until the subclass's Init looks it up.
    ShaderProgram* program = nullptr;
};
