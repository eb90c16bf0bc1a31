#include "model/Mesh.h"

#include "engine/GLExtensions.h"

#include <cstdint>

namespace {

// Byte offset in the vertex buffer of each stream source.
constexpr uintptr_t kSourceOffsets[] = {0, 16, 60, 52, 28, 40};
constexpr int32_t kSourceCount = sizeof kSourceOffsets / sizeof kSourceOffsets[0];
constexpr int32_t kTextureCoordinateSource = 3;
constexpr GLsizei kStride = sizeof(MeshVertex);

const GLvoid* bufferOffset(uintptr_t offset) { return reinterpret_cast<const GLvoid*>(offset); }

void enableStream(const AttributeStream& stream) {
    if (stream.source < 0 || stream.source >= kSourceCount) return;
    const GLvoid* offset = bufferOffset(kSourceOffsets[stream.source]);
    switch (stream.kind) {
        case 0:
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(4, GL_FLOAT, kStride, offset);
            return;
        case 1:
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, kStride, offset);
            return;
        case 2:
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, kStride, offset);
            return;
        default:
            break;
    }
    if (stream.kind < 10 || stream.kind > 17) return;
    int32_t unit = stream.kind - 10;
    // Without the client-unit entry only unit 0, the current one, can be fed.
    if (glext::glClientActiveTextureARB)
        glext::glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    else if (unit != 0)
        return;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(stream.source == kTextureCoordinateSource ? 2 : 3, GL_FLOAT, kStride, offset);
}

}  // namespace

void Mesh::addStream(int32_t source, int32_t kind) { streams.push_back(AttributeStream{source, kind}); }

void Mesh::draw() const {
    using glext::glBindBufferARB;
    // Without buffers the client arrays would point into address 0: such a mesh draws nothing.
    if (vertexBuffer == 0 || indexBuffer == 0 || !glBindBufferARB) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
    for (const AttributeStream& stream : streams) enableStream(stream);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
    material.apply();
    glDrawElements(GL_TRIANGLES, faceCount * 3, GL_UNSIGNED_INT, bufferOffset(0));
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    glPopClientAttrib();
}
