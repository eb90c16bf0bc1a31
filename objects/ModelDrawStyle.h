#pragma once

// How the user's model is drawn: its faces, its faces with their edges over them, only the edges,
// or only the vertices.
enum class ModelDrawStyle { Solid, SolidWithEdges, Wireframe, Points };

ModelDrawStyle nextDrawStyle(ModelDrawStyle style);
const char* drawStyleName(ModelDrawStyle style);

// Calls draw with the polygon state of the style (twice for solid with edges: the edges are drawn
// black, a little towards the eye). Leaves polygon mode fill, polygon offset and logic op off.
template <typename Draw>
void drawInStyle(ModelDrawStyle style, Draw&& draw);

// The state around each call of draw, split out so the template stays small.
void beginDrawStyle(ModelDrawStyle style, bool edgePass);
void endDrawStyle();

template <typename Draw>
void drawInStyle(ModelDrawStyle style, Draw&& draw) {
    beginDrawStyle(style, false);
    draw();
    endDrawStyle();
    if (style != ModelDrawStyle::SolidWithEdges) return;
    beginDrawStyle(style, true);
    draw();
    endDrawStyle();
}
