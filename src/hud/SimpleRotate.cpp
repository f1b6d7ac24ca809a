/*
 * Turns an object a little each frame, scaled by frame time.
 */
#include "hud/SimpleRotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_COMPONENT(SimpleRotate);

void SimpleRotate::describe(engine::TypeBuilder<SimpleRotate>& t) {
    t.field("speed", &SimpleRotate::speed);
}

void SimpleRotate::onFrame() {
    const float degrees = static_cast<float>(speed) * time().deltaTime();
    auto& rotation = transform().localRotation;
    // Multiplying on the right turns about the object's own axis; normalizing stops rounding
    // errors from building up.
    rotation = glm::normalize(rotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}
