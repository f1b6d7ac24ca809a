/*
 * Tests the offer to pick up a waiting person: a control appears while the player is in a wide
 * area, and pressing it, or walking into the small volume at the centre, picks the person up. The
 * fixture builds both triggers, moves tagged bodies through them and counts the pick-up
 * announcements. Whichever way it happens, the pick-up is announced once and reveals the final
 * spot.
 */
#include "levels/PickUpPrompt.h"

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/SavedGameConstants.h"
#include "hud/GpUiManager.h"
#include "levels/PickUpHandler.h"

#include <gtest/gtest.h>

namespace {

// Counts announcements. The event is static and outlives each test, so the listener must remove
// itself when it is destroyed.
class PickUps : public engine::Tracked {
public:
    PickUps() { PickUpHandler::OnPickingPosition.add(this, &PickUps::hit); }
    ~PickUps() override { PickUpHandler::OnPickingPosition.remove(this, &PickUps::hit); }
    void hit() { ++count; }
    int count = 0;
};

// A person waiting at z = 0 in a 4 m pick-up volume, inside a 16 m area that offers the HUD's
// pick-up control; bodies are moved along z by hand and reported by the physics.
class Prompt : public ::testing::Test {
protected:
    // The order of the children matters: Beacon is 0, Figure 1 and Area 2, and the tests reach the
    // figure and the area by those indices. The sizes are full widths, so the volume ends at z =
    // -2 and the area at z = -8. That makes -6 nearby, 0 right at the person and -50 away from
    // both.
    Prompt() {
        finalSpot.setActive(false);
        control.setActive(false);
        auto& volume = point.addComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4, 4, 4};
        engine.createObject("Beacon", &point);
        engine.createObject("Figure", &point).addComponent<engine::MeshRenderer>();
        handler.finalSpot = &finalSpot;
        auto& area = engine.createObject("Area", &point);
        auto& zone = area.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {16, 4, 16};
        auto& prompt = area.addComponent<PickUpPrompt>();
        prompt.pickUpControl = &control;
        prompt.pickUpPoint = &handler;
    }
    // Kinematic, so gravity and contacts don't move the body and it stays where moveTo() puts it.
    engine::GameObject& body(const char* tag) {
        auto& object = engine.createObject(tag);
        object.setTag(tag);
        object.addComponent<engine::BoxCollider>();
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        moveTo(object, -50);
        return object;
    }
    // Setting the position reports nothing by itself; the frames after it give the physics time to
    // notice the overlap and tell the triggers.
    void moveTo(engine::GameObject& object, float z) {
        object.transform().localPosition = {0, 0, z};
        for (int i = 0; i < 3; ++i)
            engine.step(1.0 / 60.0);
    }
    // What the HUD's control does when pressed: announce, then hide itself.
    void press() {
        GpUiManager::OnPickUpPressed.raise();
        control.setActive(false);
    }

    // Declared first, so it is built before the engine and the handlers and destroyed after them.
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    PickUps picked;
    engine::GameObject& control = engine.createObject("PickUpControl");
    engine::GameObject& finalSpot = engine.createObject("FinalSpot");
    engine::GameObject& point = engine.createObject("PickUp");
    PickUpHandler& handler = point.addComponent<PickUpHandler>();
};

TEST_F(Prompt, OfferedOnlyWhileThePlayerIsNearby) {
    auto& traffic = body("Untagged");
    // The same spot brings up the offer for the player below, so the tag decides, not the overlap.
    moveTo(traffic, -6);
    EXPECT_FALSE(control.activeSelf());

    auto& player = body("Player");
    moveTo(player, -6);
    EXPECT_TRUE(control.activeSelf());
    moveTo(player, -50);
    EXPECT_FALSE(control.activeSelf());
    EXPECT_EQ(picked.count, 0);
    EXPECT_FALSE(finalSpot.activeSelf());
}

TEST_F(Prompt, PressingNearbyPicksThePersonUpOnce) {
    auto& player = body("Player");
    moveTo(player, -6);
    press();
    EXPECT_EQ(picked.count, 1);
    EXPECT_TRUE(finalSpot.activeSelf());
    EXPECT_FALSE(point.child(1)->getComponent<engine::MeshRenderer>()->drawn());

    // Nobody waits any more: walking in or coming back offers and announces nothing.
    moveTo(player, 0);
    // The way out and back matters: it enters the area anew, which would bring the offer up again
    // if the handler didn't remember the pick-up.
    moveTo(player, -50);
    moveTo(player, -6);
    EXPECT_FALSE(control.activeSelf());
    press();
    EXPECT_EQ(picked.count, 1);
}

TEST_F(Prompt, WalkingRightInWithdrawsTheOffer) {
    auto& player = body("Player");
    moveTo(player, -6);
    ASSERT_TRUE(control.activeSelf());
    // No press here: reaching the volume makes the pick-up by itself, and the offer must go
    // although the player is still inside the area.
    moveTo(player, 0);
    EXPECT_EQ(picked.count, 1);
    EXPECT_FALSE(control.activeSelf());
}

TEST_F(Prompt, APressAwayFromThePersonOrAfterTheAreaCloses) {
    press();
    EXPECT_EQ(picked.count, 0);

    auto& player = body("Player");
    moveTo(player, -6);
    ASSERT_TRUE(control.activeSelf());
    // The player is still standing inside and no frame runs before the check, so the offer has to
    // be withdrawn by the deactivation itself, not by the physics reporting an exit. The press
    // after it must find nobody listening for it.
    point.child(2)->setActive(false);
    EXPECT_FALSE(control.activeSelf());
    press();
    EXPECT_EQ(picked.count, 0);
    EXPECT_FALSE(finalSpot.activeSelf());
}

} // namespace
