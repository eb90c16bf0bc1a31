#pragma once
#include <string>
#include <vector>

// Lines of GLUT bitmap text (9 × 15 pixels a character) on a darkened panel, drawn over whatever the
// frame holds. Lines wider than the view wrap; when they are then taller than it, the 8 × 13 font
// is used. Every GL state it changes is restored: attributes, the projection and modelview
// matrices and the current shader program.
enum class PanelPlace { Centre, TopLeft, TopRight, BottomLeft };
void drawTextPanel(const std::vector<std::string>& lines, PanelPlace place, int viewportWidth, int viewportHeight);

// The lines cut at spaces to at most columns characters (a word longer than that is cut); a
// continuation is indented to the text after the line's first wide gap.
std::vector<std::string> wrapPanelLines(const std::vector<std::string>& lines, size_t columns);

// How a panel's lines are laid out for a view: the font (0: 9 × 15, 1: 8 × 13), the wrapped lines and
// the panel's size in pixels.
struct TextPanelLayout {
    int font = 0;
    int lineHeight = 0;
    std::vector<std::string> lines;
    int width = 0;
    int height = 0;
};
TextPanelLayout layoutTextPanel(const std::vector<std::string>& lines, int viewportWidth, int viewportHeight);
