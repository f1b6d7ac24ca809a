#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/UiPlacement.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class ComponentCheck;
class Engine;
class GameObject;

// A view of the scene; the window front end renders the enabled ones.
//
// Which cameras draw, and where:
//   - a camera draws while it is enabled, on an object active in the hierarchy, and, when
//     `showWith` is set, while that object is active in the hierarchy too;
//   - the main view is the full-screen one (`rect` all zero) with the highest `depth`; of
//     equal depths the first in scene order (active scene, then the kept one) wins;
//   - cameras with a `rect` (reference-layout pixels: x, y, width, height from the top left)
//     draw over the main view in their rectangle, lowest depth first (the minimap's top view);
//     the rectangle follows its anchors on screens of other shapes, as a UI element's does, so
//     a map stays inside the HUD frame it is drawn in.
// The camera looks along its object's forward axis (+z), its up axis up and its right axis (+x)
// to the right of the picture.
class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& b);

    float fieldOfView = 60.0f; // vertical, degrees
    float depth = 0.0f;
    glm::vec4 rect{0.0f};
    // Same format and meaning as UiElement's: fractions of the screen the rect's edges follow.
    std::vector<float> anchorMin{0.5f, 0.5f};
    std::vector<float> anchorMax{0.5f, 0.5f};
    bool orthographic = false;
    float orthographicSize = 10.0f; // half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Ref<GameObject> showWith;

    bool fullScreen() const { return rect.z <= 0.0f || rect.w <= 0.0f; }
    bool shows() const;
    // The rect where it lies on a screen of this placement, in reference pixels.
    glm::vec4 placedRect(const UiPlacement& placement) const;

    // World to GL view space (which mirrors the scene's handedness: front faces turn clockwise).
    glm::mat4 view() const;
    // `aspect`: width / height of the rectangle it draws into.
    glm::mat4 projection(float aspect) const;

    // The main view of both scenes by the rule above; nullptr when no camera qualifies.
    static const Camera* main(const Engine& engine);
    // The cameras drawn in their own rectangles, in drawing order.
    static std::vector<const Camera*> insets(const Engine& engine);
    // The same, chosen among cameras already found showing, in scene order (a walk that visits
    // every component anyway need not walk the scenes again).
    static const Camera* mainOf(const std::vector<const Camera*>& showing);
    static std::vector<const Camera*> insetsOf(std::vector<const Camera*> showing);

private:
    static void validate(const Camera& camera, const ComponentCheck& check);
};

} // namespace engine
