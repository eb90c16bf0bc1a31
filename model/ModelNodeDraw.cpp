/*
 * Draws a model tree depth first, multiplying each link's transform onto its parent's matrix; the
 * push and pop keep it from reaching the next sibling.
 */
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"

#include <GL/gl.h>

void ModelNode::draw() const {
    if (mesh) mesh->draw();
    // A material may have left the texture matrix current.
    glMatrixMode(GL_MODELVIEW);
    for (const ModelLink* link : children) {
        const float* r = link->rotation;
        const float* t = link->translation;
        // Column by column, so the translation fills elements 12 to 14.
        const GLfloat m[16] = {r[0], r[1], r[2], 0.0f, r[3], r[4], r[5], 0.0f,
                               r[6], r[7], r[8], 0.0f, t[0], t[1], t[2], 1.0f};
        glPushMatrix();
        glMultMatrixf(m);
        if (link->child) link->child->draw();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}
