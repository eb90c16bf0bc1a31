#pragma once

class ShaderProgram;

// Holder of an object's material colours.
class txObjColor {
public:
    // The fixed-pipeline colour and material, and the same values as uniforms of the object's program.
    class txColor {
    public:
        explicit txColor(ShaderProgram** program) : program(program) {}

        // glColor gets the diffuse colour; GL_SHININESS gets the shininess truncated to an integer,
        // the "ShineColor" uniform the float itself. Uniforms the program does not declare are skipped.
        virtual void Apply();

        float diffuse[4] = {1, 1, 1, 1};
        float ambient[4] = {1, 1, 1, 1};
        float specular[4] = {1, 1, 1, 1};
        // White like the others: an object whose colours are not set is drawn fully lit.
        float emission[4] = {1, 1, 1, 1};
        float shininess = 15;
        // The owning object's program field, which its Init fills later.
        ShaderProgram** program;
    };

    explicit txObjColor(ShaderProgram** program) : color(program) {}

    txColor color;
};
