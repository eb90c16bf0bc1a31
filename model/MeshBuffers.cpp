#include "model/Mesh.h"

#include "engine/GLExtensions.h"

#include <cstdint>
#include <vector>

void Mesh::buildBuffers() {
    using glext::glBindBufferARB;
    using glext::glBufferDataARB;
    using glext::glGenBuffersARB;
    if (!glGenBuffersARB || !glBindBufferARB || !glBufferDataARB) return;

    glGenBuffersARB(1, &vertexBuffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(vertexCount) * sizeof(MeshVertex), vertices,
                    GL_STREAM_DRAW_ARB);

    std::vector<uint32_t> indices(static_cast<size_t>(faceCount) * 3);
    for (int32_t i = 0; i < faceCount; ++i)
        for (int corner = 0; corner < 3; ++corner)
            indices[static_cast<size_t>(i) * 3 + corner] = static_cast<uint32_t>(faces[i].index[corner]);
    glGenBuffersARB(1, &indexBuffer);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
    glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(indices.size() * sizeof(uint32_t)),
                    indices.data(), GL_STATIC_DRAW_ARB);

    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}
