/*
 * Lays out and draws text panels with GLUT bitmap fonts. drawTextPanel asks layoutTextPanel for
 * the font, wrapped lines and size, places the panel, then draws a translucent rectangle and the
 * text line by line. layoutTextPanel runs wrapPanelLines once per font tried, because a narrower
 * font allows more columns. Wrapping and layout make no GL calls; drawing needs a current context
 * and puts back the state it changes before returning.
 */
#include <GL/glew.h>

#include "window/TextPanel.h"

#include "engine/TexturingOff.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace {

// The fonts a panel tries, largest first: the first whose wrapped lines fit the view's height.
struct PanelFont {
    int charWidth;
    int lineHeight;
};
constexpr PanelFont kFonts[] = {{9, 17}, {8, 13}};
constexpr int kFontCount = 2;
void* glutFont(int index) { return index == 0 ? GLUT_BITMAP_9_BY_15 : GLUT_BITMAP_8_BY_13; }
constexpr int kPadding = 10;
constexpr int kMargin = 12;
// Dark enough that white text reads over the brightest sky.
constexpr float kPanelAlpha = 0.72f;

// Saves the matrix of one mode and leaves that mode selected with an identity matrix, so a glOrtho
// straight after it acts on the projection. Each call needs its popMatrix.
void pushMatrix(GLenum mode) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
}

void popMatrix(GLenum mode) {
    glMatrixMode(mode);
    glPopMatrix();
}

// Where a wrapped line's continuations start: under the text after its first wide gap (a key
// table's action column), unless that is past half the width.
size_t continuationIndent(const std::string& line, size_t columns) {
    const size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) return 0;
    const size_t gap = line.find("  ", text);
    const size_t column = gap == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap);
    return column == std::string::npos || column * 2 > columns ? 0 : column;
}

}  // namespace

std::vector<std::string> wrapPanelLines(const std::vector<std::string>& lines, size_t columns) {
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        // Short lines pass unchanged, which keeps empty ones as blank rows. Zero columns turns
        // wrapping off; the loop below could not advance with no room.
        if (columns == 0 || line.size() <= columns) {
            wrapped.push_back(line);
            continue;
        }
        const size_t indent = continuationIndent(line, columns);
        std::string rest = line;
        std::string prefix;
        // "F1  show the help" in 10 columns: the last space at or before 10 is at 8, giving "F1
        // show"; the indent of 4 then leaves room for 6, giving "    the" and "    help". The
        // indent is at most half the columns, so room stays above 0 and each pass shortens rest.
        while (prefix.size() + rest.size() > columns) {
            const size_t room = columns - prefix.size();
            size_t cut = rest.rfind(' ', room);
            const size_t text = rest.find_first_not_of(' ');
            // A space within or before the leading blanks would give a piece without text, so the
            // cut is made at the full room instead.
            if (cut == std::string::npos || text == std::string::npos || cut <= text) cut = room;
            wrapped.push_back(prefix + rest.substr(0, cut));
            const size_t next = rest.find_first_not_of(' ', cut);
            rest = next == std::string::npos ? std::string() : rest.substr(next);
            prefix.assign(indent, ' ');
        }
        if (!rest.empty()) wrapped.push_back(prefix + rest);
    }
    return wrapped;
}

TextPanelLayout layoutTextPanel(const std::vector<std::string>& given, int viewportWidth, int viewportHeight) {
    TextPanelLayout layout;
    for (layout.font = 0; layout.font < kFontCount; ++layout.font) {
        const PanelFont& font = kFonts[layout.font];
        // The margin and padding count on both sides: a view 640 wide leaves 596 pixels, which is
        // 66 columns of the 9-pixel font or 74 of the 8-pixel one. The floor of 8 below also
        // covers a negative result in tiny views.
        const int columns = (viewportWidth - 2 * kMargin - 2 * kPadding) / font.charWidth;
        layout.lines = wrapPanelLines(given, static_cast<size_t>(std::max(columns, 8)));
        size_t longest = 0;
        for (const std::string& line : layout.lines) longest = std::max(longest, line.size());
        layout.width = static_cast<int>(longest) * font.charWidth + 2 * kPadding;
        layout.height = static_cast<int>(layout.lines.size()) * font.lineHeight + 2 * kPadding;
        layout.lineHeight = font.lineHeight;
        // The last font is taken even when it does not fit. Breaking here keeps layout.font a
        // valid index; running the loop out would leave it at kFontCount.
        if (layout.height <= viewportHeight || layout.font == kFontCount - 1) break;
    }
    return layout;
}

void drawTextPanel(const std::vector<std::string>& given, PanelPlace place, int viewportWidth, int viewportHeight) {
    if (given.empty() || viewportWidth <= 0 || viewportHeight <= 0) return;
    const TextPanelLayout layout = layoutTextPanel(given, viewportWidth, viewportHeight);
    const std::vector<std::string>& lines = layout.lines;
    const int width = layout.width, height = layout.height;
    // Window coordinates, y up; a panel larger than the view starts at its top left.
    int left = kMargin, top = viewportHeight - kMargin;
    if (place == PanelPlace::Centre) {
        left = std::max(0, (viewportWidth - width) / 2);
        // Two lines of 17 make a panel 54 high, so in a view of 600 its top is at 327. For a panel
        // 700 high the min gives 600 instead of 650, which keeps the first lines in view.
        top = std::min(viewportHeight, (viewportHeight + height) / 2);
    } else if (place == PanelPlace::TopRight) {
        left = std::max(0, viewportWidth - kMargin - width);
    } else if (place == PanelPlace::BottomLeft) {
        top = std::min(viewportHeight, kMargin + height);
    }

    // glPushAttrib does not cover the bound program, so it is remembered by hand. The entry points
    // are GLEW pointers, null where the extension is absent.
    GLhandleARB program = 0;
    if (glGetHandleARB) program = glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
    if (program && glUseProgramObjectARB) glUseProgramObjectARB(0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    pushMatrix(GL_PROJECTION);
    // One unit is one pixel with the origin at the bottom left, so the panel coordinates can be
    // used directly.
    glOrtho(0, viewportWidth, 0, viewportHeight, -1, 1);
    pushMatrix(GL_MODELVIEW);

    disableTexturingOnEveryUnit();
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, kPanelAlpha);
    glRecti(left, top - height, left + width, top);

    glDisable(GL_BLEND);
    // Set before glRasterPos2i, because bitmaps take the colour that was current when the raster
    // position was set.
    glColor4f(1, 1, 1, 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int baseline = top - kPadding - static_cast<int>(i + 1) * layout.lineHeight + 4;
        glRasterPos2i(left + kPadding, baseline);
        glutBitmapString(glutFont(layout.font), reinterpret_cast<const unsigned char*>(lines[i].c_str()));
    }

    popMatrix(GL_MODELVIEW);
    popMatrix(GL_PROJECTION);
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();
    if (program && glUseProgramObjectARB) glUseProgramObjectARB(program);
}
