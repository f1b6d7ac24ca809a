/*
 * Applies damage to tagged objects and reads hit points back from the record found on the object
 * or above it, NpcDamage first and AircraftDamage otherwise. An object with neither record is left
 * alone. The last test hits an aircraft twice inside one frame, when it already counts as
 * destroyed but its object still exists.
 */
#include "player/WeaponDamage.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/npc/NpcDamage.h"
#include "player/CombatScene.h"

#include <gtest/gtest.h>

namespace {

const char* kObjects = R"([
  {"name": "Soldier", "tag": "Enemy", "components": [{"type": "NpcDamage", "hitPoints": 50}],
   "children": [{"name": "Arm", "tag": "Enemy"}]},
  {"name": "Fighter", "tag": "Enemy", "components": [{"type": "AircraftDamage", "hitPoints": 30}],
   "children": [{"name": "Wing", "tag": "Enemy"}]},
  {"name": "Crate", "tag": "Enemy"}
])";

class WeaponDamageTest : public ::testing::Test {
protected:
    WeaponDamageTest() { EXPECT_TRUE(scene.load(kObjects)); }
    combattest::CombatScene scene;
};

TEST_F(WeaponDamageTest, HitsGoToTheNpcOrElseTheAircraftRecordFoundUpTheHierarchy) {
    // The arm carries the tag but no record, so the search climbs to the soldier: 50 - 20 = 30.
    EXPECT_TRUE(WeaponDamage::apply(scene.at("Soldier/Arm"), 20.0f, nullptr));
    EXPECT_EQ(scene.component<NpcDamage>("Soldier").hitPoints, 30.0f);
    EXPECT_TRUE(WeaponDamage::apply(scene.at("Fighter/Wing"), 10.0f, nullptr));
    EXPECT_EQ(scene.component<AircraftDamage>("Fighter").hitPoints, 20.0f);

    float hitPoints = 0.0f;
    EXPECT_TRUE(WeaponDamage::hitPointsOf(scene.at("Fighter"), hitPoints));
    EXPECT_EQ(hitPoints, 20.0f);
    EXPECT_TRUE(WeaponDamage::hitPointsOf(scene.at("Soldier/Arm"), hitPoints));
    EXPECT_EQ(hitPoints, 30.0f);
}

TEST_F(WeaponDamageTest, AnEnemyWithNeitherIsIgnored) {
    EXPECT_FALSE(WeaponDamage::apply(scene.at("Crate"), 20.0f, nullptr));
    // -1 is a marker: a failed read must leave the caller's variable as it was.
    float hitPoints = -1.0f;
    EXPECT_FALSE(WeaponDamage::hitPointsOf(scene.at("Crate"), hitPoints));
    EXPECT_EQ(hitPoints, -1.0f);
}

TEST_F(WeaponDamageTest, AnAircraftAtZeroHitAgainInTheSameFrameIsDestroyedOnce) {
    // The reference turns false once the aircraft is gone, which the hook and the check after the
    // frames rely on.
    engine::Ref<AircraftDamage> record = &scene.component<AircraftDamage>("Fighter");
    // Inside a frame, as weapons hit: the removal waits for the frame's end.
    scene.engine.addInputHook([&] {
        // The hook runs in the second frame as well, when the aircraft has been removed.
        if (!record)
            return;
        WeaponDamage::apply(record->gameObject(), 30.0f, nullptr);
        EXPECT_TRUE(record->destroyed());
        EXPECT_EQ(record->hitPoints, 0.0f);
        WeaponDamage::apply(record->gameObject(), 30.0f, nullptr);
        EXPECT_EQ(record->hitPoints, 0.0f);
    });
    scene.engine.step();
    scene.engine.step();
    EXPECT_FALSE(record);
    int destroyedLines = 0;
    for (const auto& line : scene.engine.log().lines())
        destroyedLines += line == "Fighter: aircraft destroyed";
    EXPECT_EQ(destroyedLines, 1);
}

} // namespace
