// PLY: the "vertex" element's x y z (any scalar type), nx ny nz, red green blue [alpha] (integers
// scaled by their type's largest value, floats as they are) and s t, u v or texture_u texture_v; the
// "face" element's vertex_indices or vertex_index list, any count and index type, fanned; a
// "tristrips" element's strips (-1 starts a new strip). Every other element and property is passed
// over by its declared size.
//
// Two passes over the body: the first counts the triangles, so that the whole result is predicted
// against the model memory limit before anything is allocated; the second reads into arrays of
// their final size.
#include "model/PlyReader.h"

#include "model/MemoryPrediction.h"
#include "model/Mesh.h"
#include "model/ModelMemoryLimit.h"
#include "model/PlyHeader.h"
#include "model/PlyValues.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Role : uint8_t { Skip, X, Y, Z, NormalX, NormalY, NormalZ, Red, Green, Blue, Alpha, U, V, Indices };
// The first three values index the seen array in planElements, so Other has to stay last, or that
// array must grow.
enum class ElementKind : uint8_t { Vertex, Face, Strips, Other };

struct RoleName {
    const char* name;
    Role role;
};

// Several names share a role. If a vertex element has both "s" and "u", each is stored in turn and
// the later one in the file wins.
const RoleName kVertexRoles[] = {
    {"x", Role::X},
    {"y", Role::Y},
    {"z", Role::Z},
    {"nx", Role::NormalX},
    {"ny", Role::NormalY},
    {"nz", Role::NormalZ},
    {"red", Role::Red},
    {"green", Role::Green},
    {"blue", Role::Blue},
    {"alpha", Role::Alpha},
    {"diffuse_red", Role::Red},
    {"diffuse_green", Role::Green},
    {"diffuse_blue", Role::Blue},
    {"s", Role::U},
    {"t", Role::V},
    {"u", Role::U},
    {"v", Role::V},
    {"texture_u", Role::U},
    {"texture_v", Role::V},
    {"texture_s", Role::U},
    {"texture_t", Role::V},
};

// Says what to do with one property's value. The defaults pass it over, so a property that
// planElements does not touch is skipped.
struct PropertyPlan {
    Role role = Role::Skip;
    float scale = 1.0f;  // colours of an integer type: 1 / the type's largest value
};

// Runs parallel to a PlyElement: properties[p] here describes properties[p] there, and the walk
// indexes both with the same p.
struct ElementPlan {
    ElementKind kind = ElementKind::Other;
    std::vector<PropertyPlan> properties;
};

// Uint8 51 becomes 51 / 255 = 0.2. Floating types keep their value. Negative values of the signed
// types are not handled here but raised to 0 by clampedColour.
float colourScale(PlyType type) {
    switch (type) {
        case PlyType::Int8: return 1.0f / 127.0f;
        case PlyType::Uint8: return 1.0f / 255.0f;
        case PlyType::Int16: return 1.0f / 32767.0f;
        case PlyType::Uint16: return 1.0f / 65535.0f;
        case PlyType::Int32: return 1.0f / 2147483647.0f;
        case PlyType::Uint32: return 1.0f / 4294967295.0f;
        default: return 1.0f;
    }
}

Role vertexRole(const PlyProperty& property) {
    // A list holds any number of values, so it cannot fill a single vertex field, even when it is
    // named "x".
    if (property.list) return Role::Skip;
    for (const RoleName& entry : kVertexRoles)
        if (property.name == entry.name) return entry.role;
    return Role::Skip;
}

// The first element of each kind is read; later ones of a kind are passed over.
std::vector<ElementPlan> planElements(const PlyHeader& header) {
    std::vector<ElementPlan> plans(header.elements.size());
    bool seen[3] = {false, false, false};
    for (size_t e = 0; e < header.elements.size(); ++e) {
        const PlyElement& element = header.elements[e];
        ElementPlan& plan = plans[e];
        // Sized before the continue below, because readElement looks up a plan entry for each
        // property even in elements that are passed over.
        plan.properties.resize(element.properties.size());
        ElementKind kind = element.name == "vertex"      ? ElementKind::Vertex
                           : element.name == "face"      ? ElementKind::Face
                           : element.name == "tristrips" ? ElementKind::Strips
                                                         : ElementKind::Other;
        // Other is tested first: its value 3 would index past the end of seen. A repeated "vertex"
        // element keeps the kind Other, so its values never reach the vertex array, which is sized
        // for the first one.
        if (kind == ElementKind::Other || seen[static_cast<int>(kind)]) continue;
        seen[static_cast<int>(kind)] = true;
        plan.kind = kind;
        for (size_t p = 0; p < element.properties.size(); ++p) {
            const PlyProperty& property = element.properties[p];
            PropertyPlan& entry = plan.properties[p];
            if (kind == ElementKind::Vertex) {
                entry.role = vertexRole(property);
                // Set for all vertex properties, though store() applies it to the colour roles
                // only.
                entry.scale = colourScale(property.type);
            } else if (property.list && (property.name == "vertex_indices" || property.name == "vertex_index")) {
                entry.role = Role::Indices;
            }
        }
    }
    return plans;
}

bool hasRole(const ElementPlan& plan, Role role) {
    for (const PropertyPlan& property : plan.properties)
        if (property.role == role) return true;
    return false;
}

// The two passes over the body. Counting reads only what the triangle count needs; reading fills
// vertices and faces, which the count sized.
class BodyWalk {
public:
    // Keeps references and pointers only; the header, plans, reason and body bytes must stay alive
    // and unmoved through both passes.
    BodyWalk(const PlyHeader& header, const std::vector<ElementPlan>& plans, const uint8_t* body, const uint8_t* end,
             std::string& reason)
        : header(header), plans(plans), body(body), end(end), reason(reason) {}

    // Has to run before read(), whose face array is allocated from this number. Vertex indices are
    // not checked here, as nothing is stored yet.
    bool count(uint64_t& triangles) {
        counting = true;
        if (!walk()) return false;
        triangles = faceCount;
        return true;
    }

    // The vertex count is set before the walk starts, so indices can be checked even when the face
    // element stands before the vertex element in the file.
    bool read(MeshVertex* meshVertices, int32_t meshVertexCount, MeshFace* meshFaces, int32_t meshFaceCount) {
        counting = false;
        vertices = meshVertices;
        vertexCount = meshVertexCount;
        faces = meshFaces;
        faceLimit = static_cast<uint64_t>(meshFaceCount);
        faceCount = 0;
        // A pass that makes fewer triangles than were counted would leave unfilled entries at the
        // end of the array, so it fails too.
        return walk() && faceCount == faceLimit;
    }

private:
    bool walk() {
        // A fresh cursor for each walk, so both passes start at the body's first byte.
        PlyValueCursor cursor(body, end, header.encoding);
        for (size_t e = 0; e < header.elements.size(); ++e) {
            const PlyElement& element = header.elements[e];
            const ElementPlan& plan = plans[e];
            // Counting needs nothing from the vertices. Faces and strips are walked in both
            // passes.
            const bool skipped = plan.kind == ElementKind::Other || (counting && plan.kind == ElementKind::Vertex);
            // The quick way over a block: 1000 elements of 12 bytes are one jump of 12000. It
            // needs a binary body, since ASCII values vary in length, and an element without
            // lists.
            if (skipped && cursor.binary() && element.fixedBytes() != 0) {
                if (!cursor.skipBytes(element.count, element.fixedBytes())) {
                    reason = "PLY element \"" + element.name + "\": the body ends inside it";
                    return false;
                }
                continue;
            }
            // Without properties an element takes no bytes, so readPlyHeader accepts any count for
            // it, up to 999999999999999. Looping over that would do nothing for a very long time.
            if (element.properties.empty()) continue;
            for (uint64_t i = 0; i < element.count; ++i)
                if (!readElement(cursor, element, plan, skipped, i)) return false;
        }
        return true;
    }

    bool readElement(PlyValueCursor& cursor, const PlyElement& element, const ElementPlan& plan, bool skipped,
                     uint64_t index) {
        // The index stays in range because only the first vertex element has this kind, and
        // loadPly sizes the array by that element's count.
        MeshVertex* vertex = !skipped && plan.kind == ElementKind::Vertex ? &vertices[index] : nullptr;
        for (size_t p = 0; p < element.properties.size(); ++p) {
            const PlyProperty& property = element.properties[p];
            const PropertyPlan& entry = plan.properties[p];
            if (!property.list) {
                if (!vertex || entry.role == Role::Skip) {
                    // Unused values must still be passed over; otherwise the next property would
                    // be read from the wrong place.
                    if (!cursor.skip(property.type, 1)) return endsInside(element, index);
                    continue;
                }
                double value;
                if (!cursor.read(property.type, value)) return endsInside(element, index);
                store(*vertex, entry, static_cast<float>(value));
                continue;
            }
            double items;
            if (!cursor.read(property.countType, items)) return endsInside(element, index);
            // Signed count types can give -1, and an ASCII count may be written as 2.5. Testing
            // for the good case and negating it also rejects NaN, for which every comparison is
            // false. The upper bound is the largest uint32, so the cast below is exact.
            if (!(items >= 0 && items <= 4294967295.0 && items == std::floor(items)))
                return fail(element, index, "list count " + numberText(items) + " is not a count");
            const uint64_t itemCount = static_cast<uint64_t>(items);
            if (skipped || entry.role != Role::Indices) {
                if (!cursor.skip(property.type, itemCount)) return endsInside(element, index);
            } else if (plan.kind == ElementKind::Face && counting) {
                if (!cursor.skip(property.type, itemCount)) return endsInside(element, index);
                // A fan over n corners makes n - 2 triangles: a quad 2, a pentagon 3. The test
                // keeps the unsigned subtraction from wrapping for 0 or 1 corners. The number must
                // agree with the fan loop in readCorners, which fills the array sized by it.
                if (itemCount >= 3) faceCount += itemCount - 2;
            } else if (!readCorners(cursor, property.type, itemCount, element, index, plan.kind)) {
                return false;
            }
        }
        return true;
    }

    static void store(MeshVertex& vertex, const PropertyPlan& entry, float value) {
        switch (entry.role) {
            case Role::X: vertex.position[0] = value; break;
            case Role::Y: vertex.position[1] = value; break;
            case Role::Z: vertex.position[2] = value; break;
            case Role::NormalX: vertex.normal[0] = value; break;
            case Role::NormalY: vertex.normal[1] = value; break;
            case Role::NormalZ: vertex.normal[2] = value; break;
            case Role::Red: vertex.colour[0] = clampedColour(value * entry.scale); break;
            case Role::Green: vertex.colour[1] = clampedColour(value * entry.scale); break;
            case Role::Blue: vertex.colour[2] = clampedColour(value * entry.scale); break;
            case Role::Alpha: vertex.colour[3] = clampedColour(value * entry.scale); break;
            case Role::U: vertex.texCoord[0] = value; break;
            case Role::V: vertex.texCoord[1] = value; break;
            default: break;
        }
    }

    // NaN fails both comparisons and becomes 0. So do negative values, while anything above 1
    // becomes 1.
    static float clampedColour(float value) { return value > 1.0f ? 1.0f : value >= 0.0f ? value : 0.0f; }

    // A face's polygon or a strip's indices: counted (strips) or checked and turned into triangles.
    bool readCorners(PlyValueCursor& cursor, PlyType type, uint64_t itemCount, const PlyElement& element,
                     uint64_t index, ElementKind kind) {
        // The vector is a member so that its storage is reused from one face to the next; it has
        // to be emptied before each list.
        corners.clear();
        for (uint64_t k = 0; k < itemCount; ++k) {
            double value;
            if (!cursor.read(type, value)) return endsInside(element, index);
            // Tested before the range check, which would reject -1 as an index. In a face -1 gets
            // no such exception and fails when reading.
            if (kind == ElementKind::Strips && value == -1.0) {
                if (!endStrip()) return false;
                continue;
            }
            // vertexCount is set only by read(), hence the test for counting. The negated form
            // turns NaN away as well, and an accepted value is below an int32 count, so the cast
            // below loses nothing.
            if (!counting && !(value >= 0 && value < vertexCount && value == std::floor(value)))
                return fail(
                    element, index,
                    "vertex index " + numberText(value) + " outside the " + std::to_string(vertexCount) + " vertices");
            // When counting, only the number of corners matters, so a 0 stands in for the index,
            // which has not been checked and might not fit an int32.
            corners.push_back(static_cast<int32_t>(counting ? 0 : value));
        }
        // The last strip needs no -1 after it. If the list did end in -1, corners is empty by now
        // and this adds nothing.
        if (kind == ElementKind::Strips) return endStrip();
        // Corners 0 1 2 3 become (0, 1, 2) and (0, 2, 3). Fewer than three corners make no
        // triangle, as in the count.
        for (size_t k = 2; k < corners.size(); ++k)
            if (!addFace(corners[0], corners[k - 1], corners[k])) return false;
        return true;
    }

    // Every second triangle of a strip is turned back, so that all keep the first one's winding.
    bool endStrip() {
        // Strip 0 1 2 3 gives (0, 1, 2) at k = 2 and (2, 1, 3) at k = 3. Triangles with repeated
        // indices are kept, in the count as well as in the array.
        for (size_t k = 2; k < corners.size(); ++k) {
            const bool even = k % 2 == 0;
            if (!addFace(corners[even ? k - 2 : k - 1], corners[even ? k - 1 : k - 2], corners[k])) return false;
        }
        // The next strip shares no corners with this one, and it starts again with an even k, so
        // with the unturned winding.
        corners.clear();
        return true;
    }

    bool addFace(int32_t a, int32_t b, int32_t c) {
        if (!counting) {
            // Guards the end of the face array. No reason is set here; loadPly recognises this
            // case by the empty string.
            if (faceCount == faceLimit) return false;
            faces[faceCount] = MeshFace{{a, b, c}, {0.0f, 0.0f, 0.0f}};
        }
        ++faceCount;
        return true;
    }

    static std::string numberText(double value) {
        // Seventeen significant digits tell any two doubles apart, and the longest such text,
        // about 24 characters, fits the buffer.
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }

    // Covers each failed read or skip of a value in readElement and readCorners. Returning false
    // lets callers set the reason and leave in one statement.
    bool endsInside(const PlyElement& element, uint64_t index) {
        reason = "PLY element \"" + element.name + "\" " + std::to_string(index) + " of " +
                 std::to_string(element.count) + ": the body ends or a value is not a number";
        return false;
    }

    bool fail(const PlyElement& element, uint64_t index, const std::string& why) {
        reason = "PLY element \"" + element.name + "\" " + std::to_string(index) + ": " + why;
        return false;
    }

    const PlyHeader& header;
    const std::vector<ElementPlan>& plans;
    const uint8_t* body;
    const uint8_t* end;
    std::string& reason;
    bool counting = true;
    MeshVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    MeshFace* faces = nullptr;
    uint64_t faceCount = 0;
    uint64_t faceLimit = 0;
    std::vector<int32_t> corners;
};

const float kZero[3] = {0.0f, 0.0f, 0.0f};
const float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

Model* refused(DataBuffer& buffer, const std::string& reason) {
    buffer.refuse(reason);
    return nullptr;
}

}  // namespace

Model* loadPly(DataBuffer& buffer) {
    // Tested before the pointers below are formed, so that there is at least one byte to read from
    // position on.
    if (!buffer.data || buffer.atEnd()) return refused(buffer, "not a PLY file: it is empty");
    const uint8_t* begin = buffer.data + buffer.position;
    const uint8_t* end = buffer.data + buffer.length;
    PlyHeader header;
    std::string reason;
    if (!readPlyHeader(begin, static_cast<size_t>(end - begin), header, reason)) return refused(buffer, reason);
    const std::vector<ElementPlan> plans = planElements(header);

    // At most one plan has the Vertex kind, so the loop has a single match. The pointer stays
    // valid because plans is const and never resized.
    const ElementPlan* vertexPlan = nullptr;
    uint64_t vertexCount = 0;
    for (size_t e = 0; e < plans.size(); ++e)
        if (plans[e].kind == ElementKind::Vertex) {
            vertexPlan = &plans[e];
            vertexCount = header.elements[e].count;
        }
    if (!vertexPlan) return refused(buffer, "PLY without a vertex element");
    if (!hasRole(*vertexPlan, Role::X) || !hasRole(*vertexPlan, Role::Y) || !hasRole(*vertexPlan, Role::Z))
        return refused(buffer, "PLY vertex element without x, y and z");
    // Mesh counts and face indices are int32, and readCorners relies on this bound when it casts
    // an index.
    if (vertexCount > INT32_MAX) return refused(buffer, "PLY with more than 2147483647 vertices");

    BodyWalk walk(header, plans, begin + header.bodyOffset, end, reason);
    uint64_t triangles = 0;
    if (!walk.count(triangles)) return refused(buffer, reason);
    // Also the outcome when face or strip elements exist but none has three corners.
    if (triangles == 0) return refused(buffer, "PLY without faces (a point cloud has nothing to draw)");
    if (triangles > INT32_MAX) return refused(buffer, "PLY faces make more than 2147483647 triangles");

    // Both totals are known now and no mesh array exists yet. Keep this ahead of the allocations
    // below, or a file with huge counts would get its memory before it is refused.
    MemoryPrediction prediction;
    prediction.add(vertexCount, Mesh::kBytesPerVertex);
    if (!prediction.add(triangles, Mesh::kBytesPerFace)) return refused(buffer, kModelTooLargeReason);

    const int32_t meshVertexCount = static_cast<int32_t>(vertexCount);
    const int32_t meshFaceCount = static_cast<int32_t>(triangles);
    std::unique_ptr<MeshVertex[]> vertices(new MeshVertex[static_cast<size_t>(meshVertexCount)]);
    // Defaults for whatever the file leaves out. Reading overwrites only the fields that have a
    // property: with red, green and blue but no alpha, alpha stays 1.
    for (int32_t i = 0; i < meshVertexCount; ++i) {
        vertices[i] = MeshVertex{};
        vertices[i].position[3] = 1.0f;
        for (float& c : vertices[i].colour) c = 1.0f;
    }
    std::unique_ptr<MeshFace[]> faces(new MeshFace[static_cast<size_t>(meshFaceCount)]);
    // reason is still empty if the walk failed without a message of its own, that is, when the
    // number of triangles does not match the count.
    if (!walk.read(vertices.get(), meshVertexCount, faces.get(), meshFaceCount))
        return refused(buffer, reason.empty() ? "PLY faces differ between two reads" : reason);
    // The whole buffer counts as used; bytes after the last element are not looked at.
    buffer.position = buffer.length;

    // The mesh adopts both arrays once it is made; until then they are freed here on failure.
    auto mesh = std::make_unique<Mesh>("", meshVertexCount, vertices.get(), faces.get(), meshFaceCount, false);
    // Released only after make_unique has returned. If it threw, the two unique_ptrs would still
    // own the arrays and free them.
    vertices.release();
    faces.release();
    mesh->computeFaceNormals();
    // All three components are required, since a normal with one missing would mix file values
    // with the default 0. For colours one channel is enough, as the others keep their default of
    // 1.
    mesh->fileNormals = hasRole(*vertexPlan, Role::NormalX) && hasRole(*vertexPlan, Role::NormalY) &&
                        hasRole(*vertexPlan, Role::NormalZ);
    mesh->fileColours = hasRole(*vertexPlan, Role::Red) || hasRole(*vertexPlan, Role::Green) ||
                        hasRole(*vertexPlan, Role::Blue) || hasRole(*vertexPlan, Role::Alpha);
    mesh->material.authored = mesh->fileColours;
    // The name is stored first, because prefixTexturePaths works on the paths the material already
    // holds.
    if (!header.textureFile.empty()) {
        mesh->material.maps[Material::kDiffuseSlot].fileName = header.textureFile;
        mesh->material.prefixTexturePaths(platform::directoryOf(buffer.path));
    }
    auto root = std::make_unique<ModelNode>();
    root->addChild("", mesh.release(), kZero, kIdentity);
    return root.release();
}
