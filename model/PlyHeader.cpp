// PLY header: "ply", "format ENCODING VERSION", "element NAME COUNT", "property TYPE NAME",
// "property list COUNT_TYPE ITEM_TYPE NAME", "comment ...", "obj_info ...", "end_header". Lines end in
// LF, CR LF or CR; the body starts after end_header's line end. The counts are checked against the
// body's size here, so that no reader loop ever runs on a count the file cannot hold.
#include "model/PlyHeader.h"

#include <cstring>
#include <string_view>

namespace {

struct TypeName {
    const char* name;
    PlyType type;
};

// The names of the original format and the sized names later writers use.
const TypeName kTypeNames[] = {
    {"char", PlyType::Int8},       {"int8", PlyType::Int8},       {"uchar", PlyType::Uint8},
    {"uint8", PlyType::Uint8},     {"short", PlyType::Int16},     {"int16", PlyType::Int16},
    {"ushort", PlyType::Uint16},   {"uint16", PlyType::Uint16},   {"int", PlyType::Int32},
    {"int32", PlyType::Int32},     {"uint", PlyType::Uint32},     {"uint32", PlyType::Uint32},
    {"float", PlyType::Float32},   {"float32", PlyType::Float32}, {"double", PlyType::Float64},
    {"float64", PlyType::Float64},
};

// Names are compared whole and case-sensitively. type is written only on a match, so on false it
// keeps what it held before.
bool typeNamed(std::string_view name, PlyType& type) {
    for (const TypeName& entry : kTypeNames)
        if (name == entry.name) {
            type = entry.type;
            return true;
        }
    return false;
}

// The line from at to its line end; at moves past the line end. False at the end of the bytes.
bool nextLine(const char*& at, const char* end, std::string_view& line) {
    if (at >= end) return false;
    const char* start = at;
    while (at < end && *at != '\n' && *at != '\r') ++at;
    line = std::string_view(start, static_cast<size_t>(at - start));
    // The *at++ steps past the line end whichever byte it is; an LF right after a CR is then taken
    // with it, so "ply\r\nformat" yields no empty line between the two. A last line without a line
    // end is still returned, with at left at end.
    if (at < end && *at++ == '\r' && at < end && *at == '\n') ++at;
    return true;
}

// Runs of blanks and tabs separate words, so leading, trailing and doubled ones never make an
// empty word. The views point into the caller's bytes and must not outlive them.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool readCount(std::string_view text, uint64_t& count) {
    // Fifteen digits make at most 999999999999999, far below 2^64, so the sum below needs no
    // overflow check. Leading zeros use up digits too.
    if (text.empty() || text.size() > 15) return false;
    count = 0;
    for (char c : text) {
        // Signs, points and exponents all end here. count may then hold the digits read so far
        // ("12x" leaves 12), so it means something only after true.
        if (c < '0' || c > '9') return false;
        count = count * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

bool isIntegerType(PlyType type) { return type != PlyType::Float32 && type != PlyType::Float64; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The rest of a comment line after its keyword, without surrounding blanks.
std::string_view restAfter(std::string_view line, std::string_view keyword) {
    // The keyword must occur in the line, because find's result is used unchecked. line() makes
    // sure of it by matching the words first, and since each keyword is the first word of what it
    // is looked up in, the first hit is the right one. "comment TextureFile my wood.png" thus
    // gives "my wood.png".
    size_t at = line.find(keyword) + keyword.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    size_t end = line.size();
    while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return line.substr(at, end - at);
}

// Takes the header's lines one at a time in file order. The order carries meaning: a property
// belongs to the element added last. It fills the caller's header as it goes, so after a failure
// the header may be partly filled. Both references must outlive the parser.
class HeaderParser {
public:
    HeaderParser(PlyHeader& header, std::string& reason) : header(header), reason(reason) {}

    // False with the reason on a line that does not add up; done once end_header is read.
    bool line(std::string_view text, int number) {
        // Kept in a member so that fail() can name the line from any of the keyword methods.
        lineNumber = number;
        std::vector<std::string_view> words = wordsOf(text);
        if (words.empty()) return true;
        const std::string_view keyword = words[0];
        if (keyword == "comment") {
            // The texture's name may hold blanks: it is the rest of the line.
            if (words.size() >= 3 && words[1] == "TextureFile")
                header.textureFile = std::string(restAfter(restAfter(text, "comment"), "TextureFile"));
            return true;
        }
        if (keyword == "obj_info") return true;
        if (keyword == "format") return format(words);
        if (keyword == "element") return element(words);
        if (keyword == "property") return property(words);
        if (keyword == "end_header") {
            done = true;
            // fail() returns false after setting the reason, so the expression gives true only
            // when a format line came before.
            return formatSeen || fail("no format line");
        }
        return fail("unknown keyword " + quoted(keyword));
    }

    bool done = false;

private:
    bool fail(const std::string& why) {
        reason = "PLY header line " + std::to_string(lineNumber) + ": " + why;
        return false;
    }

    bool format(const std::vector<std::string_view>& words) {
        // Another format line could switch the encoding, and there is only one body to read with
        // it.
        if (formatSeen) return fail("a second format line");
        formatSeen = true;
        // Only the encoding word is required and read; the version after it is not looked at.
        if (words.size() < 2) return fail("format without an encoding");
        if (words[1] == "ascii")
            header.encoding = PlyEncoding::Ascii;
        else if (words[1] == "binary_little_endian")
            header.encoding = PlyEncoding::BinaryLittleEndian;
        else if (words[1] == "binary_big_endian")
            header.encoding = PlyEncoding::BinaryBigEndian;
        else
            return fail("format " + quoted(words[1]) + " unknown");
        return true;
    }

    bool element(const std::vector<std::string_view>& words) {
        if (words.size() != 3) return fail("element without a name and a count");
        PlyElement element;
        element.name = std::string(words[1]);
        // The element is still a local here, so a bad count adds nothing to header.elements.
        if (!readCount(words[2], element.count)) return fail("element count " + quoted(words[2]) + " is not a count");
        header.elements.push_back(std::move(element));
        return true;
    }

    bool property(const std::vector<std::string_view>& words) {
        if (header.elements.empty()) return fail("property outside an element");
        PlyProperty property;
        // "list" in the type's place decides the form: "property list uchar int vertex_indices"
        // has five words, "property float x" three.
        if (words.size() >= 2 && words[1] == "list") {
            if (words.size() != 5) return fail("list property without its count and item types");
            if (!typeNamed(words[2], property.countType)) return fail("property type " + quoted(words[2]) + " unknown");
            if (!typeNamed(words[3], property.type)) return fail("property type " + quoted(words[3]) + " unknown");
            // The count says how many items follow, so a float or double is turned down here,
            // before any body value is read.
            if (!isIntegerType(property.countType))
                return fail("list count type " + quoted(words[2]) + " is not an integer");
            property.list = true;
            property.name = std::string(words[4]);
        } else {
            if (words.size() != 3) return fail("property without a type and a name");
            if (!typeNamed(words[1], property.type)) return fail("property type " + quoted(words[1]) + " unknown");
            property.name = std::string(words[2]);
        }
        // Appending keeps the file's order, which is also the order of the values in the body. The
        // reader finds each value only by walking the properties in this order.
        header.elements.back().properties.push_back(std::move(property));
        return true;
    }

    PlyHeader& header;
    std::string& reason;
    int lineNumber = 0;
    bool formatSeen = false;
};

// Saturating, so that a product past 2^64 still reads as too much.
uint64_t product(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

}  // namespace

size_t plyTypeSize(PlyType type) {
    switch (type) {
        case PlyType::Int8:
        case PlyType::Uint8: return 1;
        case PlyType::Int16:
        case PlyType::Uint16: return 2;
        case PlyType::Int32:
        case PlyType::Uint32:
        case PlyType::Float32: return 4;
        case PlyType::Float64: return 8;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers
    // that warn about unhandled enumerators can point out a newly added type.
    return 0;
}

// Binary x, y and z floats give 12 bytes; a list with a uchar count gives 1, however many items it
// holds. An element without properties gives 0, so its count is not limited by the body's size.
uint64_t PlyElement::leastBytes(PlyEncoding encoding) const {
    uint64_t bytes = 0;
    for (const PlyProperty& property : properties)
        bytes += encoding == PlyEncoding::Ascii ? 2 : plyTypeSize(property.list ? property.countType : property.type);
    return bytes;
}

// Meant for binary bodies, where equal sizes let a whole element be jumped over. A return of 0
// means "walk it value by value", and comes from an element without properties as well.
size_t PlyElement::fixedBytes() const {
    size_t bytes = 0;
    for (const PlyProperty& property : properties) {
        if (property.list) return 0;
        bytes += plyTypeSize(property.type);
    }
    return bytes;
}

bool readPlyHeader(const uint8_t* bytes, size_t size, PlyHeader& header, std::string& reason) {
    const char* at = reinterpret_cast<const char*>(bytes);
    const char* end = at + size;
    std::string_view text;
    // nextLine has to run first, as it sets text. Blanks around "ply" are accepted, a second word
    // is not.
    if (!nextLine(at, end, text) || wordsOf(text).size() != 1 || wordsOf(text)[0] != "ply") {
        reason = "not a PLY file: the first line is not \"ply\"";
        return false;
    }
    HeaderParser parser(header, reason);
    // Numbering starts at 2 because the "ply" line was the first. Each turn uses up a line or
    // returns, so the loop ends even when end_header never comes.
    for (int number = 2; !parser.done; ++number) {
        if (!nextLine(at, end, text)) {
            reason = "PLY header without end_header";
            return false;
        }
        if (!parser.line(text, number)) return false;
    }
    header.bodyOffset = static_cast<size_t>(at - reinterpret_cast<const char*>(bytes));

    // In ASCII the last value needs no separator after it.
    uint64_t bodyBytes = size - header.bodyOffset + (header.encoding == PlyEncoding::Ascii ? 1 : 0);
    // A lower bound over all elements so far. Three ASCII values need 6 by leastBytes, and "0 0 0"
    // has 5 bytes plus the 1 added above, so it just fits.
    uint64_t needed = 0;
    for (const PlyElement& element : header.elements) {
        const uint64_t least = element.leastBytes(header.encoding);
        const uint64_t bytesOfElement = product(element.count, least);
        // The subtraction tests for overflow before adding. A sum that wrapped round would look
        // small and let an impossible count through.
        needed = bytesOfElement > UINT64_MAX - needed ? UINT64_MAX : needed + bytesOfElement;
        if (needed > bodyBytes) {
            reason = "PLY element \"" + element.name + "\": " + std::to_string(element.count) + " of at least " +
                     std::to_string(least) + " bytes each do not fit in the " +
                     std::to_string(size - header.bodyOffset) + " bytes after the header";
            return false;
        }
    }
    return true;
}
