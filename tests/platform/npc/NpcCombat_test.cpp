/*
 * Plays a soldier's two halves in loaded scenes: NpcAttack shooting at a target and NpcDamage
 * taking hits. Outcomes are seen through the static events ConsumePlayerHealth and EnemyKilled,
 * which a CombatListener records, so it has to exist before the shots or hits it should count.
 * Some tests call Shoot or Damage directly for exact counts; others step the engine so that
 * movement, the fire interval and the removal of a dead body take their course.
 */
#include "platform/npc/NpcAttack.h"
#include "platform/npc/NpcDamage.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "player/CombatScene.h"
#include "player/WeaponDamage.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Both events are static and outlive a test, so the destructor must take the listener off them; a
// handler left behind would belong to a dead object when the next test raises the event.
class CombatListener : public engine::Tracked {
public:
    CombatListener() {
        NpcDamage::EnemyKilled.add(this, &CombatListener::killed);
        NpcAttack::ConsumePlayerHealth.add(this, &CombatListener::damaged);
    }
    ~CombatListener() override {
        NpcDamage::EnemyKilled.remove(this, &CombatListener::killed);
        NpcAttack::ConsumePlayerHealth.remove(this, &CombatListener::damaged);
    }
    void killed() { ++kills; }
    void damaged(float amount) { damages.push_back(amount); }
    int kills = 0;
    std::vector<float> damages;
};

// A soldier at the origin facing a target 10 units along +z; the target's tag and components
// are the case's.
std::string soldierScene(const std::string& targetTag, bool withExtension) {
    const std::string extension =
        withExtension ? R"(, {"type": "HeroControllerExtension"})" : std::string();
    return R"([
      {"name": "Soldier", "tag": "Enemy", "components": [{"type": "NpcDamage", "hitPoints": 10},
         {"type": "NpcAttack", "damage": 4, "attackRange": 15, "sightRange": 40,
          "fireInterval": 0.5}]},
      {"name": "Body", "tag": ")" +
           targetTag + R"(", "position": [0, 0, 10], "components": [
         {"type": "BoxCollider", "size": [1, 4, 1]})" +
           extension + "]}]";
}

struct ShotCase {
    const char* title;
    const char* tag;
    bool extension;
    bool counts;
};

class SoldierShotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(SoldierShotTest, ShotsCountOnlyOnAPlayerColliderCarryingTheRobotExtension) {
    const ShotCase& c = GetParam();
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(soldierScene(c.tag, c.extension)));
    CombatListener listener;
    auto& attack = scene.component<NpcAttack>("Soldier");
    // Shoot is called by hand and no frame is stepped, so the fire interval plays no part and the
    // count is exactly 2. A shot counts as fired even when the target takes nothing from it; one
    // that counts does between the configured 4 and its double, 8.
    attack.Shoot(scene.at("Body"));
    attack.Shoot(scene.at("Body"));
    EXPECT_EQ(attack.shotsFired(), 2);
    EXPECT_EQ(listener.damages.size(), c.counts ? 2u : 0u);
    for (float damage : listener.damages) {
        EXPECT_GE(damage, 4.0f);
        EXPECT_LE(damage, 8.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SoldierShotTest,
                         ::testing::Values(ShotCase{"Robot", "Player", true, true},
                                           ShotCase{"CarTaggedPlayer", "Player", false, false},
                                           ShotCase{"ExtensionUntagged", "Untagged", true, false}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(SoldierAttackTest, ApproachesToItsRangeThenShootsOnItsIntervalAndAWallBlocks) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(R"([
      {"name": "Soldier", "tag": "Enemy", "components": [{"type": "NpcDamage"},
         {"type": "NpcAttack", "damage": 2, "attackRange": 10, "sightRange": 40,
          "moveSpeed": 5, "fireInterval": 1}]},
      {"name": "Robot", "tag": "Player", "position": [0, 0, 30], "components": [
         {"type": "BoxCollider", "size": [1, 4, 1]}, {"type": "HeroControllerExtension"}]}])"));
    CombatListener listener;
    auto& soldier = scene.at("Soldier");
    // The Robot stands at 30 and the range is 10, so the soldier stops at 20 after 4 s; at 3 s it
    // is near 15 and has not fired.
    scene.run(3.0); // 20 units to close at 5 per second
    EXPECT_TRUE(listener.damages.empty());
    EXPECT_LT(soldier.transform().position().z, 20.0f);
    scene.run(1.1);
    EXPECT_NEAR(soldier.transform().position().z, 20.0f, 1e-3f); // stops at its range
    EXPECT_EQ(soldier.transform().position().y, 0.0f);
    scene.run(2.0);
    EXPECT_EQ(listener.damages.size(), 3u); // at 4, 5 and 6 s

    // The block spans z 24.5 to 25.5, between the soldier at 20 and the Robot at 30. The clock
    // goes from 6.1 s to 8.1 s, so the shots at 7 and 8 s are fired and stopped.
    auto& wall = scene.engine.createObject("Block");
    wall.transform().localPosition = {0, 0, 25};
    wall.addComponent<engine::BoxCollider>().size = {4, 4, 1};
    const auto shots = scene.component<NpcAttack>("Soldier").shotsFired();
    scene.run(2.0);
    EXPECT_EQ(scene.component<NpcAttack>("Soldier").shotsFired(), shots + 2); // still shoots
    EXPECT_EQ(listener.damages.size(), 3u);                                   // but hits a wall
}

TEST(SoldierAttackTest, DamageDrawsFollowTheOneSeededGenerator) {
    auto draws = [](std::uint64_t seed) {
        combattest::CombatScene scene;
        EXPECT_TRUE(scene.load(soldierScene("Player", true)));
        // Seeded after the load, so whatever the load may draw cannot shift the sequence. Each
        // call builds its own scene, which keeps the two runs with seed 7 independent.
        scene.engine.random().seed(seed);
        CombatListener listener;
        for (int i = 0; i < 5; ++i)
            scene.component<NpcAttack>("Soldier").Shoot(scene.at("Body"));
        return listener.damages;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(NpcDamageTest, DiesOnceEvenWhenHitAgainAtZeroInTheSameFrame) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(soldierScene("Player", true)));
    CombatListener listener;
    // A Ref turns false once its component is destroyed, which both the hook and the check after
    // the step rely on; the hook stays installed and runs again in the second step, when the
    // soldier is gone.
    engine::Ref<NpcDamage> damage = &scene.component<NpcDamage>("Soldier");
    // Inside a frame, as weapons hit: the body stays until the frame's end.
    scene.engine.addInputHook([&] {
        if (!damage)
            return;
        NpcHit hit;
        hit.amount = 10.0f; // exactly to 0
        damage->Damage(hit);
        // The first hit takes 10 to 0 and kills. This repeat and the hit through WeaponDamage find
        // a dead soldier still in the scene and must not raise EnemyKilled again; the tag and the
        // attack have changed before the frame ends.
        damage->Damage(hit);
        WeaponDamage::apply(damage->gameObject(), 5.0f, nullptr);
        EXPECT_EQ(listener.kills, 1);
        EXPECT_TRUE(damage->dead());
        EXPECT_EQ(damage->gameObject().tag(), "Untagged");
        EXPECT_FALSE(damage->getComponent<NpcAttack>()->enabled());
    });
    scene.engine.step();
    EXPECT_FALSE(damage);
    EXPECT_EQ(scene.engine.find("Soldier"), nullptr);
    scene.engine.step();
    EXPECT_EQ(listener.kills, 1);
}

TEST(NpcDamageTest, NegativeOrNonFiniteDamageIsIgnored) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load(soldierScene("Player", true)));
    auto& damage = scene.component<NpcDamage>("Soldier");
    // Plain subtraction would let -5 heal, let NaN spoil later comparisons and let infinity kill
    // at once.
    for (float amount :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        NpcHit hit;
        hit.amount = amount;
        damage.Damage(hit);
    }
    EXPECT_EQ(damage.hitPoints, 10.0f);
    EXPECT_FALSE(damage.dead());
}

} // namespace
