#pragma once
#include "engine/ui/Text.h"
#include "window/UiLayout.h"
#include "window/gl/Program.h"
#include "window/ui/FontAtlas.h"
#include "window/ui/UiBatch.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace window {

// The UI pass: every UI element of the scene and the window's own panels, batched into one
// vertex buffer and drawn at flush() with one atlas, a call for each run of text or of shapes.
// Needs a current GL 3.3 context for its whole life.
class UiRenderer {
public:
    // Bakes the font and builds the shader; throws std::runtime_error on a bad font or shader.
    explicit UiRenderer(const std::string& fontFile = IRONSHIFT_FONT_FILE);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The screen this frame is drawn for: where anchored elements go, how small text may get.
    void begin(const UiLayout& layout);
    // Queues every UI element active in the hierarchy and enabled, in scene order (later on
    // top), active scene then kept scene.
    void drawScene(const engine::Engine& engine, const UiLayout& layout);
    // Primitives in reference coordinates, for the window's own panels (not moved by anchors).
    void rect(glm::vec4 rect, glm::vec4 color);
    void panel(glm::vec4 rect, glm::vec4 color, float radius = 18.0f);
    void text(glm::vec4 rect, std::string_view text, float size, glm::vec4 color,
              engine::Text::Alignment alignment = engine::Text::Alignment::Center);
    // Draws everything queued since the last flush over the framebuffer, scaled by the layout,
    // and empties the queue. Leaves blending on and depth test off.
    void flush(const UiLayout& layout);

    const FontAtlas& font() const { return font_; }
    UiBatch& batch() { return batch_; }

private:
    FontAtlas font_;
    UiBatch batch_;
    gl::Program glyphs_, shapes_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned atlas_ = 0;
};

} // namespace window
