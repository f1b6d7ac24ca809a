/*
 * Uploads vertex data, describes its layout to GL and keeps an offscreen framebuffer to draw into.
 * The attribute calls write into the vertex array bound at that moment and take their data from
 * the bound GL_ARRAY_BUFFER, so both must be bound first. The render target makes its texture,
 * depth buffer and framebuffer on the first bind and again when the size changes. A GL context
 * must be current throughout.
 */
#include "window/gl/Buffers.h"

#include <stdexcept>

namespace window::gl {

void Buffer::upload(const void* data, std::size_t bytes, GLenum usage) {
    bind();
    const auto size = static_cast<GLsizeiptr>(bytes);
    // With a capacity of 100, a dynamic upload of 60 bytes reuses the storage and one of 120
    // replaces it. A static upload reallocates to its exact size, so capacity_ can also shrink.
    if (bytes > capacity_ || usage == GL_STATIC_DRAW) {
        glBufferData(target_, size, data, usage);
        capacity_ = bytes;
    } else if (bytes > 0) {
        // Orphans the old storage so the driver need not wait for draws still reading it.
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, usage);
        glBufferSubData(target_, 0, size, data);
    }
}

void VertexArray::attribute(GLuint location, int components, std::size_t stride, std::size_t offset,
                            bool perInstance) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

void VertexArray::matrixAttribute(GLuint location, std::size_t stride, std::size_t offset,
                                  bool perInstance) {
    // A location holds at most a vec4, so location 3 with offset 0 becomes locations 3 to 6 at
    // bytes 0, 16, 32 and 48.
    for (GLuint column = 0; column < 4; ++column)
        attribute(location + column, 4, stride, offset + column * sizeof(glm::vec4), perInstance);
}

void RenderTarget::bind(glm::ivec2 size) {
    if (size != size_ || framebuffer_ == 0) {
        // release() also zeroes size_, so the new size is stored after it.
        release();
        size_ = size;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Clears the ids, so the next bind() starts afresh instead of taking the incomplete
            // framebuffer for a finished one.
            release();
            throw std::runtime_error("offscreen target is incomplete");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_)
        glDeleteTextures(1, &texture_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = texture_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

} // namespace window::gl
