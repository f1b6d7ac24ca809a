/*
 * Keeps every object tagged "Player" inside a rectangle on the ground by clamping its position
 * late in each frame.
 */
#include "levels/WorldEdge.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace {
// std::clamp is undefined when the low bound exceeds the high one. The negated tests also refuse
// equal bounds and NaN.
void validate(const WorldEdge& edge, const engine::ComponentCheck& check) {
    if (!(edge.minX < edge.maxX) || !(edge.minZ < edge.maxZ))
        check.fail("minX", "the edge must enclose some ground: min below max on both axes");
}
} // namespace

void WorldEdge::onLateFrame() {
    for (engine::GameObject* player : engine().findWithTag("Player")) {
        engine::Transform& t = player->transform();
        const glm::vec3 at = t.position();
        // Each axis is clamped alone and height is kept: with the default bounds, x 612 and z 40
        // become 600 and 40.
        const glm::vec3 held{std::clamp(at.x, minX, maxX), at.y, std::clamp(at.z, minZ, maxZ)};
        if (held != at)
            t.setPosition(held);
    }
}

void WorldEdge::describe(engine::TypeBuilder<WorldEdge>& type) {
    type.field("minX", &WorldEdge::minX)
        .field("maxX", &WorldEdge::maxX)
        .field("minZ", &WorldEdge::minZ)
        .field("maxZ", &WorldEdge::maxZ)
        .validate(&validate);
}

ENGINE_COMPONENT(WorldEdge);
