/*
 * Draws a mesh from its buffer objects through the fixed-function client arrays. Each stream pairs
 * a vertex field with the array it feeds; drawing points those arrays into the vertex buffer,
 * applies the material and issues one indexed call. Buffers must have been built beforehand, and
 * streams added, for anything to appear.
 */
#include "model/Mesh.h"

#include "engine/GLExtensions.h"

#include <cstddef>
#include <cstdint>

namespace {

// Byte offset in the vertex buffer of each stream source, in the order of streamsource.
constexpr uintptr_t kSourceOffsets[] = {offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                                        offsetof(MeshVertex, colour),   offsetof(MeshVertex, texCoord),
                                        offsetof(MeshVertex, tangent),  offsetof(MeshVertex, binormal)};
// The table is indexed by source number, so a new source without an offset must stop the build.
static_assert(sizeof kSourceOffsets / sizeof kSourceOffsets[0] == streamsource::kCount, "one offset per source");
constexpr GLsizei kStride = sizeof(MeshVertex);

// While a buffer is bound, GL reads the pointer argument as a byte offset into it.
const GLvoid* bufferOffset(uintptr_t offset) { return reinterpret_cast<const GLvoid*>(offset); }

void enableStream(const AttributeStream& stream) {
    // The check keeps the table lookup in range; a stream with an unknown source or kind is
    // ignored.
    if (stream.source < 0 || stream.source >= streamsource::kCount) return;
    const GLvoid* offset = bufferOffset(kSourceOffsets[stream.source]);
    switch (stream.kind) {
        case streamkind::kVertex:
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(4, GL_FLOAT, kStride, offset);
            return;
        case streamkind::kNormal:
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, kStride, offset);
            return;
        case streamkind::kColour:
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, kStride, offset);
            return;
        default:
            break;
    }
    if (stream.kind < streamkind::kTextureUnit0 || stream.kind > streamkind::kLastTextureUnit) return;
    int32_t unit = stream.kind - streamkind::kTextureUnit0;
    // Without the client-unit entry only unit 0, the current one, can be fed.
    if (glext::glClientActiveTextureARB)
        glext::glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    else if (unit != 0)
        return;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Texture coordinates are two floats; other sources, such as a tangent sent to a texture unit,
    // pass three.
    glTexCoordPointer(stream.source == streamsource::kTextureCoordinate ? 2 : 3, GL_FLOAT, kStride, offset);
}

}  // namespace

// When two streams feed the same kind, the later one's pointer wins.
void Mesh::addStream(int32_t source, int32_t kind) { streams.push_back(AttributeStream{source, kind}); }

void Mesh::draw() const {
    using glext::glBindBufferARB;
    // Without buffers the client arrays would point into address 0: such a mesh draws nothing.
    if (vertexBuffer == 0 || indexBuffer == 0 || !glBindBufferARB) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // The pointer calls record the buffer bound at that moment, so this must come before the
    // streams are enabled.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
    for (const AttributeStream& stream : streams) enableStream(stream);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
    material.apply();
    // The offset 0 means the start of the bound index buffer, whose entries are 32-bit to match
    // GL_UNSIGNED_INT.
    glDrawElements(GL_TRIANGLES, faceCount * 3, GL_UNSIGNED_INT, bufferOffset(0));
    // Left bound, the buffers would turn later client-memory pointers into offsets.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    glPopClientAttrib();
}
