#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

// The robot selection screen: pages through the four robots, buys them with coins, pays coins
// for a rewarded video and starts the chosen level with the robot shown. Robot 0 is always
// owned; the first visit ever walks the player through a purchase that charges nothing.
class RobotSelectionHandler : public engine::Component {
public:
    using GameObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int kRobots = 4;
    static constexpr int kVideoCoins = 100;

    // --- Scene fields and runtime state, in declared order ------------------------------------
    int currentRobot = 0; // the robot shown
    int totalCoins = 0;   // the balance as last read from the store
    engine::Ref<engine::Image> stamina;
    engine::Ref<engine::Image> health;
    engine::Ref<engine::Image> energy;
    engine::Ref<engine::Image> power;
    engine::Ref<engine::Text> cost;
    std::vector<float> staminaDetails;
    std::vector<float> healthDetails;
    std::vector<float> energyDetails;
    std::vector<float> powerDetails;
    std::vector<int> costDetails;
    engine::Ref<engine::Text> totalCoinsText;
    GameObjectRef selectButton;
    GameObjectRef selectedImage;
    GameObjectRef buyButton;
    GameObjectRef rightArrow;
    GameObjectRef leftArrow;
    GameObjectRef backButton;
    GameObjectRef yesButton;
    GameObjectRef noButton;
    GameObjectRef okButton;
    GameObjectRef watchVideoButton;
    std::vector<GameObjectRef> robotSprites;
    GameObjectRef confirmationDialogue;
    GameObjectRef purchaseSuccessfulDialogue;
    GameObjectRef notEnoughCoinsDialogue;
    GameObjectRef levelSelection;
    bool isShowingTutorial = false; // the first-visit guided purchase is running

    static void describe(engine::TypeBuilder<RobotSelectionHandler>& type);

    void onActivate() override;
    void onDeactivate() override;

    // --- Control callbacks ---------------------------------------------------------------------
    void ArrowClicked(bool isLeft);
    void BuyClicked();
    void YesClicked();
    void NoClicked();
    void OkButtonClicked(bool isNotEnoughCoinsDialogue);
    void SelectClicked();
    void BackClicked();
    void watchVideoToGetCoins();

    // The ad SDK's events, attached while the screen is active.
    void RewardedVideoComplete();
    void RewardedVideoClosed();

private:
    void HideAllRobots();
    void SetTotalCoins();
    void ShowDetailsofGun(int index);
    void SwitchButtons(int index);
    void ManageArrowButtons();
    void SetButtonInteractAbles(bool val);

    bool isOwned(int index);
    void playClick();
};
