#pragma once
#include <cstddef>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace window::gl {

// A GL buffer object; uploads reuse its storage while the data fits.
class Buffer {
public:
    explicit Buffer(GLenum target) : target_(target) { glGenBuffers(1, &id_); }
    ~Buffer() { glDeleteBuffers(1, &id_); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void bind() const { glBindBuffer(target_, id_); }
    // Binds it and replaces its contents.
    void upload(const void* data, std::size_t bytes, GLenum usage = GL_DYNAMIC_DRAW);
    GLuint id() const { return id_; }

private:
    GLenum target_;
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

class VertexArray {
public:
    VertexArray() { glGenVertexArrays(1, &id_); }
    ~VertexArray() { glDeleteVertexArrays(1, &id_); }
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;
    void bind() const { glBindVertexArray(id_); }

    // Float attribute `location` of `components` floats at `offset` in a buffer bound to
    // GL_ARRAY_BUFFER, `stride` bytes apart; `perInstance` advances it once an instance.
    static void attribute(GLuint location, int components, std::size_t stride, std::size_t offset,
                          bool perInstance = false);
    // A mat4 attribute: four vec4 locations from `location`.
    static void matrixAttribute(GLuint location, std::size_t stride, std::size_t offset,
                                bool perInstance);

private:
    GLuint id_ = 0;
};

// An offscreen colour target with depth and stencil, the size of the framebuffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds it for drawing, (re)making it when the size changed; throws if GL refuses it.
    void bind(glm::ivec2 size);
    GLuint texture() const { return texture_; }

private:
    void release();

    glm::ivec2 size_{0};
    GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
};

} // namespace window::gl
