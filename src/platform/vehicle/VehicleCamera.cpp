/*
 * Places a camera relative to its target. Both entry points go through place, which closes the
 * whole gap on activation and a share of it each late frame.
 */
#include "platform/vehicle/VehicleCamera.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

void VehicleCamera::onActivate() {
    place(1.0f); // a camera switched on starts behind the car, not where it was left
}

void VehicleCamera::onLateFrame() {
    const float dt = time().deltaTime();
    // With follow 8, a 0.02 s frame closes 0.16 of the gap; the cap keeps a 0.25 s frame, which
    // would give 2, from overshooting.
    place(follow > 0.0f ? std::min(1.0f, follow * dt) : 1.0f);
}

void VehicleCamera::place(float share) {
    engine::GameObject* car = target.get();
    if (!car)
        return;
    glm::vec3 back = car->transform().forward();
    back.y = 0.0f;
    // A car pointing straight up or down has no ground heading to normalize, so world z stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
    const glm::vec3 focus = car->transform().position();
    // `back` holds the flattened forward, hence the minus: a car at the origin facing +z gives (0,
    // 3.5, -9).
    const glm::vec3 wanted = focus - back * distance + glm::vec3(0.0f, height, 0.0f);
    engine::Transform& camera = transform();
    const glm::vec3 position = glm::mix(camera.position(), wanted, share);
    camera.setPosition(position);
    const glm::vec3 look = focus - position;
    if (glm::length(look) > 1e-4f)
        camera.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

void VehicleCamera::describe(engine::TypeBuilder<VehicleCamera>& type) {
    type.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("follow", &VehicleCamera::follow);
}

ENGINE_COMPONENT(VehicleCamera);
