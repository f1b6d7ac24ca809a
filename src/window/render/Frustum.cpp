#include "window/render/Frustum.h"

#include <algorithm>

namespace window {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space.
    const glm::vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 z(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f)
            p /= length;
    }
}

bool Frustum::mayShow(const Sphere& sphere) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), sphere.centre) + p.w < -sphere.radius)
            return false;
    return true;
}

Sphere boundsOf(const glm::mat4& toWorld) {
    // A corner is the centre plus half of (+-a +-b +-c): never further than half their lengths.
    const float reach = glm::length(glm::vec3(toWorld[0])) + glm::length(glm::vec3(toWorld[1])) +
                        glm::length(glm::vec3(toWorld[2]));
    return {glm::vec3(toWorld[3]), 0.5f * reach};
}

Sphere shadowBoundsOf(const Sphere& bounds, const glm::vec3& towardsSun, float shadowHeight) {
    const float slope = 1.0f / std::max(towardsSun.y, 0.1f);
    const glm::vec2 drift(towardsSun.x * slope, towardsSun.z * slope);
    const float height = std::max(bounds.centre.y, 0.0f);
    // Heights within the sphere differ from its centre's by at most the radius, and each unit
    // of height moves the shadow by the drift.
    return {glm::vec3(bounds.centre.x - drift.x * height, shadowHeight,
                      bounds.centre.z - drift.y * height),
            bounds.radius * (1.0f + glm::length(drift))};
}

} // namespace window
