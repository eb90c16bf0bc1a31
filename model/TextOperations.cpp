/*
 * Cuts white space, splits off the first word and strips quotes from text. The view functions do
 * the scanning and return slices of the caller's characters, so that text must outlive them, while
 * the string functions return copies of their own.
 */
#include "model/TextOperations.h"

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string_view trimView(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

SplitView splitFirstView(std::string_view text) {
    size_t cut = 0;
    while (cut < text.size() && text[cut] != ' ' && text[cut] != '\t') ++cut;
    if (cut == text.size()) return {text, std::string_view()};
    // The separator goes with the trim: "f \t1 2 " gives "f" and "1 2". Text that starts with a
    // space gives an empty token, as cut stays 0.
    return {text.substr(0, cut), trimView(text.substr(cut))};
}

std::string trim(const std::string& text) { return std::string(trimView(text)); }

std::string tabsToSpaces(const std::string& text) {
    std::string converted = text;
    for (char& c : converted)
        if (c == '\t') c = ' ';
    return converted;
}

SplitText splitFirst(const std::string& text) {
    SplitView parts = splitFirstView(text);
    return {std::string(parts.token), tabsToSpaces(std::string(parts.rest))};
}

std::string unquote(const std::string& text) {
    if (text.empty() || (text[0] != '"' && text[0] != '\'')) return text;
    // The first and the last character go, whatever the last one is; a lone quote leaves nothing.
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}
