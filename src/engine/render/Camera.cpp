/*
 * Decides which cameras draw and builds their matrices. One walk over both scenes collects the
 * showing cameras; mainOf() and insetsOf() then split that list by fullScreen(), the first picking
 * a single camera and the second sorting the rest for drawing. Both rely on the list being in
 * scene order to settle equal depths.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentCheck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Anchors.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Every camera that shows, in scene order.
std::vector<const Camera*> showingCameras(const Engine& engine) {
    std::vector<const Camera*> found;
    // A std::function, because the lambda calls itself by name to go down the tree. Returning at
    // an inactive object skips its whole subtree, and an object's own cameras come before those of
    // its children.
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (!object.activeInHierarchy())
            return;
        for (const auto& c : object.components())
            if (const auto* camera = dynamic_cast<const Camera*>(c.get());
                camera && camera->shows())
                found.push_back(camera);
        for (const auto& child : object.children())
            visit(*child);
    };
    // The active scene goes first, so its cameras win ties of depth in mainOf().
    for (const Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (const auto& root : scene->roots())
            visit(*root);
    return found;
}

} // namespace

glm::vec4 Camera::placedRect(const UiPlacement& placement) const {
    return placement.place(rect, anchorPoint(anchorMin), anchorPoint(anchorMax));
}

bool Camera::shows() const {
    if (!isActiveAndEnabled())
        return false;
    // An unset `showWith` adds no condition, but one that is set and yields no object hides the
    // camera.
    if (!showWith)
        return true;
    const GameObject* with = showWith.get();
    return with && with->activeInHierarchy();
}

glm::mat4 Camera::view() const {
    // Scenes are laid out with +x to the right of +z forward; GL's view space looks down -z
    // with +x to the right, so the forward axis flips.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    // The flip applies after the inverse pose: a point 5 units ahead of the camera is at z = 5 in
    // its own axes and at z = -5 in view space. The object's scale is left out of the pose, so it
    // does not distort the picture.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projection(float aspect) const {
    // A zero or negative aspect would give an unusable matrix, so it is treated as square.
    if (aspect <= 0.0f)
        aspect = 1.0f;
    // With orthographicSize 10 and aspect 1.5 the view spans -15 to 15 across and -10 to 10
    // upwards.
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClip, farClip);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

const Camera* Camera::main(const Engine& engine) {
    return mainOf(showingCameras(engine));
}

std::vector<const Camera*> Camera::insets(const Engine& engine) {
    return insetsOf(showingCameras(engine));
}

const Camera* Camera::mainOf(const std::vector<const Camera*>& showing) {
    const Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on a tie: of depths 1, 3, 3 the first 3 wins.
    for (const Camera* camera : showing)
        if (camera->fullScreen() && (!best || camera->depth > best->depth))
            best = camera;
    return best;
}

std::vector<const Camera*> Camera::insetsOf(std::vector<const Camera*> showing) {
    std::erase_if(showing, [](const Camera* camera) { return camera->fullScreen(); });
    // The stable sort keeps scene order among equal depths, so the later camera draws on top.
    std::stable_sort(showing.begin(), showing.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return showing;
}

void Camera::validate(const Camera& camera, const ComponentCheck& check) {
    if (camera.fieldOfView <= 0.0f || camera.fieldOfView >= 180.0f)
        check.fail("fieldOfView", "a field of view lies between 0 and 180 degrees");
    // A perspective projection with a near plane at 0 would map all points to the same depth.
    if (camera.nearClip <= 0.0f || camera.farClip <= camera.nearClip)
        check.fail("farClip", "the clip planes need 0 < nearClip < farClip");
    checkAnchors(camera.anchorMin, camera.anchorMax, check);
}

void Camera::describe(TypeBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("anchorMin", &Camera::anchorMin)
        .field("anchorMax", &Camera::anchorMax)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .positive()
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("showWith", &Camera::showWith)
        .validate(&Camera::validate)
        .op("setEnabled", &Component::setEnabled);
}

ENGINE_COMPONENT(Camera);

} // namespace engine
