#include "model/Mesh.h"

#include "engine/GLExtensions.h"

#include <algorithm>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace {

template <typename T>
T* copyArray(const T* source, int32_t count) {
    if (count == 0) return nullptr;
    T* copy = new T[count];
    std::copy(source, source + count, copy);
    return copy;
}

}  // namespace

Mesh::Mesh(const std::string& meshName, int32_t meshVertexCount, MeshVertex* meshVertices, MeshFace* meshFaces,
           int32_t meshFaceCount, bool copy)
    : vertexCount(std::max(meshVertexCount, 0)),
      faceCount(std::max(meshFaceCount, 0)),
      boundsMin{10000000.0f, 10000000.0f, 10000000.0f},
      boundsMax{-10000000.0f, -10000000.0f, -10000000.0f} {
    if (!copy) {
        vertices = meshVertices;
        faces = meshFaces;
    }
    // A failure frees what was made here; adopted arrays stay the caller's until construction ends.
    try {
        name = meshName;
        if (copy) {
            vertices = meshVertices ? copyArray(meshVertices, vertexCount) : nullptr;
            faces = meshFaces ? copyArray(meshFaces, faceCount) : nullptr;
        }
        if (!vertices) vertexCount = 0;
        if (!faces) faceCount = 0;
        buildEdgeTable();
    } catch (...) {
        if (copy) {
            delete[] vertices;
            delete[] faces;
        }
        delete[] edges;
        throw;
    }
#ifdef __SSE2__
    // Per lane, min(value, low) is "value < low ? value : low": the comparisons below, NaN and
    // signed zeros included, four axes at once (the fourth, w, is dropped).
    __m128 low = _mm_setr_ps(boundsMin[0], boundsMin[1], boundsMin[2], 0.0f);
    __m128 high = _mm_setr_ps(boundsMax[0], boundsMax[1], boundsMax[2], 0.0f);
    for (int32_t i = 0; i < vertexCount; ++i) {
        const __m128 value = _mm_loadu_ps(vertices[i].position);
        low = _mm_min_ps(value, low);
        high = _mm_max_ps(value, high);
    }
    float lows[4];
    float highs[4];
    _mm_storeu_ps(lows, low);
    _mm_storeu_ps(highs, high);
    for (int axis = 0; axis < 3; ++axis) {
        boundsMin[axis] = lows[axis];
        boundsMax[axis] = highs[axis];
    }
#else
    for (int32_t i = 0; i < vertexCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            float value = vertices[i].position[axis];
            if (value < boundsMin[axis]) boundsMin[axis] = value;
            if (value > boundsMax[axis]) boundsMax[axis] = value;
        }
    }
#endif
}

Mesh::~Mesh() { release(); }

void Mesh::release() {
    delete[] vertices;
    delete[] faces;
    delete[] edges;
    vertices = nullptr;
    faces = nullptr;
    edges = nullptr;
    // Without the delete entry the names cannot be given back; they die with the context.
    if (glext::glDeleteBuffersARB) {
        if (vertexBuffer != 0) glext::glDeleteBuffersARB(1, &vertexBuffer);
        if (indexBuffer != 0) glext::glDeleteBuffersARB(1, &indexBuffer);
    }
    vertexBuffer = 0;
    indexBuffer = 0;
    material.release();
    streams.clear();
    name.clear();
}
