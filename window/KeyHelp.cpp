/*
 * Turns two fixed tables of keys and actions into lines of text, one per row and in table order.
 * Both public functions go through the same template, which takes the table's length from its
 * type, so a new row needs no count changed. The tables are text only: a key whose handling
 * changes elsewhere needs its row changed here as well.
 */
#include "window/KeyHelp.h"

namespace {

// A heading has no action; the other rows are a key and what it does.
struct HelpRow {
    const char* key;
    const char* action;
};

const HelpRow kRows[] = {
    {"Keys (lower case; upper-case letters do nothing):", nullptr},
    {"Escape", "quit"},
    {"Enter", "advance the scene's clock by one tick (30 ms)"},
    {"w / s", "move forward / back by 0.5"},
    {"a / d", "turn left / right by 0.1 radian"},
    {"Left / Right", "turn left / right by 0.02 radian"},
    {"Up / Down", "move forward / back by 0.2"},
    {"F1", "show or hide this help"},
    {"F2", "show or hide frames per second and milliseconds per frame"},
    {"F5", "put the camera back where it started"},
    {"F11", "switch between full screen and a window"},
    {"F12", "save the picture as screenshot-NNN.png beside the log"},
    {"Mouse:", nullptr},
    {"wheel", "look up or down, 7 degrees per notch"},
    {"drag", "move the camera right/left and up/down, one step per movement"},
};

// A model of the command line adds these; its orbit camera takes the mouse while it is active.
const HelpRow kModelRows[] = {
    {"With a MODEL:", nullptr},
    {"o", "switch between the orbit camera and the fly camera"},
    {"F3", "show or hide the model's information"},
    {"F4", "draw the model solid, with edges, as wireframe or as points"},
    {"F5", "put the active camera back where it started"},
    {"F6", "read the model again from its files"},
    {"left drag", "orbit: turn around the model"},
    {"right drag", "orbit: move the model (also Shift + left drag)"},
    {"wheel", "orbit: come closer or go farther"},
};

constexpr size_t kKeyColumn = 14;

template <size_t N>
std::vector<std::string> linesOf(const HelpRow (&rows)[N]) {
    std::vector<std::string> lines;
    for (const HelpRow& row : rows) {
        // Tested before the action is used, since appending a null pointer to a string is
        // undefined.
        if (!row.action) {
            lines.emplace_back(row.key);
            continue;
        }
        std::string line = "  ";
        line += row.key;
        // Pads to 16 characters so that the actions line up: "F1" gets 12 spaces after it. A key
        // longer than 14 characters would be cut here; "Left / Right" has 12.
        line.resize(2 + kKeyColumn, ' ');
        lines.push_back(line + row.action);
    }
    return lines;
}

}  // namespace

std::vector<std::string> keyHelpLines() { return linesOf(kRows); }

std::vector<std::string> modelKeyHelpLines() { return linesOf(kModelRows); }
