/*
 * Works out how to take the still meshes from straight above, and remembers which still set the
 * picture shows. frame() touches no state: it turns the still bounds into a view, a projection and
 * the matrix that lays the picture's square on the ground. begin() then binds the target and
 * records that framing with its version, so the caller must draw the picture right after it.
 */
#include "window/render/MapPicture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace window {

std::optional<MapPicture::Framing>
MapPicture::frame(const std::vector<const InstanceBatch*>& batches) {
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    for (const InstanceBatch* batch : batches)
        for (std::size_t i = 0; i < batch->bounds.size(); ++i) {
            if (!batch->still[i])
                continue;
            const Sphere& s = batch->bounds[i];
            const glm::vec3 a = s.centre - s.radius, b = s.centre + s.radius;
            low = any ? glm::min(low, a) : a;
            high = any ? glm::max(high, b) : b;
            any = true;
        }
    if (!any)
        return std::nullopt;
    const glm::vec2 centre(0.5f * (low.x + high.x), 0.5f * (low.z + high.z));
    // A square with a margin of one unit: meshes spanning 300 by 200 give 151, a single point
    // gives 2.
    const float half = std::max(0.5f * std::max(high.x - low.x, high.z - low.z), 1.0f) + 1.0f;
    const float top = std::max(high.y, 0.0f) + 10.0f;
    const float bottom = std::min(low.y, 0.0f) - 10.0f;

    // Looking straight down with the map's own conventions (see Camera::view and Minimap).
    Framing f;
    f.eye = glm::vec3(centre.x, top, centre.y);
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), f.eye) *
                           glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    f.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    // The far plane lies at `bottom`, at least 20 units below the eye, so it stays beyond the near
    // one.
    f.projection = glm::ortho(-half, half, -half, half, 1.0f, top - bottom);
    // Where the picture's corners lie on the ground, whichever way its axes run.
    const glm::mat4 unproject = glm::inverse(f.projection * f.view);
    // The rays run straight down, so any depth gives the same x and z.
    auto ground = [&](float x, float y) {
        const glm::vec4 p = unproject * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec3(p.x / p.w, 0.0f, p.z / p.w);
    };
    const glm::vec3 middle = ground(0.0f, 0.0f);
    f.pictureToWorld = glm::mat4(glm::vec4(ground(1.0f, 0.0f) - middle, 0.0f),
                                 glm::vec4(ground(0.0f, 1.0f) - middle, 0.0f),
                                 glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), glm::vec4(middle, 1.0f));
    return f;
}

void MapPicture::begin(std::uint64_t stillVersion, const Framing& framing) {
    target_.bind({kSize, kSize});
    framing_ = framing;
    version_ = stillVersion;
    taken_ = true;
}

} // namespace window
