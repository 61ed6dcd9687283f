#pragma once
// The vertex array the batched quad renderers (UI, particles) share: one vertex buffer and one
// index buffer of a vertex type with `pos`, `uv` and `color` members, at attributes 0, 1 and 2.
#include "engine/render/gl/GLApi.h"

#include <cstddef>

namespace tw {

// Creates the array and its buffers; `posComponents` is 2 for screen quads, 3 for world quads.
template <class Vtx>
void CreateQuadVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo, GLint posComponents) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, posComponents, GL_FLOAT, GL_FALSE, sizeof(Vtx),
                          reinterpret_cast<void*>(offsetof(Vtx, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vtx), reinterpret_cast<void*>(offsetof(Vtx, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vtx), reinterpret_cast<void*>(offsetof(Vtx, color)));
    glBindVertexArray(0);
}

} // namespace tw
