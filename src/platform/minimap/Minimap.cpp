/*
 * Keeps the map camera straight above the tracked target, aimed down and, if asked, turned with
 * the target's heading; with either reference empty the camera stays as it was.
 */
#include "platform/minimap/Minimap.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

void Minimap::onLateFrame() {
    engine::GameObject* tracked = target.get();
    engine::GameObject* view = mapCamera.get();
    if (!tracked || !view)
        return;
    const glm::vec3 below = tracked->transform().position();
    view->transform().setPosition(below + glm::vec3(0.0f, height, 0.0f));
    float yaw = 0.0f;
    if (rotateWithTarget) {
        const glm::vec3 heading = tracked->transform().forward();
        // Yaw 0 puts +z at the top of the map; a target facing +x gives atan2(1, 0), 90 degrees,
        // which brings +x to the top.
        yaw = std::atan2(heading.x, heading.z);
    }
    // Looking straight down, the top of the map along the target's heading.
    view->transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
}

void Minimap::describe(engine::TypeBuilder<Minimap>& type) {
    type.field("target", &Minimap::target)
        .field("mapCamera", &Minimap::mapCamera)
        .field("height", &Minimap::height)
        .field("rotateWithTarget", &Minimap::rotateWithTarget)
        .field("markerColor", &Minimap::markerColor);
}

ENGINE_COMPONENT(Minimap);
