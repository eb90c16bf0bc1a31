/*
 * Parses ASCII STL in one forward pass: Words cuts the text and counts lines, and AsciiParser
 * checks each word against the grammar while appending to the caller's vectors. The first mismatch
 * writes the reason and passes false up through the calls. Facets and solids appended before a
 * failure stay in the vectors, so the result must be checked before they are used.
 */
#include "model/StlAscii.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <string_view>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Only the text's side is lowered, so keyword must be given in lower case. The final length check
// keeps "facets" from matching "facet".
bool sameWord(std::string_view word, const char* keyword) {
    size_t i = 0;
    for (; keyword[i] != '\0'; ++i)
        if (i >= word.size() || std::tolower(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
    return i == word.size();
}

// Words between blanks, with the line each one is on.
class Words {
public:
    Words(const char* begin, const char* end) : at(begin), end(end) {}

    bool next(std::string_view& word) {
        while (at < end && isBlank(*at)) {
            // CR LF counts once, at its LF; a CR without one counts by itself.
            if (*at == '\n' || (*at == '\r' && (at + 1 == end || at[1] != '\n'))) ++line;
            ++at;
        }
        if (at == end) return false;
        const char* start = at;
        while (at < end && !isBlank(*at)) ++at;
        word = std::string_view(start, static_cast<size_t>(at - start));
        return true;
    }

    // The rest of the current line, without blanks around it.
    std::string_view restOfLine() {
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
        const char* start = at;
        while (at < end && *at != '\n' && *at != '\r') ++at;
        // The line end stays unread, so that next() still counts it.
        const char* last = at;
        while (last > start && isBlank(last[-1])) --last;
        return std::string_view(start, static_cast<size_t>(last - start));
    }

    // After next() this is the line of the word just returned, since the blanks behind it are not
    // yet passed.
    int line = 1;

private:
    const char* at;
    const char* end;
};

class AsciiParser {
public:
    AsciiParser(const char* begin, const char* end, std::vector<StlSolid>& solids, std::vector<StlFacet>& facets,
                std::string& reason)
        : words(begin, end), solids(solids), facets(facets), reason(reason) {}

    bool parse() {
        std::string_view word;
        if (!words.next(word) || !sameWord(word, "solid")) return fail("the text does not begin with \"solid\"");
        for (;;) {
            // firstFacet indexes the vector that all solids share; the count stays 0 until
            // closeSolid().
            solids.push_back(StlSolid{std::string(words.restOfLine()), facets.size(), 0});
            // A text that ends without its endsolid keeps the facets it completed.
            bool ended = false;
            while (!ended) {
                if (!words.next(word)) return closeSolid();
                if (sameWord(word, "facet")) {
                    if (!facet()) return false;
                } else if (sameWord(word, "endsolid")) {
                    // A name may follow endsolid. It is dropped unchecked, or its first word would
                    // be taken for the next "solid".
                    words.restOfLine();
                    ended = true;
                } else {
                    return expected("\"facet\" or \"endsolid\"", word);
                }
            }
            closeSolid();
            if (!words.next(word)) return true;
            if (!sameWord(word, "solid")) return expected("\"solid\" after \"endsolid\"", word);
        }
    }

private:
    bool closeSolid() {
        // A solid starting at facet 12 when the vector has reached 20 holds 8. The constant true
        // lets parse() return this call directly.
        solids.back().facetCount = facets.size() - solids.back().firstFacet;
        return true;
    }

    // Triangles are appended as soon as their third corner is read, before endloop and endfacet
    // are checked.
    bool facet() {
        StlFacet facet;
        if (!keyword("normal") || !numbers(facet.normal, 3) || !keyword("outer") || !keyword("loop")) return false;
        float polygon[3][3];
        int corners = 0;
        std::string_view word;
        for (;;) {
            if (!words.next(word)) return fail("the text ends inside a facet");
            if (sameWord(word, "endloop")) break;
            if (!sameWord(word, "vertex")) return expected("\"vertex\" or \"endloop\"", word);
            // Corners past the third are fanned around the first: each adds a facet.
            float* corner = polygon[corners < 3 ? corners : 2];
            // The previous corner moves to slot 1 before slot 2 is overwritten, while slot 0 keeps
            // the first. Corners A B C D thus give A B C, then A C D.
            if (corners >= 3)
                for (int axis = 0; axis < 3; ++axis) polygon[1][axis] = polygon[2][axis];
            if (!numbers(corner, 3)) return false;
            if (++corners >= 3) {
                // Flattens corner by corner: index 7 takes corner 2, axis 1.
                for (int axis = 0; axis < 9; ++axis) facet.corners[axis] = polygon[axis / 3][axis % 3];
                facets.push_back(facet);
            }
        }
        if (corners < 3) return fail("a facet with " + std::to_string(corners) + " vertices");
        return keyword("endfacet");
    }

    bool keyword(const char* name) {
        std::string_view word;
        if (!words.next(word)) return fail("the text ends inside a facet");
        // expected() returns false, so a mismatch both records the reason and fails.
        return sameWord(word, name) || expected("\"" + std::string(name) + "\"", word);
    }

    bool numbers(float* values, int count) {
        for (int i = 0; i < count; ++i) {
            std::string_view word;
            if (!words.next(word)) return fail("the text ends inside a facet");
            const char* first = word.data();
            const char* last = first + word.size();
            // from_chars takes no leading '+'.
            if (*first == '+' && last - first > 1) ++first;
            fast_float::from_chars_result result = fast_float::from_chars(first, last, values[i]);
            // A number followed by other characters, such as 1.0mm, is refused. The message shows
            // word, which still has its leading '+'.
            if (result.ec != std::errc() || result.ptr != last) return expected("a number", word);
        }
        return true;
    }

    bool expected(const std::string& what, std::string_view found) {
        std::string shown;
        // Keeps the message short and printable: at most 24 characters, with '?' for anything
        // outside printable ASCII.
        for (char c : found.substr(0, 24)) shown += c >= ' ' && c <= '~' ? c : '?';
        return fail("expected " + what + ", found \"" + shown + "\"");
    }

    bool fail(const std::string& why) {
        reason = "ASCII STL line " + std::to_string(words.line) + ": " + why;
        return false;
    }

    Words words;
    std::vector<StlSolid>& solids;
    std::vector<StlFacet>& facets;
    std::string& reason;
};

}  // namespace

bool readAsciiStl(const char* begin, const char* end, std::vector<StlSolid>& solids, std::vector<StlFacet>& facets,
                  std::string& reason) {
    return AsciiParser(begin, end, solids, facets, reason).parse();
}
