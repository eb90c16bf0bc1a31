/*
 * Sends one set of material values to the fixed pipeline and, when the object has a program, to
 * its uniforms as well.
 */
#include "objects/txObjColor.h"

#include "engine/ShaderProgram.h"

#include <GL/gl.h>

void txObjColor::txColor::Apply() {
    glColor3fv(diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLint>(shininess));

    // Read through the owner's field at each call, so a program assigned after construction is
    // picked up.
    const ShaderProgram* shader = *program;
    if (!shader) return;
    shader->Use();
    shader->SetUniform4fv("DiffColor", diffuse);
    shader->SetUniform4fv("AmbiColor", ambient);
    shader->SetUniform4fv("SpecColor", specular);
    shader->SetUniform4fv("EmisColor", emission);
    shader->SetUniform1f("ShineColor", shininess);
}
