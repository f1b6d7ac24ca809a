/*
 * Moves a jet by hand into a conversion zone and out again, and checks its speed and the ground
 * car button at each stop. The level number decides whether the zone acts, so the same path runs
 * once per level in the table. Where it acts, speed goes 20, 5, still 5 after being set to 150,
 * then back to 20 on leaving.
 */
#include "player/JetToRobotConversionTriger.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "fixtures/SavedGameConstants.h"
#include "platform/flight/FlightController.h"
#include "player/CombatScene.h"

#include <gtest/gtest.h>

namespace {

// A jet carried through a zone by hand (its flight controller switched off, so only the zone
// sets its speed).
const char* kObjects = R"([
  {"name": "HUD", "children": [{"name": "GroundCarButton", "active": false}]},
  {"name": "Zone", "tag": "conversion", "position": [0, 0, 20], "components": [
     {"type": "BoxCollider", "size": [10, 10, 10], "isTrigger": true}]},
  {"name": "Jet", "components": [
     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
     {"type": "BoxCollider", "size": [2, 1, 3]},
     {"type": "FlightController", "enabled": false, "speed": 20},
     {"type": "JetToRobotConversionTriger", "flightController": "Jet",
      "groundcarbutton": "HUD/GroundCarButton"}]}
])";

struct ZoneCase {
    int level;
    bool converts;
};

class ConversionZoneTest : public ::testing::TestWithParam<ZoneCase> {
protected:
    fixtures::SavedGameConstants saved;
    combattest::CombatScene scene;
};

TEST_P(ConversionZoneTest, ZoneSlowsTheJetAndOffersTheButtonOnlyInConversionLevels) {
    // Set before the load, so the components start up with the level already in place.
    GameConstants::currentLevel = GetParam().level;
    ASSERT_TRUE(scene.load(kObjects));
    auto& jet = scene.at("Jet");
    auto& flight = *jet.getComponent<FlightController>();
    auto& button = scene.at("HUD/GroundCarButton");

    // The zone reaches from z 15 to 25. The jet starts outside at the origin, is put at its center
    // here, and is well clear at 60 later.
    jet.transform().setPosition({0, 0, 20});
    scene.run(0.1);
    EXPECT_EQ(flight.speed, GetParam().converts ? 5.0f : 20.0f);
    EXPECT_EQ(button.activeSelf(), GetParam().converts);

    flight.speed = 150.0f; // a boost held inside the zone does not take
    scene.run(0.1);
    EXPECT_EQ(flight.speed, GetParam().converts ? 5.0f : 150.0f);

    jet.transform().setPosition({0, 0, 60});
    scene.run(0.1);
    // Leaving restores the speed held before entry, not the 150 set inside. In other levels the
    // 150 stays because the zone never touches it.
    EXPECT_EQ(flight.speed, GetParam().converts ? 20.0f : 150.0f);
    EXPECT_FALSE(button.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, ConversionZoneTest,
                         ::testing::Values(ZoneCase{3, false}, ZoneCase{4, true}, ZoneCase{0, true},
                                           ZoneCase{12, false}));

} // namespace
