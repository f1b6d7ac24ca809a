#pragma once
#include <array>
#include <glm/glm.hpp>

namespace window {

// A sphere: centre and radius in world space.
struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// The six planes of a view-projection's clip volume, facing inwards.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane; near misses stay in.
    bool mayShow(const Sphere& sphere) const;

private:
    std::array<glm::vec4, 6> planes_;
};

// Encloses a shape that fits the unit box (-0.5 to 0.5) once `toWorld` places it, whatever
// rotation, scale or shear the hierarchy gave it.
Sphere boundsOf(const glm::mat4& toWorld);

// Encloses the shadow of `bounds` flattened onto the ground along `towardsSun` (unit length,
// pointing up), clamped at the steepest slant the shadow shader allows.
Sphere shadowBoundsOf(const Sphere& bounds, const glm::vec3& towardsSun, float shadowHeight);

} // namespace window
