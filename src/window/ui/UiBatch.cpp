/*
 * Flattens the scene's UI components and a few primitives into one list of triangles. setScreen
 * comes first, as its placement turns each element into a rectangle and its pixel scale limits how
 * small text may get. addScene then walks the object trees, and each element ends in shapePart or
 * text, which both append through vertex(). The order of appending is the drawing order, and
 * runs() splits the list where glyphs and shapes alternate. Vertices pile up until clear() is
 * called.
 */
#include "window/ui/UiBatch.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/TouchPad.h"
#include "window/ui/FillGeometry.h"
#include "window/ui/FontAtlas.h"
#include "window/ui/TextLayout.h"

#include <algorithm>

namespace window {
namespace {

// Scene code may push an alpha past its range while fading (a fade steps below zero).
glm::vec4 clamped(glm::vec4 color) {
    return glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
}

// Elements without area are left out; a NaN side fails the comparison too.
bool placed(glm::vec4 rect) {
    return rect.z > 0.0f && rect.w > 0.0f;
}

// The largest centred square: a 200 by 100 rectangle at (0, 0) gives side 100 at (50, 0).
glm::vec4 squareIn(glm::vec4 rect) {
    const float side = std::min(rect.z, rect.w);
    return {rect.x + (rect.z - side) * 0.5f, rect.y + (rect.w - side) * 0.5f, side, side};
}

const glm::vec4 kButtonPanel{0.16f, 0.42f, 0.85f, 0.95f};
const glm::vec4 kSliderTrack{0.12f, 0.15f, 0.22f, 0.95f};
const glm::vec4 kSliderFill{0.25f, 0.65f, 1.0f, 1.0f};
const glm::vec4 kSliderHandle{0.95f, 0.97f, 1.0f, 1.0f};

} // namespace

std::vector<UiBatch::Run> UiBatch::runs() const {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        // Modes are small whole numbers, which a float holds exactly, so comparing with == works.
        // Boxes and rings fall into the same run. Six box vertices, twelve glyph vertices and six
        // ring vertices give runs starting at 0, 6 and 18.
        const bool glyph = vertices_[i].shape.y == static_cast<float>(UiVertex::Glyph);
        if (runs.empty() || runs.back().glyphs != glyph)
            runs.push_back({i, 0, glyph});
        ++runs.back().count;
    }
    return runs;
}

void UiBatch::setScreen(const engine::UiPlacement& placement, float pixelsPerUnit) {
    placement_ = placement;
    // smallestTextSize divides by this, so a scale of zero or less becomes 1.
    pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
}

// At 0.5 pixels per unit, 14 pixels need 28 units, so 28 wins over 10; at 2 pixels per unit they
// need only 7, and 10 holds.
float UiBatch::smallestTextSize() const {
    return std::max(kSmallestTextSize, kSmallestTextPixels / pixelsPerUnit_);
}

void UiBatch::vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color, glm::vec4 rect,
                     glm::vec2 shape) {
    // Centre and half size come from the whole rectangle, not from the triangle, so a partly
    // filled shape keeps the outline of the full one.
    const glm::vec2 half{rect.z * 0.5f, rect.w * 0.5f};
    const glm::vec2 centre{rect.x + half.x, rect.y + half.y};
    vertices_.push_back({position, uv, color, position - centre, half, shape});
}

void UiBatch::shapePart(glm::vec4 rect, const std::vector<glm::vec2>& triangles, glm::vec4 color,
                        const SpriteLook& look) {
    // Of the look, only shape and radius are read here; its own colour must already be multiplied
    // into `color`, as image() does.
    color = clamped(color);
    if (color.a <= 0.0f)
        return;
    // A corner radius cannot pass half the shorter side: kRound on a 200 by 40 box becomes 20, a
    // pill. A ring passes its thickness on unchanged.
    const float radius = std::min(look.radius, std::min(rect.z, rect.w) * 0.5f);
    const glm::vec2 shape = look.shape == SpriteLook::Shape::Ring
                                ? glm::vec2(look.radius, UiVertex::Ring)
                                : glm::vec2(radius, UiVertex::Box);
    for (const glm::vec2 p : triangles)
        vertex(p, glm::vec2(0.0f), color, rect, shape);
}

void UiBatch::box(glm::vec4 rect, glm::vec4 color, float radius) {
    SpriteLook look;
    look.radius = radius;
    shapePart(rect, fillTriangles(rect, engine::Image::FillMethod::None, {}, true, 1.0f), color,
              look);
}

void UiBatch::ring(glm::vec4 rect, glm::vec4 color, float thickness) {
    SpriteLook look;
    look.shape = SpriteLook::Shape::Ring;
    look.radius = thickness;
    shapePart(rect, fillTriangles(rect, engine::Image::FillMethod::None, {}, true, 1.0f), color,
              look);
}

void UiBatch::text(glm::vec4 rect, std::string_view text, float size, glm::vec4 color,
                   engine::Text::Alignment alignment) {
    color = clamped(color);
    if (color.a <= 0.0f || !placed(rect))
        return;
    const TextLayout layout = layoutText(font_, rect, text, size, alignment, smallestTextSize());
    for (const GlyphQuad& g : layout.glyphs) {
        // `rect` holds a corner and a size, while `uv` holds two opposite corners. The quad
        // becomes two triangles sharing the diagonal from a to b.
        const glm::vec2 a{g.rect.x, g.rect.y}, b{g.rect.x + g.rect.z, g.rect.y + g.rect.w};
        const glm::vec2 ua{g.uv.x, g.uv.y}, ub{g.uv.z, g.uv.w};
        const glm::vec2 shape{0.0f, UiVertex::Glyph};
        vertex(a, ua, color, g.rect, shape);
        vertex({b.x, a.y}, {ub.x, ua.y}, color, g.rect, shape);
        vertex(b, ub, color, g.rect, shape);
        vertex(a, ua, color, g.rect, shape);
        vertex(b, ub, color, g.rect, shape);
        vertex({a.x, b.y}, {ua.x, ub.y}, color, g.rect, shape);
    }
}

glm::vec4 UiBatch::buttonTint(glm::vec4 color, bool pressed, bool interactable) {
    // Checked before `pressed`, so a switched-off control looks grey even while held. White turns
    // to 0.55 and black to 0.25, so both end up in a narrow grey band.
    if (!interactable) {
        const float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f));
        return {glm::vec3(0.25f + grey * 0.3f), color.a * 0.6f};
    }
    if (pressed)
        return {glm::vec3(color) * 0.65f, color.a};
    return color;
}

void UiBatch::image(const engine::Image& image) {
    const glm::vec4 rect = placement_.place(image);
    if (!placed(rect))
        return;
    glm::vec4 color = image.color;
    // An image on a control is the control's look, so it shows the control's state.
    if (const auto* button = image.gameObject().getComponent<engine::Button>())
        color = buttonTint(color, button->pressed(), button->interactable());
    const SpriteLook look = spriteLook(image.sprite);
    // The product may leave the 0 to 1 range; shapePart clamps it.
    shapePart(rect, fillTriangles(rect, image), color * look.color, look);
    if (look.glyph != 0) {
        // Icons sit in a small square on the left of wide controls, centred on round ones.
        const float side = std::min(rect.z, rect.w);
        // Wide means over 1.6 times the height: at 200 by 100 the icon's square starts 10 from the
        // left, at 120 by 100 it is centred, also 10 in.
        const glm::vec4 square{rect.x +
                                   (rect.z > rect.w * 1.6f ? side * 0.1f : (rect.z - side) * 0.5f),
                               rect.y + (rect.w - side) * 0.5f, side, side};
        // The icon keeps its own colour but takes on the image's alpha, so it fades with the image
        // and dims on a switched-off button.
        text(square, encodeUtf8(look.glyph), side * 0.6f,
             glm::vec4(glm::vec3(look.glyphColor), look.glyphColor.a * clamped(color).a),
             engine::Text::Alignment::Center);
    }
}

void UiBatch::label(const engine::Text& text) {
    // `this->` is needed because the parameter hides the method of the same name.
    this->text(placement_.place(text), text.text, text.fontSize, text.color, text.alignment);
}

void UiBatch::button(const engine::Button& button) {
    const glm::vec4 rect = placement_.place(button);
    // An image on the same object already draws the button and its state, so the default panel is
    // only for buttons without one.
    if (!placed(rect) || button.gameObject().getComponent<engine::Image>())
        return;
    box(rect, buttonTint(kButtonPanel, button.pressed(), button.interactable()), 18.0f);
}

void UiBatch::slider(const engine::Slider& slider) {
    const glm::vec4 r = placement_.place(slider);
    if (!placed(r))
        return;
    const float span = slider.maxValue - slider.minValue;
    // A range of 0 to 10 at 2.5 gives 0.25. An empty range would divide by zero and shows as 0
    // instead; a reversed range still works, as both differences change sign.
    const float t =
        span != 0.0f ? std::clamp((slider.value() - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    const float trackHeight = std::max(r.w * 0.35f, 4.0f);
    const glm::vec4 track{r.x, r.y + (r.w - trackHeight) * 0.5f, r.z, trackHeight};
    box(track, kSliderTrack, SpriteLook::kRound);
    if (t > 0.0f)
        box({track.x, track.y, track.z * t, track.w}, kSliderFill, SpriteLook::kRound);
    // The handle is centred on the value, so at either end half of it reaches past the track.
    const float handle = r.w * 1.2f;
    box({r.x + r.z * t - handle * 0.5f, r.y + (r.w - handle) * 0.5f, handle, handle}, kSliderHandle,
        SpriteLook::kRound);
}

void UiBatch::joystick(const OnScreenJoystick& joystick) {
    const glm::vec4 rect = placement_.place(joystick);
    if (!placed(rect))
        return;
    const glm::vec4 base = squareIn(rect);
    const float baseRadius = base.z * 0.5f;
    box(base, {1.0f, 1.0f, 1.0f, 0.12f}, SpriteLook::kRound);
    ring(base, {1.0f, 1.0f, 1.0f, 0.35f}, 4.0f);
    // The stick's up is the screen's up: y is flipped back to screen coordinates.
    glm::vec2 pull = glm::vec2(joystick.stick().x, -joystick.stick().y) * joystick.radius;
    // The knob's centre stays within the base: with a base radius of 100, a pull of (300, 0)
    // becomes (100, 0). The length is above a positive radius here, so the division is never by
    // zero.
    if (const float length = glm::length(pull); length > baseRadius)
        pull *= baseRadius / length;
    const float knob = base.z * 0.45f;
    const glm::vec2 centre = glm::vec2(base.x, base.y) + baseRadius + pull;
    box({centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob},
        {1.0f, 1.0f, 1.0f, joystick.held() ? 0.75f : 0.5f}, SpriteLook::kRound);
}

void UiBatch::touchPad(const TouchPad& pad) {
    if (const glm::vec4 rect = placement_.place(pad); placed(rect))
        box(rect, {1.0f, 1.0f, 1.0f, pad.held() ? 0.08f : 0.04f}, 24.0f);
}

void UiBatch::addObject(const engine::GameObject& object) {
    // An inactive object ends the walk for its whole subtree, whereas a disabled component below
    // is skipped alone and the children are still visited.
    if (!object.activeInHierarchy())
        return;
    for (const auto& component : object.components()) {
        const engine::Component* c = component.get();
        if (!c->isActiveAndEnabled())
            continue;
        // The Kind values are indices into the type list of Kinds, so both must keep the same
        // order.
        switch (kinds_.of(*c)) {
        case kImage:
            image(Kinds::as<kImage>(*c));
            break;
        case kText:
            label(Kinds::as<kText>(*c));
            break;
        case kButton:
            button(Kinds::as<kButton>(*c));
            break;
        case kSlider:
            slider(Kinds::as<kSlider>(*c));
            break;
        case kJoystick:
            joystick(Kinds::as<kJoystick>(*c));
            break;
        case kTouchPad:
            touchPad(Kinds::as<kTouchPad>(*c));
            break;
        default:
            break;
        }
    }
    // Children come after the object's own components and so lie on top of them.
    for (const auto& child : object.children())
        addObject(*child);
}

void UiBatch::addScene(const engine::Engine& engine) {
    // The kept scene is added last, so its elements cover those of the active scene.
    for (const engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (const auto& root : scene->roots())
            addObject(*root);
}

} // namespace window
