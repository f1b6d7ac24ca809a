#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {

// A trail left behind a moving object: the window front end draws a ribbon through the
// object's positions of the last `trailTime` seconds, `startWidth` wide at the object narrowing
// to `endWidth` and fading from `startColor` to `endColor`.
class TrailRenderer : public Component {
public:
    static void describe(TypeBuilder<TrailRenderer>& b);

    float trailTime = 5.0f; // seconds a point of the trail lasts ("time" in scenes)
    bool emitting = true;
    float startWidth = 0.4f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

    void setTrailTime(float seconds) { trailTime = seconds; }
    void setEmitting(bool value) { emitting = value; }
};

} // namespace engine
