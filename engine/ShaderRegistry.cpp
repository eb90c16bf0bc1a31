// The world's shader registry: storage for the programs, created at the first registration.
#include <GL/glew.h>

#include "engine/txErrorFile.h"
#include "engine/txWorld.h"
#include "engine/ShaderProgram.h"

namespace {

constexpr int32_t kRegistrySize = 1000;
const char kVertexPath[] = "../Resources/Shaders/Phong.vsh";
const char kFragmentPath[] = "../Resources/Shaders/Phong.fsh";

// Only reports: the build is attempted whatever the answers.
void checkShaderSupport(txErrorFile* log) {
    auto report = [log](const char* text) {
        if (log) log->Write(0, "Shader", text);
    };
    if (glewInit() != GLEW_OK) report("glewInit() error");
    if (!GLEW_ARB_shading_language_100) report("GL_ARB_shading_language_100 not supported");
    if (!GLEW_ARB_shader_objects) report("GL_ARB_shader_objects not supported");
}

}  // namespace

int32_t txWorld::Register() {
    if (!programs) {
        programs = new ShaderProgram[kRegistrySize];
        checkShaderSupport(log);
    }
    // A full registry has no record to build into: -1, and the caller gets no program.
    if (programCount >= kRegistrySize) {
        if (log) log->Write(0, "Shader", "registry full");
        return -1;
    }
    // A record whose program did not link is not counted: the next registration builds into it again.
    int32_t index = programCount;
    ShaderProgram& record = programs[index];
    record.log = log;
    if (record.Build(kVertexPath, kFragmentPath)) ++programCount;
    return index;
}

ShaderProgram* txWorld::Find() { return programCount > 0 ? &programs[0] : nullptr; }
