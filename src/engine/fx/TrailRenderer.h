#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

// A trail left behind a moving object.
class TrailRenderer : public Component {
public:
    static void describe(TypeBuilder<TrailRenderer>& b);

    float trailTime = 5.0f; // seconds a point of the trail lasts ("time" in scenes)
    bool emitting = true;

    void setTrailTime(float seconds) { trailTime = seconds; }
    void setEmitting(bool value) { emitting = value; }
};

} // namespace engine
