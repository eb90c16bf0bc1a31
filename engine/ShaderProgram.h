#pragma once
// Units that speak GLEW include GL/glew.h before this header.
#include <GL/gl.h>

#include <string>

class txErrorFile;

// One GLSL program of the world's registry, built from a vertex and a fragment shader file through
// the ARB shader-object entry points that GLEW provides. Build problems go to the log.
class ShaderProgram {
public:
    ShaderProgram() = default;
    // Deletes the program, then the vertex and the fragment shader objects.
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Creates the three objects, loads and compiles both files, attaches and links. True when the
    // program linked; name then holds a copy of the vertex shader's path. The objects of an earlier
    // build of this record are deleted first.
    bool Build(const char* vertexPath, const char* fragmentPath);

    // Makes the program current.
    void Use() const;
    // Each setter makes the program current, looks the uniform up by name (nothing is cached) and
    // sets it with a count of 1; a uniform the program does not declare is skipped silently.
    void SetUniform1i(const char* uniform, int value) const;
    void SetUniform1f(const char* uniform, float value) const;
    void SetUniform4fv(const char* uniform, const float* value) const;

    txErrorFile* log = nullptr;
    GLhandleARB program = 0;
    GLhandleARB vertexShader = 0;
    GLhandleARB fragmentShader = 0;
    std::string name;

private:
    void Release();
    bool LoadShader(GLhandleARB shader, const char* path);
    void LogInfo(GLhandleARB object);
    void Report(const char* head, const char* text);
    // Makes the program current and answers the uniform's location, negative when there is none.
    int Locate(const char* uniform) const;
};
