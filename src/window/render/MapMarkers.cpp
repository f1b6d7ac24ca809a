/*
 * Builds the triangles for a map's markers: discs, rings and arrows, each on a darker, slightly
 * larger rim. Call begin first for each map, as it sets the projection and scale the rest rely on
 * and empties the vertex list. Sizes are worked out in pixels and turned into clip units per axis
 * at the end, so shapes keep their form on a map that is not square. Markers beyond the map are
 * held at its edge.
 */
#include "window/render/MapMarkers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {
namespace {

const glm::vec4 kRim(0.05f, 0.05f, 0.05f, 0.9f);
constexpr int kSegments = 12;
constexpr float kRimPixels = 1.5f;
// Sizes as shares of the map's height, with a floor so a small map keeps them readable.
constexpr float kTargetRadius = 0.028f;
constexpr float kGoalRadius = 0.05f;
constexpr float kLeastRadius = 3.0f;

// Segment 12 comes round to segment 0, so callers may ask for s + 1 on the last segment.
glm::vec2 corner(int segment) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                        static_cast<float>(kSegments);
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

void MapMarkers::begin(const glm::mat4& viewProjection, glm::ivec2 pixels) {
    viewProjection_ = viewProjection;
    // At least one pixel each way, so the division below never meets zero.
    pixels_ = glm::max(glm::vec2(pixels), glm::vec2(1.0f));
    // Clip space is 2 wide: on a 200 pixel map one pixel is 0.01.
    toClip_ = 2.0f / pixels_;
    vertices_.clear();
}

float MapMarkers::scaled(float fraction) const {
    // Example: a target is 14 pixels in radius on a map 500 high; at 100 high, 2.8 is raised to 3.
    return std::max(fraction * pixels_.y, kLeastRadius);
}

glm::vec2 MapMarkers::placed(const glm::vec3& world, float radius) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    const glm::vec2 point = glm::vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1.0f);
    // The limit is pulled in by the marker's radius so all of it shows. With 200 pixels and a
    // radius of 20 the edge is 0.8, and a point at 1.4 lands there. The floor of 0 centres a
    // marker too big for the map and keeps the clamp's bounds in order.
    const glm::vec2 edge = glm::max(glm::vec2(1.0f) - radius * toClip_, glm::vec2(0.0f));
    return glm::clamp(point, -edge, edge);
}

void MapMarkers::target(const glm::vec3& world) {
    const float radius = scaled(kTargetRadius);
    const glm::vec2 at = placed(world, radius + kRimPixels);
    // The rim goes in first and the smaller disc after it, leaving 1.5 pixels of rim round the
    // colour.
    disc(at, radius + kRimPixels, kRim);
    disc(at, radius, kTargetColor);
}

void MapMarkers::goal(const glm::vec3& world) {
    const float radius = scaled(kGoalRadius);
    const glm::vec2 at = placed(world, radius + kRimPixels);
    disc(at, radius + kRimPixels, kRim);
    // The hole, half the radius wide, shows the rim disc underneath.
    ring(at, radius, 0.5f * radius, kGoalColor);
}

void MapMarkers::arrow(const glm::vec3& world, const glm::vec3& heading, float size,
                       const glm::vec4& colour) {
    // The heading as the map shows it, from the projected point to one ahead of it.
    const glm::vec4 from = viewProjection_ * glm::vec4(world, 1.0f);
    const glm::vec4 ahead = viewProjection_ * glm::vec4(world + heading * size, 1.0f);
    // No division by w here: the result is in pixels where w is 1, as in an orthographic view.
    glm::vec2 forward = (glm::vec2(ahead) - glm::vec2(from)) / toClip_; // pixels
    const float length = glm::length(forward);
    // A heading along the view direction, or a size of 0, has no direction on the map and could
    // not be normalised.
    if (length < 1e-3f)
        return;
    const float rimmed = 1.4f * length;
    // The tip, 1.2 lengths ahead, is the farthest corner; the rear ones are about 1.13 away. This
    // radius therefore keeps the arrow on the map whichever way it points.
    const glm::vec2 at = placed(world, 1.2f * rimmed);
    forward /= length;
    const glm::vec2 side(forward.y, -forward.x);
    auto shape = [&](float pixels, const glm::vec4& c) {
        triangle(at + forward * (1.2f * pixels) * toClip_,
                 at + (-forward * 0.8f + side * 0.8f) * pixels * toClip_,
                 at + (-forward * 0.8f - side * 0.8f) * pixels * toClip_, c);
    };
    // For a length of 10 the rim's tip is 16.8 pixels ahead and the coloured one's 12.
    shape(rimmed, kRim);
    shape(length, colour);
}

void MapMarkers::disc(glm::vec2 centre, float radius, const glm::vec4& colour) {
    const glm::vec2 reach = radius * toClip_;
    for (int s = 0; s < kSegments; ++s)
        triangle(centre, centre + corner(s) * reach, centre + corner(s + 1) * reach, colour);
}

void MapMarkers::ring(glm::vec2 centre, float outer, float inner, const glm::vec4& colour) {
    const glm::vec2 out = outer * toClip_, in = inner * toClip_;
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec2 a = corner(s), b = corner(s + 1);
        // Two triangles fill the four-sided piece between the outer and inner edge of each
        // segment.
        triangle(centre + a * out, centre + b * out, centre + b * in, colour);
        triangle(centre + a * out, centre + b * in, centre + a * in, colour);
    }
}

void MapMarkers::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& colour) {
    // Seven floats a vertex: x, y and a zero z in clip space, then the colour.
    for (const glm::vec2& p : {a, b, c})
        vertices_.insert(vertices_.end(), {p.x, p.y, 0.0f, colour.r, colour.g, colour.b, colour.a});
}

} // namespace window
