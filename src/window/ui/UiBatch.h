#pragma once
#include "engine/ComponentKinds.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPlacement.h"
#include "window/ui/SpriteLook.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Slider;
} // namespace engine
class OnScreenJoystick;
class TouchPad;

namespace window {

class FontAtlas;

// One corner of a UI triangle, in reference coordinates. `local` (from the shape's centre) and
// `half` (its half size) let the fragment stage cut rounded corners, circles and rings with a
// smooth edge; `shape` is (radius or thickness, mode).
struct UiVertex {
    enum Mode { Glyph = 0, Box = 1, Ring = 2 };
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec2 half;
    glm::vec2 shape;
};

// The triangles of one UI pass, in the order they are drawn (later on top). Display-free: the
// renderer uploads them in one buffer and draws them in one call.
class UiBatch {
public:
    explicit UiBatch(const FontAtlas& font) : font_(font) {}

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    void clear() { vertices_.clear(); }

    // Vertices in a row that are all glyphs or all shapes: they draw with one program.
    struct Run {
        std::size_t first = 0, count = 0;
        bool glyphs = false;
    };
    // The vertices cut into such runs, in drawing order.
    std::vector<Run> runs() const;

    // The screen the scene's elements are placed on by their anchors, and how many framebuffer
    // pixels a reference unit covers there (text is never drawn below kSmallestTextPixels).
    void setScreen(const engine::UiPlacement& placement, float pixelsPerUnit);
    const engine::UiPlacement& placement() const { return placement_; }
    // The smallest text size, in reference units, that stays readable on this screen.
    float smallestTextSize() const;

    // Primitives, reference coordinates (x, y, width, height from the top left).
    void box(glm::vec4 rect, glm::vec4 color, float radius = 0.0f);
    void ring(glm::vec4 rect, glm::vec4 color, float thickness);
    // Part of a shape: triangles inside `rect`, cut to the look's outline.
    void shapePart(glm::vec4 rect, const std::vector<glm::vec2>& triangles, glm::vec4 color,
                   const SpriteLook& look);
    void text(glm::vec4 rect, std::string_view text, float size, glm::vec4 color,
              engine::Text::Alignment alignment = engine::Text::Alignment::Center);

    // The scene's elements: every one active in the hierarchy and enabled, active scene then
    // kept scene, each in scene order.
    void addScene(const engine::Engine& engine);
    void addObject(const engine::GameObject& object);
    void image(const engine::Image& image);
    void label(const engine::Text& text);
    void button(const engine::Button& button);
    void slider(const engine::Slider& slider);
    void joystick(const OnScreenJoystick& joystick);
    void touchPad(const TouchPad& pad);

    // A control's colour as it shows its state: darker while held, grey when switched off.
    static glm::vec4 buttonTint(glm::vec4 color, bool pressed, bool interactable);

private:
    void vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color, glm::vec4 rect, glm::vec2 shape);

    using Kinds = engine::ComponentKinds<engine::Image, engine::Text, engine::Button,
                                         engine::Slider, OnScreenJoystick, TouchPad>;
    enum Kind { kImage, kText, kButton, kSlider, kJoystick, kTouchPad };

    const FontAtlas& font_;
    Kinds kinds_;
    std::vector<UiVertex> vertices_;
    engine::UiPlacement placement_;
    float pixelsPerUnit_ = 1.0f;
};

} // namespace window
