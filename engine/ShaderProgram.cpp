#include <GL/glew.h>

#include "engine/ShaderProgram.h"

#include "engine/txErrorFile.h"
#include "engine/DrainGLErrors.h"
#include "platform/FileSystem.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A shader source larger than this is refused as a failed open: no real one comes near it.
const int64_t kMaxSourceBytes = 1 << 20;

// GLEW fills these only when glewInit found a driver that has them; a build without them fails
// instead of calling through a null pointer.
bool buildEntriesPresent() {
    return glCreateShaderObjectARB && glCreateProgramObjectARB && glShaderSourceARB && glCompileShaderARB &&
           glGetObjectParameterivARB && glGetInfoLogARB && glAttachObjectARB && glLinkProgramARB;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
    if (glDeleteObjectARB) {
        if (program) glDeleteObjectARB(program);
        if (vertexShader) glDeleteObjectARB(vertexShader);
        if (fragmentShader) glDeleteObjectARB(fragmentShader);
    }
    program = 0;
    vertexShader = 0;
    fragmentShader = 0;
    name.clear();
}

void ShaderProgram::Report(const char* head, const char* text) {
    if (log) log->Write(0, head, text);
}

bool ShaderProgram::Build(const char* vertexPath, const char* fragmentPath) {
    Release();
    if (!buildEntriesPresent()) {
        Report("Shader", "not linked");
        return false;
    }
    vertexShader = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    fragmentShader = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    program = glCreateProgramObjectARB();

    // A shader that failed to load or compile is still attached: the link status decides.
    LoadShader(vertexShader, vertexPath);
    LoadShader(fragmentShader, fragmentPath);
    glAttachObjectARB(program, vertexShader);
    glAttachObjectARB(program, fragmentShader);
    glLinkProgramARB(program);
    DrainGLErrors(log);

    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked) {
        Report("Shader", "not linked");
        return false;
    }
    name = vertexPath;
    return true;
}

bool ShaderProgram::LoadShader(GLhandleARB shader, const char* path) {
    // Binary mode: the compiler gets the bytes of the file as they are.
    FILE* file = platform::openFile(path, "rb", kMaxSourceBytes);
    if (!file) {
        Report("Shader. Error opening", path);
        return false;
    }
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    // GL takes the source's length as a GLint.
    if (size < 1 || size > INT_MAX) {
        std::fclose(file);
        Report("Shader. Error loading", path);
        return false;
    }
    std::rewind(file);
    char* source = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
    size_t read = source ? std::fread(source, 1, static_cast<size_t>(size), file) : 0;
    std::fclose(file);
    if (read < static_cast<size_t>(size)) {
        std::free(source);
        Report("Shader. Error loading", path);
        return false;
    }

    // One string with its explicit length: the file need not end with a NUL.
    const GLcharARB* text = source;
    const GLint length = static_cast<GLint>(size);
    glShaderSourceARB(shader, 1, &text, &length);
    glCompileShaderARB(shader);
    std::free(source);
    DrainGLErrors(log);

    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    LogInfo(shader);
    return compiled != 0;
}

void ShaderProgram::LogInfo(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length <= 0) return;
    char* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!text) {
        Report("Shader. Error Loading", "Could not allocate ShaderInfoLog buffer");
        return;
    }
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, text);
    text[written < 0 ? 0 : written > length ? length : written] = '\0';
    Report("Shader. Info", text);
    std::free(text);
}

void ShaderProgram::Use() const {
    if (glUseProgramObjectARB) glUseProgramObjectARB(program);
}

int ShaderProgram::Locate(const char* uniform) const {
    Use();
    return glGetUniformLocationARB ? glGetUniformLocationARB(program, uniform) : -1;
}

void ShaderProgram::SetUniform1i(const char* uniform, int value) const {
    int location = Locate(uniform);
    if (location >= 0 && glUniform1iARB) glUniform1iARB(location, value);
}

void ShaderProgram::SetUniform1f(const char* uniform, float value) const {
    int location = Locate(uniform);
    if (location >= 0 && glUniform1fARB) glUniform1fARB(location, value);
}

void ShaderProgram::SetUniform4fv(const char* uniform, const float* value) const {
    int location = Locate(uniform);
    if (location >= 0 && glUniform4fvARB) glUniform4fvARB(location, 1, value);
}
