/*
 * Steps through the model's drawing styles, names them, and sets or resets the fixed OpenGL state
 * each one needs. The begin and end functions bracket a single draw call, and begin relies on the
 * fill state that end leaves behind.
 */
#include "objects/ModelDrawStyle.h"

#include <GL/gl.h>

namespace {
constexpr float kPointSize = 3;
}  // namespace

ModelDrawStyle nextDrawStyle(ModelDrawStyle style) {
    switch (style) {
        case ModelDrawStyle::Solid: return ModelDrawStyle::SolidWithEdges;
        case ModelDrawStyle::SolidWithEdges: return ModelDrawStyle::Wireframe;
        case ModelDrawStyle::Wireframe: return ModelDrawStyle::Points;
        case ModelDrawStyle::Points: break;
    }
    // Reached from Points, which closes the cycle.
    return ModelDrawStyle::Solid;
}

const char* drawStyleName(ModelDrawStyle style) {
    switch (style) {
        case ModelDrawStyle::Solid: return "solid";
        case ModelDrawStyle::SolidWithEdges: return "solid with edges";
        case ModelDrawStyle::Wireframe: return "wireframe";
        case ModelDrawStyle::Points: return "points";
    }
    return "solid";
}

void beginDrawStyle(ModelDrawStyle style, bool edgePass) {
    switch (style) {
        case ModelDrawStyle::Solid: return;
        case ModelDrawStyle::SolidWithEdges:
            // The first pass draws plain filled faces, so it changes nothing; only the second
            // needs line state.
            if (!edgePass) return;
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glEnable(GL_POLYGON_OFFSET_LINE);
            // The negative offset pulls the lines nearer in depth, so they win against the faces
            // already drawn in the same planes.
            glPolygonOffset(-1, -1);
            // Whatever the mesh's program, material or colour array make of a fragment, it is written black.
            glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(GL_CLEAR);
            return;
        case ModelDrawStyle::Wireframe: glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); return;
        case ModelDrawStyle::Points:
            glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
            glPointSize(kPointSize);
            return;
    }
}

// Resets everything any style may have set, so it needs no style argument.
void endDrawStyle() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_COPY);
    glPointSize(1);
}
