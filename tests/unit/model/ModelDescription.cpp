/*
 * Streams the vertices and faces of the root's direct children into one string, which a test can
 * compare as plain text. The root's own mesh and deeper levels are not visited.
 */
#include "tests/unit/model/ModelDescription.h"

#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ModelNode.h"

#include <sstream>

namespace testsupport {

std::string describeModel(const ModelNode* root) {
    if (!root) return "null";
    std::ostringstream out;
    for (const ModelLink* link : root->children) {
        // A link without a node and a node without a mesh both end up as "[-]".
        const Mesh* mesh = link->child ? link->child->mesh : nullptr;
        if (!mesh) {
            out << "[-]";
            continue;
        }
        out << '[';
        for (int32_t i = 0; i < mesh->vertexCount; ++i) {
            const MeshVertex& v = mesh->vertices[i];
            out << (i ? ", " : "") << v.position[0] << ' ' << v.position[1] << ' ' << v.position[2] << '/'
                << v.texCoord[0] << ' ' << v.texCoord[1];
        }
        out << " |";
        for (int32_t i = 0; i < mesh->faceCount; ++i) {
            const MeshFace& f = mesh->faces[i];
            // A mesh without faces ends in " |]".
            out << (i ? ", " : " ") << f.index[0] << ' ' << f.index[1] << ' ' << f.index[2];
        }
        out << ']';
    }
    return out.str();
}

}  // namespace testsupport
