#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
} // namespace engine

// The three-person crime scene of its level, replayed each time its object becomes active: a
// civilian is shot, the two criminals run, and the first pick-up point appears. Its bound
// operations later fade to black and back, announcing the second pick-up point at full black.
// Scene points travel as the object, valid for the duration of the raise.
class TriosLevelHandler : public engine::Component {
public:
    using ShowObjective = engine::Channel<>;
    using PickingUpPosition = engine::Channel<engine::GameObject*>;
    using ExitPickingPosition = engine::Channel<>;
    static inline ShowObjective ShowLevelObjective{"TriosLevelHandler.ShowLevelObjective"};
    static inline PickingUpPosition SetPickUpPosition{"TriosLevelHandler.SetPickUpPosition"};
    static inline ExitPickingPosition OnExitPickingPosition{
        "TriosLevelHandler.OnExitPickingPosition"};

    static constexpr float kShotLead = 2.5f; // the shot comes this long before `delayTime` ends
    static constexpr float kShotToRun = 1.0f;
    static constexpr float kRunTime = 1.5f;
    static constexpr float kBlackHold = 0.5f; // black image shown clear before fading in
    static constexpr float kAtBlack = 1.0f;   // seconds held at black after the announcement
    static constexpr float kFadedIn = 0.9f;   // fading in ends above this alpha
    static constexpr float kFadedOut = 0.01f; // fading out ends below this alpha

    engine::Ref<engine::GameObject> cutSceneCam;
    engine::Ref<engine::GameObject> dummyCriminals; // first two children run off on waypoints
    engine::Ref<engine::GameObject> dummyCivilians; // the first child is shot
    engine::Ref<engine::GameObject> pickingPosition1;
    engine::Ref<engine::GameObject> realCivilian;
    engine::Ref<engine::GameObject> realCriminals;
    engine::Ref<engine::GameObject> pickingPosition2;
    engine::Ref<engine::GameObject> realCivilian2;
    float delayTime = 0.0f;  // seconds of the staged scene
    float fadeAmount = 0.1f; // alpha step of the fade
    float fadeDelay = 0.0f;  // seconds between fade steps
    engine::Ref<engine::Image> blackImage;
    glm::vec4 temp{0.0f}; // working colour of the fade

    // Bound in the scene.
    void ShowCriminals();
    void ShowPickingPosition();
    void SetSound(bool check);

    void onActivate() override;

    static void describe(engine::TypeBuilder<TriosLevelHandler>& type);

private:
    engine::Routine PlayScene();
    engine::Routine Fade();
    // Steps the image's alpha by `step`, kept within 0..1, and makes it the working colour.
    void stepAlpha(engine::Image& image, float step);
};
