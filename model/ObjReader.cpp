// OBJ: "v" positions, "vt" texture coordinates and "f" faces (any number of corners, fanned around
// the first). Normals, materials, object and group names are not read. A group ends when a line
// whose keyword begins with "v" follows face lines, and at the end of the text.
#include "model/ObjReader.h"

#include "model/NumberScan.h"
#include "model/ObjGroup.h"
#include "model/TextLines.h"
#include "model/TextOperations.h"
#include "texture/DataBuffer.h"

namespace {

enum class LineKind { none, vertex, face };

}  // namespace

Model* loadObj(DataBuffer& buffer) {
    Model* root = new ModelNode;
    ObjGroup group;
    LineKind last = LineKind::none;
    bool textured = false;
    std::string_view line;
    while (readTextLine(buffer, line)) {
        line = trimView(line);
        if (line.empty() || line[0] == '#') continue;
        SplitView split = splitFirstView(line);
        if (split.token[0] == 'v' && last == LineKind::face) group.end(*root);
        if (split.token == "v") {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            void* outputs[] = {&x, &y, &z};
            scanNumbers(split.rest, "%f %f %f", outputs);
            group.addPosition(x, y, z);
            last = LineKind::vertex;
        } else if (split.token == "vt") {
            float u = 0.0f, v = 0.0f;
            void* outputs[] = {&u, &v};
            scanNumbers(split.rest, "%f %f", outputs);
            group.addTexCoord(u, v);
            textured = true;
            last = LineKind::vertex;
        } else if (split.token == "f") {
            group.addFace(split.rest, textured);
            last = LineKind::face;
        }
    }
    if (group.hasTriangles()) group.end(*root);
    return root;
}
