#pragma once
#include <string>
#include <vector>

// Every key and mouse action of the viewer, as lines of text: shown by the F1 overlay and by --help.
std::vector<std::string> keyHelpLines();
