#include "window/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

namespace window {
namespace {

// Written in what GLSL 3.30 and GLSL ES 3.00 share; gl::Program adds the version line.
const char* const kVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in vec2 a_shape;
uniform float u_scale;
uniform vec2 u_offset;
uniform vec2 u_framebuffer;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec2 v_half;
out vec2 v_shape;
void main() {
    vec2 screen = u_offset + a_position * u_scale;
    gl_Position = vec4(screen.x / u_framebuffer.x * 2.0 - 1.0,
                       1.0 - screen.y / u_framebuffer.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_half = a_half;
    v_shape = a_shape;
}
)";

// Modes: 0 a glyph from the atlas, 1 a box with rounded corners (radius in v_shape.x), 2 a ring
// (thickness in v_shape.x). Edges are cut at the distance to the outline, one pixel soft. GLYPHS
// picks the program: a software rasteriser runs every branch a pixel could take, and sampling
// the atlas for the boxes' pixels cost more than the boxes themselves.
const char* const kFragmentShader = R"(
precision highp float;
uniform sampler2D u_atlas;
uniform float u_scale;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec2 v_half;
in vec2 v_shape;
out vec4 fragColor;
void main() {
    float coverage;
#if GLYPHS
    coverage = texture(u_atlas, v_uv).r;
#else
    if (v_shape.y < 1.5) {
        vec2 q = abs(v_local) - v_half + vec2(v_shape.x);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - v_shape.x;
        coverage = clamp(0.5 - d * u_scale, 0.0, 1.0);
    } else {
        float outer = min(v_half.x, v_half.y);
        float d = abs(length(v_local) - (outer - v_shape.x * 0.5)) - v_shape.x * 0.5;
        coverage = clamp(0.5 - d * u_scale, 0.0, 1.0);
    }
#endif
    fragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)";

} // namespace

UiRenderer::UiRenderer(const std::string& fontFile)
    : font_(fontFile), batch_(font_),
      glyphs_(kVertexShader, std::string("#define GLYPHS 1\n") + kFragmentShader),
      shapes_(kVertexShader, std::string("#define GLYPHS 0\n") + kFragmentShader) {
    glyphs_.use();
    glyphs_.set("u_atlas", 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    struct Attribute {
        GLint size;
        std::size_t offset;
    };
    const Attribute attributes[] = {
        {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
        {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, local)},
        {2, offsetof(UiVertex, half)},     {2, offsetof(UiVertex, shape)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps keep small text from shimmering: the glyphs are baked large.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::begin(const UiLayout& layout) {
    batch_.setScreen(layout.placement, layout.scale);
}

void UiRenderer::drawScene(const engine::Engine& engine, const UiLayout& layout) {
    begin(layout);
    batch_.addScene(engine);
}

void UiRenderer::rect(glm::vec4 rect, glm::vec4 color) {
    batch_.box(rect, color);
}

void UiRenderer::panel(glm::vec4 rect, glm::vec4 color, float radius) {
    batch_.box(rect, color, radius);
}

void UiRenderer::text(glm::vec4 rect, std::string_view text, float size, glm::vec4 color,
                      engine::Text::Alignment alignment) {
    batch_.text(rect, text, size, color, alignment);
}

void UiRenderer::flush(const UiLayout& layout) {
    const auto& vertices = batch_.vertices();
    if (vertices.empty())
        return;
    glViewport(0, 0, layout.framebuffer.x, layout.framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (gl::Program* program : {&glyphs_, &shapes_}) {
        program->use();
        program->set("u_scale", layout.scale);
        program->set("u_offset", layout.offset);
        program->set("u_framebuffer", glm::vec2(layout.framebuffer));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame: the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // In order, a call for each run of glyphs or of shapes, so later still lies on top.
    const gl::Program* current = nullptr;
    for (const UiBatch::Run& run : batch_.runs()) {
        const gl::Program& program = run.glyphs ? glyphs_ : shapes_;
        if (&program != current)
            program.use();
        current = &program;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    batch_.clear();
}

} // namespace window
