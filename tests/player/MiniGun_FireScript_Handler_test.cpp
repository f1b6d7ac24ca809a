/*
 * Drives the minigun component through whole engine frames in a small scene and checks what a
 * held, released or repeated fire state does to hits, effects, aim and spent shells. The fixture
 * loads the scene and listens on the static GunBulletsFired channel, so a test switches a gun with
 * fireButton_State, runs frames and then reads the recorded hits or the scene's components. Frames
 * last a sixtieth of a second, which is why counts such as 60 hits stand for one second. The last
 * tests load scenes of their own, for the throw of a single shell and for guns whose set-up lacks
 * a part.
 */
#include "player/MiniGun_FireScript_Handler.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "hud/ShakeCamera.h"
#include "platform/npc/NpcDamage.h"
#include "player/CombatScene.h"
#include "player/ShellRemover_Handler.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Two guns at the origin whose lines run 10 units along +z; an enemy 5 units ahead.
const char* kObjects = R"([
  {"name": "Cam", "components": [{"type": "ShakeCamera"}]},
  {"name": "Enemy", "tag": "Enemy", "position": [0, 0, 5], "components": [
     {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "NpcDamage", "hitPoints": 100000,
      "removeDelay": 5}],
   "children": [{"name": "Head", "position": [0, 1, 0]}]},
  {"name": "Wall", "tag": "Envirenment", "position": [30, 0, 5], "components": [
     {"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Robot", "children": [
    {"name": "Gun1", "components": [{"type": "MiniGun_FireScript_Handler",
       "miniGun_FrontSideRotator": "Robot/Front1", "bulletTracer": "Robot/Tracer1",
       "emptyShellSpawn_location": "Robot/Exit1", "emptyshells": "Shell",
       "fireParticle": "Impact", "startPosition": "Robot/Start", "cam": "Cam",
       "gunOne": true, "ParentTransform": "Robot/Turn1"}],
     "children": [{"name": "Muzzle", "position": [0, 0, 10]}]},
    {"name": "Gun2", "components": [{"type": "MiniGun_FireScript_Handler",
       "miniGun_FrontSideRotator": "Robot/Front2", "bulletTracer": "Robot/Tracer2",
       "emptyShellSpawn_locationForGun2": "Robot/Exit2", "emptyshells": "Shell",
       "startPosition": "Robot/Start", "gunOne": false, "ParentTransform": "Robot/Turn2"}],
     "children": [{"name": "Muzzle", "position": [0, 0, 10]}]},
    {"name": "Start", "position": [0, 0, -0.5]},
    {"name": "Front1", "children": [{"name": "Flash", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Front2", "children": [{"name": "Flash", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Tracer1", "components": [{"type": "ParticleSystem"}]},
    {"name": "Tracer2", "components": [{"type": "ParticleSystem"}]},
    {"name": "Exit1", "position": [1, 0, 0]},
    {"name": "Exit2", "position": [-1, 0, 0]},
    {"name": "Turn1", "position": [0, 0, 0]},
    {"name": "Turn2", "position": [0, 0, 0]}]}
])";
// The keys are the names that kObjects gives in "emptyshells" and "fireParticle", so renaming one
// means changing both texts. Both guns share the one Shell template.
const char* kTemplates = R"({
  "Shell": {"name": "Shell", "components": [{"type": "Rigidbody", "useGravity": false},
            {"type": "ShellRemover_Handler"}]},
  "Impact": {"name": "Impact"}
})";

// Counts GunBulletsFired raises per frame.
class BulletCounter : public engine::Tracked {
public:
    // The channel is static and shared by all guns, so one counter hears Gun1 and Gun2 alike and
    // can't tell which of them fired.
    BulletCounter() { MiniGun_FireScript_Handler::GunBulletsFired.add(this, &BulletCounter::hit); }
    ~BulletCounter() override {
        // The channel outlives each test's counter, so the subscription made in the constructor is
        // taken back here.
        MiniGun_FireScript_Handler::GunBulletsFired.remove(this, &BulletCounter::hit);
    }
    void hit(engine::GameObject* enemy) { hits.push_back(enemy); }
    std::vector<engine::GameObject*> hits;
};

// The counter is declared after the scene and therefore destroyed before it, so it has stopped
// listening by the time the scene's objects go.
class MiniGunTest : public ::testing::Test {
protected:
    // The constructor can't use ASSERT_TRUE, which returns from the function, so a failed load is
    // recorded but the test body still runs.
    MiniGunTest() { EXPECT_TRUE(scene.load(kObjects, kTemplates)); }

    MiniGun_FireScript_Handler& gun(int n) {
        return scene.component<MiniGun_FireScript_Handler>(n == 1 ? "Robot/Gun1" : "Robot/Gun2");
    }
    // Looks only at the roots of the active scene, so a shell counts only while it has no parent.
    // Shells are told apart by address.
    std::set<const engine::GameObject*> shells() {
        std::set<const engine::GameObject*> found;
        for (const auto& root : scene.engine.activeScene().roots())
            if (root->getComponent<ShellRemover_Handler>())
                found.insert(root.get());
        return found;
    }
    int shellsAlive() { return static_cast<int>(shells().size()); }
    // Runs `frames` frames; returns how many shells appeared and the most alive at once.
    std::pair<int, int> countShells(int frames) {
        // Shells already alive go into the set first and are subtracted at the end, so only those
        // that appear during these frames count as new.
        std::set<const engine::GameObject*> seen = shells();
        const std::size_t before = seen.size();
        int most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            scene.engine.step();
            const auto now = shells();
            seen.insert(now.begin(), now.end());
            // Sampled after every frame, since shells disappear while others appear and the final
            // number alone could miss the peak.
            most = std::max(most, static_cast<int>(now.size()));
        }
        return {static_cast<int>(seen.size() - before), most};
    }
    void yaw(const std::string& turned, float& degrees) {
        degrees = scene.at(turned).transform().eulerAngles().y;
    }

    combattest::CombatScene scene;
    BulletCounter counter;
};

TEST_F(MiniGunTest, EveryHeldFrameOnAnEnemyRaisesOneHitPerGun) {
    gun(1).fireButton_State(true);
    scene.run(1.0);
    EXPECT_EQ(counter.hits.size(), 60u);
    for (auto* enemy : counter.hits)
        EXPECT_EQ(enemy, &scene.at("Enemy"));

    gun(2).fireButton_State(true);
    // Dropping the first second's 60 hits leaves just the second in which both guns fire: 2 x 60 =
    // 120.
    counter.hits.clear();
    scene.run(1.0);
    EXPECT_EQ(counter.hits.size(), 120u); // both guns, independently

    gun(1).fireButton_State(false);
    gun(2).fireButton_State(false);
    counter.hits.clear();
    scene.run(0.5);
    EXPECT_TRUE(counter.hits.empty());
    EXPECT_FALSE(gun(1).firing);
    EXPECT_TRUE(gun(1).stopping);
}

TEST_F(MiniGunTest, FiringRunsTracerShakeAndFlashAndStoppingHidesTheFlash) {
    auto& flash = scene.component<engine::MeshRenderer>("Robot/Front1/Flash");
    auto& tracer = scene.component<engine::ParticleSystem>("Robot/Tracer1");
    auto& shake = scene.component<ShakeCamera>("Cam");
    scene.at("Enemy").setActive(false); // a line touching nothing still fires
    scene.run(0.1);
    EXPECT_FALSE(flash.drawn()); // idle from the start
    gun(1).fireButton_State(true);
    int flashed = 0;
    for (int frame = 0; frame < 6; ++frame) {
        scene.run(1.0 / 60.0);
        flashed += flash.drawn() ? 1 : 0;
    }
    EXPECT_GT(flashed, 0);
    EXPECT_LT(flashed, 6); // it flickers rather than stands
    EXPECT_TRUE(tracer.isEmitting());
    EXPECT_TRUE(shake.isShakeRunning);
    EXPECT_FLOAT_EQ(shake.shakeIntensity, 0.001f);
    EXPECT_TRUE(counter.hits.empty());
    gun(1).fireButton_State(false);
    scene.run(0.1);
    EXPECT_FALSE(tracer.isEmitting());
    EXPECT_FALSE(flash.drawn());
}

TEST_F(MiniGunTest, AimStaysOnTheEnemyAfterItDiesUntilFireIsReleased) {
    gun(1).fireButton_State(true);
    scene.run(0.2);
    // The aim goes to the enemy's first child, Head, one unit above the body, and not to the enemy
    // object itself.
    EXPECT_EQ(gun(1).newTarget.get(), scene.at("Enemy").child(0));

    // Killed by something else: untagged, the line no longer damages it, the aim stays.
    NpcHit kill;
    // Ten times the enemy's 100000 hit points, so a single hit kills. Its "removeDelay" of 5 far
    // exceeds the half second run after this, so the body can still be looked up and moved.
    kill.amount = 1e6f;
    scene.component<NpcDamage>("Enemy").Damage(kill);
    EXPECT_EQ(scene.at("Enemy").tag(), "Untagged");
    counter.hits.clear();
    scene.at("Enemy").transform().setPosition({5, 0, 5}); // the body is knocked aside
    scene.run(0.2);
    EXPECT_TRUE(counter.hits.empty());
    float degrees = 0.0f;
    yaw("Robot/Turn1", degrees);
    // Seen from the origin, x = 5 and z = 5 lie at a yaw of 45 degrees; the two bounds leave 25
    // degrees on either side.
    EXPECT_GT(degrees, 20.0f); // turned toward the body at (5, 1, 5)
    EXPECT_LT(degrees, 70.0f);

    gun(1).fireButton_State(false);
    scene.run(0.1);
    EXPECT_FALSE(gun(1).newTarget);
    // The body moves to the opposite side, so a gun still following would swing toward -45 degrees
    // and the comparison below would show it.
    scene.at("Enemy").transform().setPosition({-5, 0, 5});
    scene.run(0.2);
    float after = 0.0f;
    yaw("Robot/Turn1", after);
    EXPECT_NEAR(after, degrees, 1e-3f); // released: no longer follows
}

TEST_F(MiniGunTest, OneShellEveryTenthOfASecondEachLivingHalfASecond) {
    gun(1).fireButton_State(true);
    // Sixty frames make one second. With shells due at 0.1, 0.2 and so on up to 1.0, the tenth
    // falls on the very last frame, so 9 and 10 are both accepted.
    const auto [spawned, most] = countShells(60);
    EXPECT_GE(spawned, 9); // the first leaves 0.1 s after the burst starts
    EXPECT_LE(spawned, 10);
    // A life of 0.5 s at one shell per 0.1 s keeps five alive at once.
    EXPECT_EQ(most, 5);
    gun(1).fireButton_State(false);
    scene.run(0.2);
    EXPECT_LE(shellsAlive(), 4);
    scene.run(0.4);
    // By now 0.6 s have passed since the release, longer than the half second that even the last
    // shell lives.
    EXPECT_EQ(shellsAlive(), 0);
}

TEST_F(MiniGunTest, QuickReleaseAndPressKeepsOneShellLoop) {
    gun(1).fireButton_State(true);
    // Released before the first shell is due at 0.1 s, so the first burst's loop is still waiting
    // when the second press comes. Were it to survive, two loops would leave about 20 shells in
    // the second counted below.
    scene.run(0.05);
    gun(1).fireButton_State(false);
    scene.engine.step();
    gun(1).fireButton_State(true);
    EXPECT_LE(countShells(60).first, 10);
}

TEST(ShellRemoverTest, ThrownOnceAlongItsForwardWithAWholeForceFromFortyTo69) {
    combattest::CombatScene scene;
    ASSERT_TRUE(scene.load("[]", kTemplates));
    // The force differs from shell to shell, so twenty are thrown to sample the range.
    for (int i = 0; i < 20; ++i) {
        auto& shell =
            engine::instantiate(scene.engine, scene.library->findTemplate("Combat", "Shell"),
                                nullptr, {0, 0, 0}, engine::quatFromEuler({0, 90, 0}));
        // Read before any frame is stepped, while the force is still pending on the body. Two
        // throws would add up to at least 80, beyond the upper bound of 69, so the range check
        // also shows that there was only one.
        const glm::vec3 force = shell.getComponent<engine::Rigidbody>()->pendingForce();
        const float magnitude = glm::length(force);
        EXPECT_GE(magnitude, 40.0f - 1e-3f);
        EXPECT_LE(magnitude, 69.0f + 1e-3f);
        EXPECT_NEAR(magnitude, std::round(magnitude), 1e-3f);
        // A turn of 90 degrees about y carries forward from +z to +x, so the normalised force must
        // be (1, 0, 0).
        EXPECT_NEAR(glm::length(force / magnitude - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    }
}

TEST(MiniGunMissingChild, WithoutAMuzzleItLogsTheObjectAndStaysIdle) {
    combattest::CombatScene scene;
    // A missing muzzle doesn't fail the load: the scene opens, and the gun reports itself as not
    // ready and ignores the press below.
    ASSERT_TRUE(scene.load(R"([{"name": "Start"}, {"name": "Robot", "children": [{"name": "Gun",
        "components": [{"type": "MiniGun_FireScript_Handler", "startPosition": "Start"}]}]}])"));
    auto& gun = scene.component<MiniGun_FireScript_Handler>("Robot/Gun");
    EXPECT_FALSE(gun.ready());
    EXPECT_TRUE(scene.logged("MiniGun_FireScript_Handler: Robot/Gun has no first child (the "
                             "muzzle); the gun stays idle"));
    gun.fireButton_State(true);
    scene.run(0.5);
    EXPECT_FALSE(gun.firing);
}

TEST(MiniGunMissingChild, SceneWithoutTheStartPointFailsToLoad) {
    combattest::CombatScene scene;
    // The muzzle is present here, which leaves the unset "startPosition" as the one thing the load
    // can object to.
    EXPECT_FALSE(scene.load(R"([{"name": "Gun", "components": [
        {"type": "MiniGun_FireScript_Handler"}], "children": [{"name": "Muzzle"}]}])"));
    EXPECT_TRUE(scene.logged(
        R"(Combat.json: Gun: field "startPosition": required by MiniGun_FireScript_Handler but not set)"));
}

} // namespace
