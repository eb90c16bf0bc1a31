#pragma once
#include "objects/txObjectAdv.h"

#include <cstdint>

class ShaderProgram;

// Registers the Phong program in the world, hands it its constant uniforms and the fog texture, and
// at every Draw updates "Time" and "EyePos". A bracketing object (mode 1) first in the chain, so
// every object after it finds the program in its own Init and is drawn through it.
// State left behind: after Init and after Draw the program is current (it is never switched off);
// after Draw the active texture unit is 1, holding the fog texture, until an object binds on unit 0.
// Without a built program the fixed pipeline stays in use and only the fog texture is bound.
class txObj_Sh_Phong : public txObjectAdv {
public:
    txObj_Sh_Phong();

    void Init() override;
    void Draw() override;

    // The registry index of this object's program; negative when the registry had no record to give.
    int32_t index = 0;

private:
    // The registry record at index, even when its program did not link; nullptr when there is none.
    ShaderProgram* Record() const;
};
