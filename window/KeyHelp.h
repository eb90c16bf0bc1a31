#pragma once
#include <string>
#include <vector>

// Every key and mouse action of the viewer, as lines of text: shown by the F1 overlay and by --help.
std::vector<std::string> keyHelpLines();
// What a model of the command line adds: o, F3, F4, F5, F6 and the orbit camera's mouse.
std::vector<std::string> modelKeyHelpLines();
