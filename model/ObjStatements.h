#pragma once
#include "model/ObjLineRuns.h"
#include "model/TextLines.h"

#include <cstddef>
#include <cstring>
#include <string_view>

// The statements of an OBJ text and where its meshes end, walked the same way by the counting pass
// and the reading pass, so both see the same groups. A line is trimmed of white space (isspace in
// the C locale), skipped when empty or a comment, and split at its first space or tab into the
// keyword (compared exactly) and the rest, trimmed.
//
// A mesh ends when a line whose keyword begins with "v" follows face lines (a new group), when
// usemtl names another material after face lines (a new run of one material), and at the end.
// The handler's calls: position, texCoord, face (the rest), useMaterial (the name, after the mesh
// end it may cause), materialLibrary (the rest), endMesh (false at the end of the text).
//
// A handler with kReadsNormals also gets normal (the rest of a "vn" line) and plainNormal (see
// walk). For it a "vn" line is a vertex line like "v" and "vt": a run of them after face lines ends
// the mesh once. For the others a "vn" line only ends the mesh, each time it follows face lines.
namespace objtext {

inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Statement {
    std::string_view keyword;
    std::string_view rest;
};

// False for an empty line or a comment.
inline bool splitStatement(std::string_view line, Statement& statement) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (p != end && isSpace(*p)) ++p;
    if (p == end || *p == '#') return false;
    while (isSpace(end[-1])) --end;
    const char* cut = p;
    while (cut != end && *cut != ' ' && *cut != '\t') ++cut;
    statement.keyword = std::string_view(p, static_cast<size_t>(cut - p));
    while (cut != end && isSpace(*cut)) ++cut;
    statement.rest = std::string_view(cut, static_cast<size_t>(end - cut));
    return true;
}

// The forms nearly every line of a big file takes, split without the general trimming: "v ", "vt "
// or "f ", then a rest with no white space at either end. False for anything else.
inline bool splitCommonStatement(std::string_view line, Statement& statement) {
    const size_t size = line.size();
    if (size < 3 || isSpace(line[size - 1])) return false;
    const char* p = line.data();
    size_t keyword = 0;
    if (p[1] == ' ' && (p[0] == 'v' || p[0] == 'f'))
        keyword = 1;
    else if (size > 3 && p[0] == 'v' && p[1] == 't' && p[2] == ' ')
        keyword = 2;
    if (keyword == 0 || isSpace(p[keyword + 1])) return false;
    statement.keyword = line.substr(0, keyword);
    statement.rest = line.substr(keyword + 1);
    return true;
}

// Reads plain lines of one keyword one after another, as long as the next line starts with prefix
// (the keyword and its space): readLine(rest) reads the line whose rest starts there and gives the
// next line's start, or null when the line is not plain. The start of the line after the last one
// read, or null when the first is not plain. Lines of one keyword in a row change nothing of where
// meshes end, so a run counts as its first line.
template <size_t N, typename ReadLine>
const char* readPlainRun(const char* rest, const char* end, const char (&prefix)[N], ReadLine readLine) {
    constexpr size_t kPrefix = N - 1;
    const char* read = nullptr;  // the start of the line after the last one read
    for (;;) {
        const char* next = readLine(rest);
        if (!next) return read;
        read = next;
        if (static_cast<size_t>(end - next) < 3 || std::memcmp(next, prefix, kPrefix) != 0) return next;
        rest = next + kPrefix;
    }
}

// A handler with kReadsPlainLines reads the plain "v ", "vt " and "f " lines itself (see ObjGroup),
// a run of them at a time: the walk passes it the bytes after the keyword and goes on where it says
// the run ended.
template <typename Handler>
void walk(const char* begin, const char* end, Handler& handler) {
    enum class Last { none, vertex, face };
    Last last = Last::none;
    bool facesInMesh = false;
    std::string_view material;
    // Every line whose keyword begins with "v" ends a mesh after face lines.
    auto vertexKeyword = [&] {
        if (last == Last::face) {
            handler.endMesh(true);
            facesInMesh = false;
        }
    };
    TextLineScanner lines(begin, end);
    std::string_view line;
    Statement s;
    while (!lines.atEnd()) {
        if constexpr (Handler::kReadsPlainLines) {
            // A plain line that is not read so is read as a statement below: a "v" or "vt" line
            // has then ended the mesh already and leaves last as vertex all the same.
            const char* p = lines.position();
            if (end - p >= 3) {
                const char* next = nullptr;
                if (p[1] == ' ' && p[0] == 'f') {
                    next = handler.plainFace(p + 2);
                    if (next) {
                        last = Last::face;
                        facesInMesh = true;
                    }
                } else if (p[0] == 'v' && (p[1] == ' ' || (p[1] == 't' && p[2] == ' '))) {
                    vertexKeyword();
                    last = Last::vertex;
                    next = p[1] == ' ' ? handler.plainPosition(p + 2) : handler.plainTexCoord(p + 3);
                } else if (p[0] == 'v' && p[1] == 'n' && p[2] == ' ') {
                    if constexpr (Handler::kReadsNormals) {
                        vertexKeyword();
                        last = Last::vertex;
                        next = handler.plainNormal(p + 3);
                    } else if (last != Last::face) {
                        // Normals are not read, and after no face line they end no mesh: passed over.
                        int64_t normals = 0;
                        next = runEnd(p + 3, end, "vn ", normals);
                    }
                }
                if (next) {
                    lines.skipTo(next);
                    continue;
                }
            }
        }
        lines.next(line);
        // Where normals are not read, a "vn" line only ends a mesh.
        if (!Handler::kReadsNormals && line.size() >= 3 && line[0] == 'v' && line[1] == 'n' && line[2] == ' ') {
            vertexKeyword();
            continue;
        }
        if (!splitCommonStatement(line, s) && !splitStatement(line, s)) continue;
        const std::string_view& k = s.keyword;
        if (k[0] == 'v') {
            vertexKeyword();
            if (k.size() == 1) {
                handler.position(s.rest);
                last = Last::vertex;
            } else if (k.size() == 2 && k[1] == 't') {
                handler.texCoord(s.rest);
                last = Last::vertex;
            } else if constexpr (Handler::kReadsNormals) {
                if (k.size() == 2 && k[1] == 'n') {
                    handler.normal(s.rest);
                    last = Last::vertex;
                }
            }
        } else if (k.size() == 1 && k[0] == 'f') {
            handler.face(s.rest);
            last = Last::face;
            facesInMesh = true;
        } else if (k == "usemtl") {
            // The next run starts a group of its own, so its position lines do not end it again.
            if (s.rest != material && facesInMesh) {
                handler.endMesh(true);
                facesInMesh = false;
                last = Last::none;
            }
            material = s.rest;
            handler.useMaterial(s.rest);
        } else if (k == "mtllib") {
            handler.materialLibrary(s.rest);
        }
    }
    handler.endMesh(false);
}

}  // namespace objtext
