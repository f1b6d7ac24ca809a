#include "engine/render/Camera.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView).op("setEnabled", &Component::setEnabled);
}

ENGINE_COMPONENT(Camera);

} // namespace engine
