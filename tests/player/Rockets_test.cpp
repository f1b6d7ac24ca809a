/*
 * Fires rockets from a launcher in a loaded scene and follows them frame by frame. A press locks
 * the control and spawns a rocket a frame later; on its way to the aim point the rocket may enter
 * a trigger volume, which deals its own damage, or strike a solid body. A strike on an enemy is
 * answered by a listener that plays the gameplay controller's part, while a rocket that hits a
 * wall or just enters a volume is hidden first and removed later. Tests switch parts of the enemy
 * off to isolate one outcome.
 */
#include "player/HomingMissile_Launcher.h"
#include "player/LauncherMechanics_Handler.h"
#include "player/RocketDamage_AreaHandler.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "platform/npc/NpcDamage.h"
#include "player/CombatScene.h"
#include "player/WeaponDamage.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A launcher at the origin, the aim point 40 units along +z, and what the rocket may meet.
const char* kObjects = R"([
  {"name": "Aim", "tag": "Target", "position": [0, 0, 40]},
  {"name": "Robot", "children": [
    {"name": "Launcher", "components": [{"type": "LauncherMechanics_Handler",
       "rocketSpawn_Point": "Robot/Spawn", "rocket": "Rocket"}]},
    {"name": "Spawn", "position": [0, 0, 1]}]},
  {"name": "Enemy", "tag": "Enemy", "position": [0, 0, 20], "components": [
     {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "NpcDamage", "hitPoints": 5000,
      "removeDelay": 10}],
   "children": [{"name": "Volume", "components": [{"type": "SphereCollider", "radius": 4,
      "isTrigger": true}, {"type": "RocketDamage_AreaHandler", "isEnemy": true}]}]}
])";
// The trail must stay the first child, because the missile looks for it there. At 0.5 units a
// frame from z = 1 and with a radius of 0.3, the rocket touches the volume's edge at z = 16 after
// about 30 frames and the box face at z = 19 after about 36.
const char* kTemplates = R"({
  "Rocket": {"name": "Rocket", "tag": "Rocket", "rotation": [0, 90, 0], "components": [
     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
     {"type": "SphereCollider", "radius": 0.3}, {"type": "MeshRenderer"},
     {"type": "AudioSource"},
     {"type": "HomingMissile_Launcher", "velocity": 0.5, "explosion": "Blast"}],
   "children": [{"name": "Trail"}]},
  "Blast": {"name": "Blast"}
})";

// Records the launcher's button channel with the game time of each raise, and answers rocket
// strikes the way the gameplay controller does (removal at once, 2000 damage).
class RocketListener : public engine::Tracked {
public:
    explicit RocketListener(engine::Engine& engine) : engine_(engine) {
        LauncherMechanics_Handler::SetRocketButton.add(this, &RocketListener::button);
    }
    // The channels are static and outlive the listener, so both handlers come off here, including
    // the strike handler that some tests never add.
    ~RocketListener() override {
        LauncherMechanics_Handler::SetRocketButton.remove(this, &RocketListener::button);
        HomingMissile_Launcher::RocketFired.remove(this, &RocketListener::fired);
    }
    void answerStrikes() { HomingMissile_Launcher::RocketFired.add(this, &RocketListener::fired); }
    void button(bool check) { buttons.emplace_back(engine_.time().time, check); }
    void fired(engine::GameObject* enemy, HomingMissile_Launcher* rocket) {
        ++strikes;
        rocket->DestroyGameobject();
        WeaponDamage::apply(*enemy, 2000.0f, nullptr);
    }

    std::vector<std::pair<double, bool>> buttons;
    int strikes = 0;

private:
    engine::Engine& engine_;
};

class RocketTest : public ::testing::Test {
protected:
    RocketTest() { EXPECT_TRUE(scene.load(kObjects, kTemplates)); }

    engine::GameObject* rocket() {
        // Spawned rockets are scene roots, so children are not searched; with two in flight this
        // gives the first in root order.
        for (const auto& root : scene.engine.activeScene().roots())
            if (root->getComponent<HomingMissile_Launcher>())
                return root.get();
        return nullptr;
    }
    engine::GameObject* blast() { return scene.engine.activeScene().find("Blast"); }
    LauncherMechanics_Handler& launcher() {
        return scene.component<LauncherMechanics_Handler>("Robot/Launcher");
    }
    float enemyHitPoints() { return scene.component<NpcDamage>("Enemy").hitPoints; }

    combattest::CombatScene scene;
    // Declared after the scene so that it is destroyed first, while the engine it refers to still
    // exists.
    RocketListener listener{scene.engine};
};

TEST_F(RocketTest, EachPressLocksTheControlForTenSecondsOfItsOwn) {
    scene.at("Enemy").setActive(false);
    launcher().rocketLauncher_Clicked(); // t = 0
    scene.run(3.0);
    launcher().rocketLauncher_Clicked(); // t = 3
    // Game time is now 14 s, past both unlocks at 10 s and 13 s. Two presses give two locks and
    // two unlocks, because the second press does not extend the first lock.
    scene.run(11.0);
    ASSERT_EQ(listener.buttons.size(), 4u);
    EXPECT_FALSE(listener.buttons[0].second);
    EXPECT_NEAR(listener.buttons[0].first, 0.0, 1e-9);
    EXPECT_FALSE(listener.buttons[1].second);
    EXPECT_NEAR(listener.buttons[1].first, 3.0, 0.02);
    EXPECT_TRUE(listener.buttons[2].second);
    EXPECT_NEAR(listener.buttons[2].first, 10.0, 0.02);
    EXPECT_TRUE(listener.buttons[3].second);
    EXPECT_NEAR(listener.buttons[3].first, 13.0, 0.02);
}

TEST_F(RocketTest, RocketAppearsAFrameLaterAtTheSpawnPointAndMovesItsVelocityEachFrame) {
    scene.at("Enemy").setActive(false);
    launcher().rocketLauncher_Clicked();
    EXPECT_EQ(rocket(), nullptr);
    scene.engine.step();
    ASSERT_NE(rocket(), nullptr);
    EXPECT_EQ(rocket()->transform().position(), glm::vec3(0, 0, 1));
    // 60 frames of 0.5 units take it from z = 1 to z = 31, short of the aim point at 40.
    scene.run(1.0);
    EXPECT_NEAR(rocket()->transform().position().z, 1.0f + 60 * 0.5f, 1e-3f); // per frame
}

TEST_F(RocketTest, StrikeOnAnEnemyDeals2000OnTopOfTheVolumeAndRemovesTheRocketAtOnce) {
    listener.answerStrikes();
    launcher().rocketLauncher_Clicked();
    // The bound of 120 frames ends the loop if no strike comes; the hit needs about 36.
    for (int frame = 0; frame < 120 && listener.strikes == 0; ++frame)
        scene.engine.step();
    EXPECT_EQ(listener.strikes, 1);
    // The rocket passes through the volume before it reaches the box, so 200 and 2000 both count
    // and 2800 remain.
    EXPECT_FLOAT_EQ(enemyHitPoints(), 5000.0f - 200.0f - 2000.0f);
    EXPECT_NE(blast(), nullptr); // the explosion was spawned before the removal
    EXPECT_EQ(rocket(), nullptr);
    scene.run(5.1);
    EXPECT_EQ(blast(), nullptr);
}

TEST_F(RocketTest, RocketOnlyInAVolumeDeals200IsHiddenAtOnceAndRemovedASecondLater) {
    auto& body = scene.at("Enemy");
    body.getComponent<engine::Collider>()->setEnabled(false); // nothing solid to strike
    launcher().rocketLauncher_Clicked();
    scene.engine.step();
    auto* flying = rocket();
    ASSERT_NE(flying, nullptr);
    auto* mesh = flying->getComponent<engine::MeshRenderer>();
    double entered = -1.0;
    // The time stays at -1 until the mesh stops being drawn, so the assertion after the loop tells
    // a timeout from an entry.
    for (int frame = 0; frame < 120 && entered < 0; ++frame) {
        scene.engine.step();
        if (!mesh->drawn())
            entered = scene.engine.time().time;
    }
    ASSERT_GE(entered, 0.0);
    EXPECT_FLOAT_EQ(enemyHitPoints(), 4800.0f);
    // 0.9 s and 1.1 s after the entry lie either side of the one-second removal.
    scene.run(0.9);
    EXPECT_EQ(rocket(), flying);
    scene.run(0.2);
    EXPECT_EQ(rocket(), nullptr);
    EXPECT_EQ(blast(), nullptr); // it never struck anything
}

TEST_F(RocketTest, StrikeOnAWallExplodesHidesAndRemovesAfterFiveSecondsWithoutDamage) {
    listener.answerStrikes();
    // The same body now serves as the wall: its new tag stops it counting as an enemy, and with
    // the volume off no 200 damage can reach the hit points.
    scene.at("Enemy").setTag("Envirenment");
    scene.at("Enemy/Volume").setActive(false);
    launcher().rocketLauncher_Clicked();
    scene.engine.step();
    auto* flying = rocket();
    ASSERT_NE(flying, nullptr);
    auto& missile = *flying->getComponent<HomingMissile_Launcher>();
    for (int frame = 0; frame < 120 && !missile.struck(); ++frame)
        scene.engine.step();
    ASSERT_TRUE(missile.struck());
    // The listener was attached, so zero strikes means that hitting a wall does not raise
    // RocketFired.
    EXPECT_EQ(listener.strikes, 0);
    EXPECT_FALSE(missile.followTarget);
    EXPECT_FALSE(flying->getComponent<engine::MeshRenderer>()->drawn());
    EXPECT_FALSE(flying->child(0)->activeSelf()); // the trail
    EXPECT_NE(blast(), nullptr);
    EXPECT_FLOAT_EQ(enemyHitPoints(), 5000.0f);
    const glm::vec3 stopped = flying->transform().position();
    scene.run(4.9);
    EXPECT_EQ(rocket(), flying);
    EXPECT_EQ(flying->transform().position(), stopped);
    scene.run(0.2);
    EXPECT_EQ(rocket(), nullptr);
    EXPECT_EQ(blast(), nullptr);
}

TEST(RocketMissingChild, RocketWithoutItsTrailLogsAndStaysPut) {
    combattest::CombatScene scene;
    // The rocket has a target but no children, so the absent trail is what keeps it at the origin.
    ASSERT_TRUE(scene.load(R"([{"name": "Aim", "tag": "Target", "position": [0, 0, 40]},
        {"name": "Rocket", "components": [{"type": "HomingMissile_Launcher"}]}])"));
    EXPECT_TRUE(scene.logged(
        "HomingMissile_Launcher: Rocket has no first child (the trail); the rocket stays idle"));
    scene.run(0.5);
    EXPECT_EQ(scene.at("Rocket").transform().position(), glm::vec3(0.0f));
}

} // namespace
