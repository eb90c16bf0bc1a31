#pragma once
#include <string>
#include <vector>

// Lines of GLUT bitmap text (9 × 15 pixels a character) on a darkened panel, drawn over whatever the
// frame holds. Every GL state it changes is restored: attributes, the projection and modelview
// matrices and the current shader program.
enum class PanelPlace { Centre, TopLeft, BottomLeft };
void drawTextPanel(const std::vector<std::string>& lines, PanelPlace place, int viewportWidth, int viewportHeight);
