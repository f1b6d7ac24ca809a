/*
 * These tests walk bodies tagged as player or traffic into trigger volumes and check what the
 * level handlers do in answer. The static channels of the handlers are watched through a
 * subscriber that counts hits, while object state shows whether markers, figures and the final
 * spot were switched. Simulated time moves just when a test steps the engine, so a delay is
 * checked by stepping to just before it and then just past it. The person swap is driven directly
 * through the handler's registered fields, without physics. The last group runs inside the HUD
 * scene and reads the outcome from the shared GameConstants, which is why each of its tests starts
 * a level first.
 */
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/DestinationPoint.h"
#include "levels/DropPerson.h"
#include "levels/FinalSpotHandler.h"
#include "levels/PersonSwitchingHandler.h"
#include "levels/PickUpHandler.h"
#include "levels/levelfailed.h"
#include "platform/character/ThirdPersonController.h"
#include "state/GameConstants.h"

#include "fixtures/SavedGameConstants.h"
#include "hud/HudScene.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the sends of one channel for as long as it lives. The channels are static members of the
// handlers and outlast a test, so the destructor has to unsubscribe; otherwise the channel would
// keep a pointer to a dead counter into the next test.
class Counter : public engine::Tracked {
public:
    explicit Counter(engine::Channel<>& channel) : channel_(channel) {
        channel_.add(this, &Counter::hit);
    }
    ~Counter() override { channel_.remove(this, &Counter::hit); }
    void hit() { ++count; }
    int count = 0;

private:
    // Held by reference, so the channel must outlive the counter; the static ones used here do.
    engine::Channel<>& channel_;
};

// Points on trigger volumes, each with a map marker and a figure at child 1 built of parts as
// the people in the levels are, and a body that walks through them (moved by hand, reported by
// the physics).
class Points : public ::testing::Test {
protected:
    // Child order matters: "Base" is created first to take index 0, so the figure lands at index
    // 1, where the handlers and figureDrawn look for it. With withFigure false the point has no
    // child 1 at all.
    engine::GameObject& point(const char* name, float z, bool withFigure = true) {
        auto& object = engine.createObject(name);
        object.transform().localPosition = {0.0f, 0.0f, z};
        auto& volume = object.addComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4.0f, 4.0f, 4.0f};
        engine.createObject("Base", &object);
        if (withFigure) {
            auto& figure = engine.createObject("Figure", &object);
            for (const char* part : {"Torso", "Head", "Legs"})
                engine.createObject(part, &figure).addComponent<engine::MeshRenderer>();
        }
        return object;
    }
    // Starts at z -50, well outside the points the tests put at z 0 and 40, so the first entry is
    // the one a test causes by moving it. Being kinematic, it stays where moveTo puts it.
    engine::GameObject& body(const char* tag) {
        auto& object = engine.createObject("Body");
        object.setTag(tag);
        object.transform().localPosition = {0.0f, 0.0f, -50.0f};
        object.addComponent<engine::BoxCollider>();
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        return object;
    }
    // Any part of the figure still drawn.
    static bool figureDrawn(engine::GameObject& point) {
        // Reads child 1 without a check, and expects a MeshRenderer on each of its parts, so it
        // must not be called on a point made without a figure.
        for (const auto& part : point.child(1)->children())
            if (part->getComponent<engine::MeshRenderer>()->drawn())
                return true;
        return false;
    }
    // Sets the position directly and then steps twice, so the physics can report the entry or exit
    // before the test looks.
    void moveTo(engine::GameObject& object, float z) {
        object.transform().localPosition = {0.0f, 0.0f, z};
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Adding a half before the cast rounds to the nearest frame. 1.8 s gives 108 frames even if
    // the product comes out slightly below 108, where plain truncation would lose one.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Declared before the engine, so it is destroyed after the engine and all its objects.
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    // Created by a member initialiser that uses the engine, so it has to stay below it.
    engine::GameObject& marker = engine.createObject("MapPoint");
};

TEST_F(Points, PickUpActivatesTheFinalSpotOnceAndOnlyForThePlayer) {
    Counter picked(PickUpHandler::OnPickingPosition);
    auto& finalSpot = point("FinalSpot", 40.0f);
    // Switched off beforehand, so finding it active later proves that the pick-up did it.
    finalSpot.setActive(false);
    auto& pickUp = point("PickUp", 0.0f);
    auto& handler = pickUp.addComponent<PickUpHandler>();
    handler.finalSpot = &finalSpot;
    handler.mapPoint = &marker;

    // The untagged body enters first and stays inside, so the player's later entry is also tested
    // with another body already in the volume.
    auto& traffic = body("Untagged");
    moveTo(traffic, 0.0f);
    EXPECT_EQ(picked.count, 0);
    EXPECT_FALSE(finalSpot.activeSelf());

    auto& player = body("Player");
    moveTo(player, 0.0f);
    EXPECT_EQ(picked.count, 1);
    EXPECT_TRUE(finalSpot.activeSelf());
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(figureDrawn(pickUp));

    // Leaving and returning produces a second entry; the count staying at 1 shows that the pick-up
    // fires once, not once per entry.
    moveTo(player, -50.0f);
    moveTo(player, 0.0f);
    EXPECT_EQ(picked.count, 1);
}

// The player enters twice with an exit between, and the channel must still have been sent once.
TEST_F(Points, DropHidesItsFigureAndMarkerOnce) {
    Counter dropped(DropPerson::OnDropingPosition);
    auto& drop = point("Drop", 0.0f);
    drop.addComponent<DropPerson>().mapPoint = &marker;
    auto& player = body("Player");
    moveTo(player, 0.0f);
    moveTo(player, -50.0f);
    moveTo(player, 0.0f);
    EXPECT_EQ(dropped.count, 1);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(figureDrawn(drop));
}

// The point has just its "Base" child. The send must still happen and the log must name the object
// and the missing index; figureDrawn cannot be used here because it needs child 1.
TEST_F(Points, AMissingFigureIsLoggedAndThePointStillWorks) {
    Counter dropped(DropPerson::OnDropingPosition);
    auto& drop = point("Drop", 0.0f, false);
    drop.addComponent<DropPerson>().mapPoint = &marker;
    moveTo(body("Player"), 0.0f);
    EXPECT_EQ(dropped.count, 1);
    EXPECT_TRUE(engine.log().contains("Drop: child 1 is missing; its figure stays shown"));
}

// One arrival: whether the body carries a ThirdPersonController, and whether it walks out again
// before the two seconds are over.
struct FinalSpotCase {
    const char* name;
    bool hasController;
    bool leavesAtOnce;
};

class FinalSpot : public Points, public ::testing::WithParamInterface<FinalSpotCase> {};

// Entering disables the controller at once, but the completion and the hiding of the figure come
// later. Leaving early must not cancel them, and a body with no controller must complete the level
// just the same.
TEST_P(FinalSpot, CompletesTwoSecondsLaterAndTakesTheControlsAway) {
    const FinalSpotCase& c = GetParam();
    Counter completed(FinalSpotHandler::LevelCompleteHandler);
    auto& spot = point("FinalSpot", 0.0f);
    spot.addComponent<FinalSpotHandler>();
    auto& player = body("Player");
    ThirdPersonController* controller =
        c.hasController ? &player.addComponent<ThirdPersonController>() : nullptr;
    moveTo(player, 0.0f);
    if (controller) {
        EXPECT_FALSE(controller->enabled());
    }
    if (c.leavesAtOnce)
        moveTo(player, -50.0f);
    // The moves before this take 2 or 4 frames, so the check falls 110 or 112 frames after the
    // body was first moved in, about 1.85 s and still short of two seconds. The 0.3 s below adds
    // 18 frames and passes them.
    seconds(1.8);
    EXPECT_EQ(completed.count, 0);
    EXPECT_TRUE(figureDrawn(spot));
    seconds(0.3);
    EXPECT_EQ(completed.count, 1);
    EXPECT_FALSE(figureDrawn(spot));
    moveTo(player, -50.0f);
    moveTo(player, 0.0f);
    // Longer than the two-second delay, so a second completion started by the re-entry would have
    // arrived by now.
    seconds(2.5);
    EXPECT_EQ(completed.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, FinalSpot,
                         ::testing::Values(FinalSpotCase{"Robot", true, false},
                                           FinalSpotCase{"RobotLeavingAtOnce", true, true},
                                           FinalSpotCase{"BodyWithoutController", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which pair each level swaps; the digits in the field names are not the level numbers.
struct SwapCase {
    int level;
    // Persons the swap switches off; levels 14 to 16 have two lying persons, the other swapping
    // levels one.
    std::vector<const char*> hidden;
    const char* shown; // nullptr: nothing changes
};

class PersonSwap : public ::testing::TestWithParam<SwapCase> {};

// Fills the handler through its registry entry, so each object field gets a person named after the
// field, then compares every person with the state expected for the level. A wrong extra swap
// therefore fails as surely as a missing one.
TEST_P(PersonSwap, SwapsThePairOfTheCurrentLevel) {
    const SwapCase& c = GetParam();
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    auto& host = engine.createObject("Persons");
    auto& handler = host.addComponent<PersonSwitchingHandler>();
    std::map<std::string, engine::GameObject*> objects;
    const auto& type = *engine::ComponentRegistry::instance().find("PersonSwitchingHandler");
    for (const auto& field : type.fields) {
        if (field.kind != engine::FieldKind::ObjectRef)
            continue;
        auto& person = engine.createObject(field.name, &host);
        // The starting state of a level: persons in hand are hidden, the lying ones shown.
        person.setActive(field.name.find("InHand") == std::string::npos);
        engine::GameObject* pointer = &person;
        // The setter is given the address of the value to store, here a pointer to the object,
        // hence the extra local.
        field.set(handler, &pointer);
        objects[field.name] = &person;
    }
    // The cases below name 15 lying persons and 12 in hand, 27 together. Adding or removing an
    // object field breaks this count and calls for a look at the table.
    ASSERT_EQ(objects.size(), 27u);
    GameConstants::currentLevel = c.level;
    handler.SwitchPersons();
    EXPECT_EQ(handler.currentLevel, c.level);
    // The expectation begins as the starting state and is then overlaid with the case. For level
    // 1, level2LyingPerson turns false and level2PersonInHand turns true, while the other 25 keep
    // their state.
    for (const auto& [name, person] : objects) {
        bool expected = name.find("InHand") == std::string::npos;
        for (const char* hidden : c.hidden)
            if (name == hidden)
                expected = false;
        if (c.shown && name == c.shown)
            expected = true;
        EXPECT_EQ(person->activeSelf(), expected) << name << " in level " << c.level;
    }
}

// Twelve levels swap and six change nothing, which together covers 0 to 17.
INSTANTIATE_TEST_SUITE_P(
    Levels, PersonSwap,
    ::testing::Values(
        SwapCase{1, {"level2LyingPerson"}, "level2PersonInHand"},
        SwapCase{2, {"level5LyingPerson"}, "level5PersonInHand"},
        SwapCase{4, {"level3LyingPerson"}, "level3PersonInHand"},
        SwapCase{6, {"level4LyingPerson"}, "level4PersonInHand"},
        SwapCase{7, {"level6LyingPerson"}, "level6PersonInHand"},
        SwapCase{9, {"level1LyingPerson"}, "level1PersonInHand"},
        SwapCase{11, {"level8LyingPerson"}, "level8PersonInHand"},
        SwapCase{12, {"level9LyingPerson"}, "level9PersonInHand"},
        SwapCase{13, {"level13LyingPerson"}, "level13PersonInHand"},
        SwapCase{14, {"level14LyingPerson1", "level14LyingPerson2"}, "level14PersonInHand"},
        SwapCase{15, {"level15LyingPerson1", "level15LyingPerson2"}, "level15PersonInHand"},
        SwapCase{16, {"level16LyingPerson1", "level16LyingPerson2"}, "level16PersonInHand"},
        SwapCase{0, {}, nullptr}, SwapCase{3, {}, nullptr}, SwapCase{5, {}, nullptr},
        SwapCase{8, {}, nullptr}, SwapCase{10, {}, nullptr}, SwapCase{17, {}, nullptr}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 3 swaps nobody in the table above, yet the level 14 person must still be hidden.
TEST(PersonSwapHand, HidePersonInHandHidesLevel14sWhateverTheLevel) {
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    auto& handler = engine.createObject("Persons").addComponent<PersonSwitchingHandler>();
    auto& inHand = engine.createObject("InHand");
    handler.level14PersonInHand = &inHand;
    GameConstants::currentLevel = 3;
    handler.HidePersonInHand();
    EXPECT_FALSE(inHand.activeSelf());
}

// Destination and fail volumes go straight to the HUD's level-end dialogs.
class EndVolumes : public hudtest::HudScene {
protected:
    engine::GameObject& volume(const char* name) {
        auto& object = engine.createObject(name);
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {4.0f, 4.0f, 4.0f};
        return object;
    }
    // Waits at z 50, clear of the volumes at the origin, until enter moves it in.
    engine::GameObject& visitor(const char* tag) {
        auto& object = engine.createObject("Visitor");
        object.setTag(tag);
        object.transform().localPosition = {0.0f, 0.0f, 50.0f};
        object.addComponent<engine::BoxCollider>();
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        return object;
    }
    void enter(engine::GameObject& object) {
        object.transform().localPosition = {0.0f, 0.0f, 0.0f};
        runFor(0.1);
    }
};

// The visitor is untagged, so completion cannot depend on the player tag.
TEST_F(EndVolumes, ADestinationCompletesForAnyBodyAndGoesAway) {
    startRunning(3);
    auto& destination = volume("Destination");
    destination.addComponent<DestinationPoint>().Gpui_Ref = hud;
    enter(visitor("Untagged"));
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_FALSE(destination.activeSelf());
}

TEST_F(EndVolumes, AFailVolumeFailsForThePlayerOnlyAndNotAfterCompletion) {
    startRunning(3);
    auto& fail = volume("Fail");
    fail.addComponent<levelfailed>().gpUiManager = hud;
    enter(visitor("Untagged"));
    EXPECT_FALSE(GameConstants::levelFailed);

    // Completes the level through the HUD first; the assertion makes sure that the player's entry
    // below really meets a finished level.
    hud->ShowLevelCompleteDialogue();
    ASSERT_TRUE(GameConstants::levelComplete);
    enter(visitor("Player"));
    EXPECT_FALSE(GameConstants::levelFailed);
}

// The reason a timed-out earlier level left behind is not shown for a fall into a fail volume.
TEST_F(EndVolumes, AFailVolumeFailsTheRunningLevelAsALostForm) {
    startRunning(3);
    GameConstants::reasonOfFailure = 0;
    auto& fail = volume("Fail");
    fail.addComponent<levelfailed>().gpUiManager = hud;
    enter(visitor("Player"));
    EXPECT_TRUE(GameConstants::levelFailed);
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
}

// The zero is written after the dialogue, so whatever the dialogue stored is gone and a change
// could come just from the player's entry.
TEST_F(EndVolumes, AFailVolumeLeavesTheReasonOfAnEndedLevel) {
    startRunning(3);
    hud->ShowLevelFailDialogue();
    GameConstants::reasonOfFailure = 0;
    auto& fail = volume("Fail");
    fail.addComponent<levelfailed>().gpUiManager = hud;
    enter(visitor("Player"));
    EXPECT_EQ(GameConstants::reasonOfFailure, 0);
}

} // namespace
