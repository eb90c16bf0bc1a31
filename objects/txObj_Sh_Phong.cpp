#include "objects/txObj_Sh_Phong.h"

#include "engine/MathConstants.h"
#include "engine/PassMode.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"

#include <cmath>

txObj_Sh_Phong::txObj_Sh_Phong() { mode = passmode::kDrawThenFinish; }

ShaderProgram* txObj_Sh_Phong::Record() const {
    return index >= 0 && world->programs ? &world->programs[index] : nullptr;
}

void txObj_Sh_Phong::Init() {
    index = world->Register();
    // A record that did not link still gets its uniforms: the calls fail inside GL, and their errors
    // reach the log when pending errors are next drained.
    const ShaderProgram* shader = Record();
    if (shader) {
        shader->SetUniform1i("Texture", 0);
        shader->SetUniform4fv("LightPos", world->lights[0].position);
        shader->SetUniform4fv("FogColor", world->fogColour);
        shader->SetUniform1f("FogDensity", world->fogDensity);
    }
    program = world->Find();
    texture.Load("../Resources/Images/Fog1.jpg");
    if (shader) shader->SetUniform1i("TextureFog", 1);
}

void txObj_Sh_Phong::Draw() {
    if (const ShaderProgram* shader = Record()) {
        // Half a degree per tick over a half turn: 0 at world time 0, 1 at 180, 0 again at 360.
        int32_t t = (world->time / 2) % 180;
        shader->SetUniform1f("Time", static_cast<float>(std::sin(t * kPi / 180)));

        // The position and the float after it in the camera record, the up vector's x.
        const Camera& eye = world->shownCamera;
        const float eyePosition[4] = {eye.position[0], eye.position[1], eye.position[2], eye.up[0]};
        shader->Use();
        shader->SetUniform4fv("EyePos", eyePosition);
    }
    texture.Bind(1);
}
