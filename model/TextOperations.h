#pragma once
#include <string>
#include <string_view>

// The small text operations the OBJ and ASE readers share. White space is what isspace accepts in
// the C locale: space, tab, LF, VT, FF, CR.

// Without leading and trailing white space.
std::string trim(const std::string& text);

// Every tab replaced by a space.
std::string tabsToSpaces(const std::string& text);

struct SplitText {
    std::string token;  // up to the first space or tab (the whole text when there is none)
    std::string rest;   // after it, trimmed, tabs turned into spaces
};
SplitText splitFirst(const std::string& text);

// Without its first and last character when it begins with a double or single quote.
std::string unquote(const std::string& text);

// The same operations on views, for the readers' inner loops. splitFirstView leaves tabs in the rest:
// every later split and number conversion treats a tab as a space, so the results are the same.
std::string_view trimView(std::string_view text);
struct SplitView {
    std::string_view token;
    std::string_view rest;
};
SplitView splitFirstView(std::string_view text);
