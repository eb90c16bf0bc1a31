/*
 * Copies a mesh's vertices and triangle indices into two GL buffer objects and checks that the
 * driver really stored them. The index buffer is attempted once the vertex buffer has succeeded,
 * and a failure of either one removes both, so drawing never meets half a mesh.
 */
#include "model/Mesh.h"

#include "engine/GLExtensions.h"

#include <GL/glu.h>

#include <cstdint>
#include <vector>

namespace {

// A buffer the driver could not fill keeps size 0 (the error flag may be another call's, so the
// buffer itself is asked). The pending error then names the cause.
bool uploaded(GLenum target, GLsizeiptrARB bytes, std::string* failure) {
    // An empty array rightly leaves size 0, so it counts as uploaded. Without the query entry
    // point success is assumed. The buffer must still be bound to target when this runs.
    if (bytes == 0 || !glext::glGetBufferParameterivARB) return true;
    GLint size = 0;
    glext::glGetBufferParameterivARB(target, GL_BUFFER_SIZE_ARB, &size);
    if (size != 0) return true;
    if (failure) {
        const GLenum error = glGetError();
        *failure = "the graphics driver could not take the mesh's buffers";
        if (error != GL_NO_ERROR) *failure += std::string(": ") + reinterpret_cast<const char*>(gluErrorString(error));
    }
    return false;
}

}  // namespace

bool Mesh::buildBuffers(std::string* failure) {
    using glext::glBindBufferARB;
    using glext::glBufferDataARB;
    using glext::glGenBuffersARB;
    if (!glGenBuffersARB || !glBindBufferARB || !glBufferDataARB) return true;

    const GLsizeiptrARB vertexBytes = static_cast<GLsizeiptrARB>(vertexCount) * sizeof(MeshVertex);
    glGenBuffersARB(1, &vertexBuffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
    // GL copies the data during the call, so the pointer is not needed afterwards; the same lets
    // indices below be a local vector.
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, vertexBytes, vertices, GL_STREAM_DRAW_ARB);
    bool complete = uploaded(GL_ARRAY_BUFFER_ARB, vertexBytes, failure);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);

    if (complete) {
        // Corners lie face after face: corner 1 of face 2 lands at 2 × 3 + 1 = 7.
        std::vector<uint32_t> indices(static_cast<size_t>(faceCount) * 3);
        for (int32_t i = 0; i < faceCount; ++i)
            for (int corner = 0; corner < 3; ++corner)
                indices[static_cast<size_t>(i) * 3 + corner] = static_cast<uint32_t>(faces[i].index[corner]);
        const GLsizeiptrARB indexBytes = static_cast<GLsizeiptrARB>(indices.size() * sizeof(uint32_t));
        glGenBuffersARB(1, &indexBuffer);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
        glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBytes, indices.data(), GL_STATIC_DRAW_ARB);
        complete = uploaded(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBytes, failure);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    if (complete) return true;
    // Drawing from a buffer the driver never filled is what crashes it.
    if (glext::glDeleteBuffersARB) {
        if (vertexBuffer) glext::glDeleteBuffersARB(1, &vertexBuffer);
        if (indexBuffer) glext::glDeleteBuffersARB(1, &indexBuffer);
    }
    // Zero names are what draw tests to skip the mesh.
    vertexBuffer = indexBuffer = 0;
    return false;
}
