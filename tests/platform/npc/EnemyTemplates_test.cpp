// The soldier and enemy robot of the game's content (parts/Enemies.json), placed in a small
// scene the way a level places them, against a robot body standing where each case puts it.
#include "platform/npc/NpcAttack.h"
#include "platform/npc/NpcDamage.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "player/CombatScene.h"
#include "player/HomingMissile_Launcher.h"
#include "player/WeaponDamage.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Counts kills and hits on the robot, and answers rocket strikes as the gameplay controller
// does (the rocket removed at once, 2000 damage).
class Listener : public engine::Tracked {
public:
    Listener() {
        NpcDamage::EnemyKilled.add(this, &Listener::killed);
        NpcAttack::ConsumePlayerHealth.add(this, &Listener::damaged);
        HomingMissile_Launcher::RocketFired.add(this, &Listener::struck);
    }
    ~Listener() override {
        NpcDamage::EnemyKilled.remove(this, &Listener::killed);
        NpcAttack::ConsumePlayerHealth.remove(this, &Listener::damaged);
        HomingMissile_Launcher::RocketFired.remove(this, &Listener::struck);
    }
    void killed() { ++kills; }
    void damaged(float amount) { damages.push_back(amount); }
    void struck(engine::GameObject* enemy, HomingMissile_Launcher* rocket) {
        rocket->DestroyGameobject();
        WeaponDamage::apply(*enemy, 2000.0f, nullptr);
    }
    float total() const { return std::accumulate(damages.begin(), damages.end(), 0.0f); }

    int kills = 0;
    std::vector<float> damages;
};

// The robot's body as the NPCs see it: tagged "Player", its collider, the extension that marks
// it as the body shots hurt.
std::string robotAt(float z) {
    return R"({"name": "Robot", "tag": "Player", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "center": [0, 1.25, 0],
              "size": [1.5, 2.5, 1.5]}, {"type": "HeroControllerExtension"}]})";
}

class EnemyTemplates : public ::testing::Test {
protected:
    // The content's enemy file and `objects` after it; true when the scene loads.
    bool place(const std::string& objects, const std::string& templates = "{}") {
        scene.useContent("parts/Enemies.json");
        return scene.load(R"([{"include": "parts/Enemies.json"}, )" + objects + "]", templates);
    }
    float distanceToRobot(const std::string& enemy) {
        return glm::length(scene.at(enemy).transform().position() -
                           scene.at("Robot").transform().position());
    }

    combattest::CombatScene scene;
    Listener listener;
};

struct ReachCase {
    const char* title;
    float robotZ;
    double seconds;
    bool shot;       // the robot was hit in that time
    bool approached; // the soldier walked up to its attack range
};

class SoldierReach : public EnemyTemplates, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SoldierReach, ShootsTheRobotOnlyOnceItIsInReach) {
    const ReachCase& c = GetParam();
    ASSERT_TRUE(place(R"({"template": "Soldier", "name": "Enemy0", "position": [0, 0, 0]}, )" +
                      robotAt(c.robotZ)));
    const float before = distanceToRobot("Enemy0");
    scene.run(c.seconds);
    EXPECT_EQ(!listener.damages.empty(), c.shot);
    for (float damage : listener.damages) {
        EXPECT_GE(damage, 1.5f);
        EXPECT_LE(damage, 3.0f);
    }
    const float after = distanceToRobot("Enemy0");
    if (c.approached)
        EXPECT_NEAR(after, 15.0f, 0.01f);
    else
        EXPECT_FLOAT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Distances, SoldierReach,
                         ::testing::Values(ReachCase{"InAttackRange", 10.0f, 3.0, true, false},
                                           ReachCase{"SeenFromAfar", 35.0f, 9.0, true, true},
                                           ReachCase{"OutOfSight", 45.0f, 10.0, false, false}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(EnemyTemplates, EachShotShowsAMuzzleFlashUnderTheShooterForAMoment) {
    ASSERT_TRUE(place(R"({"template": "Soldier", "name": "Enemy0", "position": [0, 0, 0]}, )" +
                      robotAt(10.0f)));
    scene.engine.step(); // the first shot
    ASSERT_EQ(listener.damages.size(), 1u);
    EXPECT_NE(scene.engine.find("Enemy0/MuzzleFlash"), nullptr);
    scene.run(0.3);
    EXPECT_EQ(scene.engine.find("Enemy0/MuzzleFlash"), nullptr);
}

// Five soldiers around a robot that does nothing: even at the lowest draw they take the
// robot's 100 health in 15 s.
TEST_F(EnemyTemplates, FiveSoldiersKillARobotThatStandsStillAmongThem) {
    std::string objects = robotAt(0.0f);
    const char* spots[] = {"[10, 0, 0]", "[-10, 0, 0]", "[0, 0, 10]", "[0, 0, -10]", "[7, 0, 7]"};
    for (int i = 0; i < 5; ++i)
        objects += R"(, {"template": "Soldier", "name": "Enemy)" + std::to_string(i) +
                   R"(", "position": )" + spots[i] + "}";
    ASSERT_TRUE(place(objects));
    scene.run(15.0);
    EXPECT_EQ(listener.damages.size(), 75u); // each of the five once a second
    EXPECT_GE(listener.total(), 100.0f);
}

// Two guns' worth of minigun damage every frame until well after it dies.
TEST_F(EnemyTemplates, ASoldierUnderMinigunFireDiesOnceLeavesItsDeathEffectAndGoes) {
    ASSERT_TRUE(place(R"({"template": "Soldier", "name": "Enemy0", "position": [0, 0, 30]}, )" +
                      robotAt(0.0f)));
    engine::Ref<engine::GameObject> soldier = &scene.at("Enemy0");
    int frames = 0;
    const auto hook = scene.engine.addInputHook([&] {
        if (!soldier)
            return;
        ++frames;
        for (int gun = 0; gun < 2; ++gun)
            WeaponDamage::apply(*soldier, static_cast<float>(scene.engine.random().range(3, 8)),
                                nullptr);
    });
    scene.run(0.5);
    EXPECT_EQ(listener.kills, 1);
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->tag(), "Untagged");
    EXPECT_FALSE(soldier->getComponent<NpcAttack>()->enabled());
    engine::GameObject* effect = scene.engine.find("SoldierDeath");
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(glm::length(effect->transform().position() - soldier->transform().position()), 1e-4f);
    scene.run(1.5);
    scene.engine.removeInputHook(hook);
    EXPECT_FALSE(soldier); // removed while the fire went on
    EXPECT_EQ(listener.kills, 1);
    EXPECT_GE(frames, 60);
    scene.run(0.5);
    EXPECT_EQ(scene.engine.find("SoldierDeath"), nullptr);
}

class RocketOnEnemy : public EnemyTemplates, public ::testing::WithParamInterface<const char*> {};

// A rocket flown straight at the enemy, through its damage volume into its body.
TEST_P(RocketOnEnemy, OneRocketKillsIt) {
    ASSERT_TRUE(place(std::string(R"({"name": "Aim", "tag": "Target", "position": [0, 1, 60]},
                          {"template": ")") +
                          GetParam() + R"(", "name": "Enemy0", "position": [0, 0, 20]},
                          {"template": "TestRocket", "name": "Rocket", "position": [0, 1, 0]})",
                      R"({"TestRocket": {"name": "TestRocket", "tag": "Rocket", "components": [
                            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                            {"type": "SphereCollider", "radius": 0.3},
                            {"type": "HomingMissile_Launcher", "velocity": 0.5}],
                          "children": [{"name": "Trail"}]}})"));
    engine::Ref<NpcDamage> enemy = &scene.component<NpcDamage>("Enemy0");
    scene.run(1.0); // 30 units of flight
    EXPECT_EQ(listener.kills, 1);
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->dead());
}

INSTANTIATE_TEST_SUITE_P(Templates, RocketOnEnemy, ::testing::Values("Soldier", "EnemyRobot"));

} // namespace
