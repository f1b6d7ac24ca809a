#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Image;
class Text;
} // namespace engine

// The goal dial: a knob on a ring that points, as seen from the main camera, toward the level's
// current goal (the pick-up point until it is reached, then the drop point, the final spot, or
// a destination point), with the distance in metres. The dial hides while there is no goal.
class GoalPointer : public engine::Component {
public:
    engine::Ref<engine::GameObject> dial; // shown while there is a goal
    engine::Ref<engine::Image> ring;      // the knob circles the middle of its rectangle
    engine::Ref<engine::Image> knob;
    engine::Ref<engine::Text> distance;
    float radius = 60.0f;         // reference pixels from the ring's middle to the knob's
    float searchInterval = 0.25f; // real seconds between looks for the goal

    static void describe(engine::TypeBuilder<GoalPointer>& type);

    void onActivate() override;
    void onLateFrame() override;

    // The goal the player should head for now, or nullptr.
    engine::GameObject* currentGoal() const;
    // Where the knob's middle goes for a goal `angle` radians clockwise from straight ahead.
    static glm::vec2 knobCentre(glm::vec2 centre, float radius, float angle);

private:
    void point(const engine::GameObject& goal);

    engine::Ref<engine::GameObject> goal_;
    // The main camera as of the last look: finding it walks the scene, too much for every frame.
    engine::Ref<const engine::Camera> view_;
    float untilSearch_ = 0.0f;
};
