#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class ComponentCheck;
class Image;
class Text;
} // namespace engine

// The tutorial of the controls: joystick, touch pad and fly button, taught in stages with fades
// to black between them. Walk points and the tutorial's fly button move it on.
class TutorialHandler : public engine::Component {
public:
    std::vector<std::string> tutorialTexts; // entries 1 to 6 are shown
    engine::Ref<engine::GameObject> joyStickButton;
    engine::Ref<engine::GameObject> FlyButton;
    std::vector<engine::Ref<engine::GameObject>> touchDetails;
    engine::Ref<engine::Text> tutorialTextField;
    engine::Ref<engine::GameObject> tutorialHeading;
    engine::Ref<engine::GameObject> StartPosition;
    engine::Ref<engine::Image> blackImage;
    glm::vec4 temp{0.0f}; // working colour of the fade
    float fadeDelay = 0.05f;
    float fadeAmount = 0.1f;
    engine::Ref<engine::GameObject> myPlayer;
    engine::Ref<engine::GameObject> pointerToFly;
    engine::Ref<engine::GameObject> playerPoint;
    engine::Ref<engine::GameObject> mapData;
    engine::Ref<engine::GameObject> secondPosition;
    bool isFlying = false;

    using LevelComplete = engine::Channel<>;
    using JoyStickManager = engine::Channel<>;
    static inline LevelComplete LevelCompleteHandler{"TutorialHandler.LevelCompleteHandler"};
    static inline JoyStickManager DisableJoyStick{"TutorialHandler.DisableJoyStick"};

    // The texts the stages show.
    static constexpr std::size_t kTextsNeeded = 7;

    static void describe(engine::TypeBuilder<TutorialHandler>& type);
    // Fewer texts than the stages show, or no touch-pad hint, fail the load.
    static void validate(const TutorialHandler& tutorial, const engine::ComponentCheck& check);

    void onStart() override;

    void JoyStickTutorial(bool check);
    void ResetPosition();
    void JoyStickTutorialEnd();
    void FinalPointReached();
    void FlyButtonClicked();

private:
    engine::Routine Fade(void (TutorialHandler::*then)());
    void OpeningStage();
    void startTouchPadStage();
    engine::Routine TouchPadStage();
    engine::Routine FlyStage();
    engine::Routine CompletionStage();
    void showText(std::size_t entry);
    void showTouchDetails(bool show);
    void releaseJoystick();
    void beginFade();
    void setAlpha(float alpha);
    float imageAlpha() const;
    void showBlack(bool show);
};
