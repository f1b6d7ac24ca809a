/*
 * Pages through the robots, sells them for coins, pays coins for rewarded videos and starts the
 * level with the chosen robot. Each activation goes back to robot 0 and repaints the screen from
 * the save. The first visit ever runs a walk-through on that robot, led through Buy, Yes and OK by
 * isShowingTutorial, without charging anything. Coins and ownership live in the prefs, and
 * totalCoins is a copy for display. A video request is marked by GameConstants::RewardedCheck,
 * which the ad events, attached only while the screen is active, settle.
 */
#include "frontend/RobotSelectionHandler.h"

#include "engine/scene/ComponentRegistry.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsUtility.h"
#include "services/MediationCalls.h"
#include "state/CoinBalance.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <cstddef>
#include <string>

ENGINE_COMPONENT(RobotSelectionHandler);

void RobotSelectionHandler::describe(engine::TypeBuilder<RobotSelectionHandler>& t) {
    using R = RobotSelectionHandler;
    t.field("stamina", &R::stamina)
        .field("health", &R::health)
        .field("energy", &R::energy)
        .field("power", &R::power)
        .field("cost", &R::cost)
        .field("staminaDetails", &R::staminaDetails)
        .field("healthDetails", &R::healthDetails)
        .field("energyDetails", &R::energyDetails)
        .field("powerDetails", &R::powerDetails)
        .field("costDetails", &R::costDetails)
        .field("totalCoinsText", &R::totalCoinsText)
        .field("selectButton", &R::selectButton)
        .field("selectedImage", &R::selectedImage)
        .field("buyButton", &R::buyButton)
        .field("rightArrow", &R::rightArrow)
        .field("leftArrow", &R::leftArrow)
        .field("backButton", &R::backButton)
        .field("yesButton", &R::yesButton)
        .field("noButton", &R::noButton)
        .field("okButton", &R::okButton)
        .field("watchVideoButton", &R::watchVideoButton)
        .field("robotSprites", &R::robotSprites)
        .field("confirmationDialogue", &R::confirmationDialogue)
        .field("purchaseSuccessfulDialogue", &R::purchaseSuccessfulDialogue)
        .field("notEnoughCoinsDialogue", &R::notEnoughCoinsDialogue)
        .field("levelSelection", &R::levelSelection)
        .op("ArrowClicked", &R::ArrowClicked)
        .op("BuyClicked", &R::BuyClicked)
        .op("YesClicked", &R::YesClicked)
        .op("NoClicked", &R::NoClicked)
        .op("OkButtonClicked", &R::OkButtonClicked)
        .op("SelectClicked", &R::SelectClicked)
        .op("BackClicked", &R::BackClicked)
        .op("watchVideoToGetCoins", &R::watchVideoToGetCoins);
}

namespace {

// Save keys of robots 1 to 3; robot 0 has none.
const std::string* ownershipKey(int robot) {
    // The result points at the shared key string itself, so callers must not free it; null means
    // the robot has no ownership entry to read or write.
    switch (robot) {
    case 1:
        return &MySaveKeys::robot1;
    case 2:
        return &MySaveKeys::robot2;
    case 3:
        return &MySaveKeys::robot3;
    default:
        return nullptr;
    }
}

// Scene data too short for a robot leaves its bar, price or picture as they are.
template <class T> const T* entry(const std::vector<T>& values, int index) {
    // The index is tested for a negative value before the cast to an unsigned type. The pointer
    // returned leads into the caller's vector and holds only while that vector is not resized.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return nullptr;
    return &values[static_cast<std::size_t>(index)];
}

void setFill(const engine::Ref<engine::Image>& bar, const std::vector<float>& fills, int index) {
    auto* image = bar.get();
    const float* fill = entry(fills, index);
    if (image && fill)
        image->setFillAmount(*fill);
}

void setInteractable(const engine::Ref<engine::GameObject>& object, bool interactable) {
    auto* target = object.get();
    // A missing object and an object without a Button both end here as null, and nothing changes.
    if (auto* button = target ? target->getComponent<engine::Button>() : nullptr)
        button->setInteractable(interactable);
}

// The attention animation of a control is its animator, switched on and off.
void animate(const engine::Ref<engine::GameObject>& object, bool on) {
    auto* target = object.get();
    if (auto* animator = target ? target->getComponent<engine::Animator>() : nullptr)
        animator->setEnabled(on);
}

// A control whose animation ends is left a little smaller, as the walk-through moves on.
void settle(const engine::Ref<engine::GameObject>& object) {
    animate(object, false);
    // The scale is set, not multiplied, so settling the same control twice still leaves it at 0.8.
    if (auto* target = object.get())
        target->transform().localScale = glm::vec3(0.8f);
}

} // namespace

// --- Lifecycle -------------------------------------------------------------------------------

void RobotSelectionHandler::onActivate() {
    // Attached here and removed in onDeactivate as a pair; a handler added without its removal
    // would still be called for videos that end while the screen is closed.
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->add(this, &RobotSelectionHandler::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->add(this, &RobotSelectionHandler::RewardedVideoClosed);

    currentRobot = 0;
    // Sprites are all hidden first because ShowDetailsofGun only switches one on; without this the
    // robot shown at the last visit would stay visible beside robot 0.
    HideAllRobots();
    SetTotalCoins();
    ShowDetailsofGun(0);
    SwitchButtons(0);
    ManageArrowButtons();

    if (prefs().getInt(MySaveKeys::RobotSelectionFirstTime, 0) != 0)
        return;
    // Saved when the walk-through begins, not when it ends, so leaving halfway does not bring it
    // back on the next visit.
    prefs().setInt(MySaveKeys::RobotSelectionFirstTime, 1);
    isShowingTutorial = true;
    // Buy, Yes and OK are not among the controls this locks, so they remain the way forward until
    // OkButtonClicked unlocks the rest.
    SetButtonInteractAbles(false);
    // Robot 0 is owned, so SwitchButtons has just hidden Buy and shown Select; these lines reverse
    // that to give the walk-through a button to press.
    engine::setActive(selectedImage, false);
    engine::setActive(selectButton, false);
    engine::setActive(buyButton, true);
    animate(buyButton, true);
}

void RobotSelectionHandler::onDeactivate() {
    if (auto* done = MediationCalls::rewardedVideoCompleted())
        done->remove(this, &RobotSelectionHandler::RewardedVideoComplete);
    if (auto* closed = MediationCalls::rewardedVideoClosed())
        closed->remove(this, &RobotSelectionHandler::RewardedVideoClosed);
    // Once the screen is gone nothing can collect the video's coins; a request left open would
    // pay for a video asked for later.
    GameConstants::RewardedCheck = false;
}

// --- Internal steps --------------------------------------------------------------------------

void RobotSelectionHandler::HideAllRobots() {
    for (const auto& sprite : robotSprites)
        engine::setActive(sprite, false);
}

void RobotSelectionHandler::SetTotalCoins() {
    // Has to follow each change of the coins, as nothing else refreshes the copy and its text.
    totalCoins = prefs().getInt(MySaveKeys::coins, 0);
    if (auto* text = totalCoinsText.get())
        text->text = std::to_string(totalCoins);
}

void RobotSelectionHandler::ShowDetailsofGun(int index) {
    if (const auto* sprite = entry(robotSprites, index))
        engine::setActive(*sprite, true);
    setFill(stamina, staminaDetails, index);
    setFill(health, healthDetails, index);
    setFill(energy, energyDetails, index);
    setFill(power, powerDetails, index);
    // A robot with no price entry keeps the previous robot's price text on screen.
    const int* price = entry(costDetails, index);
    if (auto* text = cost.get(); text && price)
        text->text = std::to_string(*price);
}

bool RobotSelectionHandler::isOwned(int index) {
    // Robot 0 is owned from the start and needs no save entry. For the others only a stored 1
    // counts; an index without a key is reported as not owned.
    if (index == 0)
        return true;
    const std::string* key = ownershipKey(index);
    return key && prefs().getInt(*key, 0) == 1;
}

void RobotSelectionHandler::SwitchButtons(int index) {
    // Select and its picture appear together for an owned robot, and Buy takes their place for one
    // that is not, so outside the walk-through Buy and Select do not show at once.
    const bool owned = isOwned(index);
    engine::setActive(selectButton, owned);
    engine::setActive(selectedImage, owned);
    engine::setActive(buyButton, !owned);
}

void RobotSelectionHandler::ManageArrowButtons() {
    // Both arrows go off first, then those with a robot on their side come back: robot 0 gets only
    // the right one, the last robot only the left one, and those between get both.
    engine::setActive(rightArrow, false);
    engine::setActive(leftArrow, false);
    if (currentRobot >= 0 && currentRobot < kRobots - 1)
        engine::setActive(rightArrow, true);
    if (currentRobot > 0 && currentRobot < kRobots)
        engine::setActive(leftArrow, true);
}

void RobotSelectionHandler::SetButtonInteractAbles(bool val) {
    // Pointers are listed so that the scene references themselves are used, not copies. Buy, Yes
    // and OK are left out on purpose of the walk-through, which needs them to work while these are
    // locked.
    for (const auto* control :
         {&selectButton, &backButton, &rightArrow, &leftArrow, &noButton, &watchVideoButton})
        setInteractable(*control, val);
}

void RobotSelectionHandler::playClick() {
    if (auto* sound = SoundManager::instance)
        sound->PlayButtonClickSound();
}

// --- Paging ----------------------------------------------------------------------------------

void RobotSelectionHandler::ArrowClicked(bool isLeft) {
    playClick();
    const int next = currentRobot + (isLeft ? -1 : 1);
    // The arrows' visibility keeps the robot in range; a stray press must not leave it.
    if (next < 0 || next >= kRobots)
        return;
    currentRobot = next;
    // The old sprite must go before the new one is shown; the remaining calls read the robot index
    // just stored.
    HideAllRobots();
    ShowDetailsofGun(currentRobot);
    SwitchButtons(currentRobot);
    ManageArrowButtons();
}

// --- Buying ----------------------------------------------------------------------------------

void RobotSelectionHandler::BuyClicked() {
    playClick();
    engine::setActive(confirmationDialogue, true);
    if (!isShowingTutorial)
        return;
    // The highlight moves from Buy to Yes, the next button of the walk-through.
    settle(buyButton);
    animate(yesButton, true);
}

void RobotSelectionHandler::NoClicked() {
    playClick();
    engine::setActive(confirmationDialogue, false);
}

void RobotSelectionHandler::YesClicked() {
    playClick();
    engine::setActive(confirmationDialogue, false);
    if (isShowingTutorial) {
        // The walk-through runs on robot 0, which is owned already: nothing is charged.
        SetTotalCoins();
        // Brings Select back in place of the Buy button that onActivate put up for robot 0, though
        // Select cannot be pressed until OK unlocks it.
        SwitchButtons(currentRobot);
        engine::setActive(purchaseSuccessfulDialogue, true);
        settle(yesButton);
        animate(okButton, true);
        return;
    }
    const int* price = entry(costDetails, currentRobot);
    if (!price)
        return; // a robot without a price is not for sale
    // Compared with the saved balance, not the displayed copy. Having exactly the price is enough:
    // 300 coins buy a robot that costs 300, and 299 open the not-enough dialog.
    if (prefs().getInt(MySaveKeys::coins, 0) < *price) {
        engine::setActive(notEnoughCoinsDialogue, true);
        return;
    }
    // Ownership is stored before SwitchButtons runs below, since that call reads it back to
    // replace Buy with Select.
    if (const std::string* key = ownershipKey(currentRobot))
        prefs().setInt(*key, 1);
    // The price goes in as a negative amount, so a cost of 300 is an addition of -300.
    state::addCoins(prefs(), -*price);
    SetTotalCoins();
    SwitchButtons(currentRobot);
    engine::setActive(purchaseSuccessfulDialogue, true);
}

void RobotSelectionHandler::OkButtonClicked(bool isNotEnoughCoinsDialogue) {
    playClick();
    // The flag comes from the button's callback and tells which of the two dialogs that share this
    // handler is to close.
    engine::setActive(
        isNotEnoughCoinsDialogue ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue, false);
    if (!isShowingTutorial)
        return;
    // The walk-through ends here: controls unlock, the flag drops so that the next purchase is
    // charged, and the whole screen is painted again as after a normal activation.
    SetButtonInteractAbles(true);
    isShowingTutorial = false;
    settle(okButton);
    HideAllRobots();
    SetTotalCoins();
    ShowDetailsofGun(currentRobot);
    SwitchButtons(currentRobot);
    ManageArrowButtons();
}

// --- Coins for a video -----------------------------------------------------------------------

void RobotSelectionHandler::watchVideoToGetCoins() {
    playClick();
    // Raised before the video is asked for, so that a completion arriving during the call would
    // already find its request.
    GameConstants::RewardedCheck = true;
    if (!AdsUtility::showRewardedVideo())
        GameConstants::RewardedCheck = false; // no video, no reward to wait for
}

void RobotSelectionHandler::RewardedVideoComplete() {
    // The completion event is not tied to this screen's request, as the level selection listens to
    // it too; without the flag, a video watched for a level could pay coins here.
    if (!GameConstants::RewardedCheck)
        return;
    log().write("Adding Coins");
    state::addCoins(prefs(), kVideoCoins);
    SetTotalCoins();
    // One request pays once: a second completion finds the flag down and returns early.
    GameConstants::RewardedCheck = false;
}

// A video closed before its end pays nothing, so the request it answered is over.
void RobotSelectionHandler::RewardedVideoClosed() {
    GameConstants::RewardedCheck = false;
}

// --- Leaving ---------------------------------------------------------------------------------

void RobotSelectionHandler::SelectClicked() {
    playClick();
    if (auto* sound = SoundManager::instance)
        sound->SetSelectionScreenMusic(false);
    // Until this point the choice is just a page of this screen; storing it in GameConstants
    // carries it over the scene load.
    GameConstants::currentRobot = currentRobot;
    MediationCalls::hideNativeAd(2);
    // Must be set before the load, because GameManager::onCreate reads it in the new scene and
    // would open the main menu without it.
    GameConstants::PlayLevel = true;
    AdsUtility::showAd(1);
    MediationCalls::hideNativeAd(2);
    engine().loadScene("GamePlay");
}

void RobotSelectionHandler::BackClicked() {
    playClick();
    // Going back drops the video-level mark and the level request. GameConstants::currentRobot is
    // left as it was, so a robot that was only looked at is not chosen.
    GameConstants::isWatchVideoLevel = false;
    GameConstants::PlayLevel = false;
    engine::setActive(levelSelection, true);
    // No scene load happens on this way out: the level selection is already on when this screen
    // switches itself off.
    gameObject().setActive(false);
}
