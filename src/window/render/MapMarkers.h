#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace window {

// The minimap's markers as coloured triangles in the map's clip space, built on the CPU so one
// call draws them all: each marker keeps its size in pixels however far the map is zoomed, and
// one whose point lies off the map sits on the map's edge, on the side where the point lies.
class MapMarkers {
public:
    static constexpr glm::vec4 kTargetColor{0.95f, 0.12f, 0.1f, 1.0f};
    static constexpr glm::vec4 kGoalColor{1.0f, 0.9f, 0.1f, 1.0f};

    // Starts a map's markers afresh, keeping the storage. `viewProjection`: the map's;
    // `pixels`: its size on screen.
    void begin(const glm::mat4& viewProjection, glm::ivec2 pixels);

    // A red dot: something to fight.
    void target(const glm::vec3& world);
    // A yellow ring: where to go.
    void goal(const glm::vec3& world);
    // An arrow `size` world units long heading along `heading` (on the ground).
    void arrow(const glm::vec3& world, const glm::vec3& heading, float size,
               const glm::vec4& colour);

    // x, y, z, r, g, b, a a vertex, three vertices a triangle.
    const std::vector<float>& vertices() const { return vertices_; }

    // Where a world point lands in clip space, pulled in so a marker `radius` pixels across
    // still shows whole.
    glm::vec2 placed(const glm::vec3& world, float radius) const;

private:
    void disc(glm::vec2 centre, float radius, const glm::vec4& colour);
    void ring(glm::vec2 centre, float outer, float inner, const glm::vec4& colour);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& colour);
    float scaled(float fraction) const; // a share of the map's height, in pixels

    glm::mat4 viewProjection_{1.0f};
    glm::vec2 pixels_{1.0f};
    glm::vec2 toClip_{2.0f}; // clip units a pixel, across and up
    std::vector<float> vertices_;
};

} // namespace window
