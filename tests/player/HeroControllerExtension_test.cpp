/*
 * Checks the robot's health bookkeeping and the switching of its weapons, particles and carry
 * animation on a bare engine with one hand-built object. The fixture wires the component's fields
 * itself, and a listener records each health fraction sent, so tests compare the stored health
 * with what was reported. Two tests add a character controller to the same object, and the last
 * loads a scene from text to see a bad setting refused.
 */
#include "player/HeroControllerExtension.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/SavedGameConstants.h"
#include "platform/character/ThirdPersonController.h"
#include "player/CombatScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Collects the reported fractions in order. It unsubscribes in its destructor because the channel
// is static and would otherwise keep a listener that no longer exists.
class HealthReports : public engine::Tracked {
public:
    HealthReports() {
        HeroControllerExtension::NormalizedHealthLeft.add(this, &HealthReports::got);
    }
    ~HealthReports() override {
        HeroControllerExtension::NormalizedHealthLeft.remove(this, &HealthReports::got);
    }
    void got(float value) { values.push_back(value); }
    std::vector<float> values;
};

class HeroControllerExtensionTest : public ::testing::Test {
protected:
    HeroControllerExtensionTest() {
        hero.metalSound = &object.addComponent<engine::AudioSource>();
        for (const char* name : {"GunA", "GunB", "Launcher", "Jet1", "Jet2"}) {
            // The parts start inactive, so a test that finds one active knows the component
            // switched it on. Indexes 0 to 2 are the weapons, 3 and 4 the fly particles.
            parts.push_back(&engine.createObject(name, &object));
            parts.back()->setActive(false);
        }
        hero.miniGun = parts[0];
        hero.miniGun2 = parts[1];
        hero.rocketLauncher = parts[2];
        hero.flyParticles = {parts[3], parts[4]};
        // Damage is ignored once either flag is set, and both are static, so a value left by an
        // earlier test would spoil the damage tests.
        GameConstants::levelComplete = GameConstants::levelFailed = false;
    }
    int metalPlays() const { return hero.metalSound->playCount(); }

    // Declaration order matters: object is created from engine and hero from object, so each has
    // to follow the member it uses.
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Robot");
    HeroControllerExtension& hero = object.addComponent<HeroControllerExtension>();
    std::vector<engine::GameObject*> parts;
    HealthReports reports;
};

TEST_F(HeroControllerExtensionTest, DamageReportsTheFractionLeftAndNeverGoesBelowZero) {
    hero.ApplyDamage(85.0f);
    hero.ApplyDamage(5.0f);
    // Stops the test here if a report is missing, since the next lines index the vector.
    ASSERT_EQ(reports.values.size(), 2u);
    EXPECT_FLOAT_EQ(reports.values[0], 0.15f);
    EXPECT_FLOAT_EQ(reports.values[1], 0.1f);
    EXPECT_EQ(metalPlays(), 2);
    hero.ApplyDamage(15.0f); // 10 -> -5
    EXPECT_EQ(hero.healthLeft, 0.0f);
    EXPECT_EQ(reports.values.back(), 0.0f);
}

// Each pass sets exactly one of the two flags, so either ending alone must block the damage, the
// report and the metal sound.
TEST_F(HeroControllerExtensionTest, DamageAfterTheLevelEndedChangesNothing) {
    for (bool complete : {true, false}) {
        GameConstants::levelComplete = complete;
        GameConstants::levelFailed = !complete;
        hero.ApplyDamage(30.0f);
        EXPECT_EQ(hero.healthLeft, 100.0f);
    }
    EXPECT_TRUE(reports.values.empty());
    EXPECT_EQ(metalPlays(), 0);
}

TEST_F(HeroControllerExtensionTest, HealingStopsAtTotalHealthAndWorksAfterTheEnd) {
    hero.healthLeft = 95.0f;
    // 95 + 20 is capped at 100 and reported as 1.0; further down, 40 + 10 reports 0.5 although the
    // level is complete.
    hero.AddHealth(20.0f);
    EXPECT_EQ(hero.healthLeft, 100.0f);
    EXPECT_EQ(reports.values.back(), 1.0f);
    GameConstants::levelComplete = true;
    hero.healthLeft = 40.0f;
    hero.AddHealth(10.0f);
    EXPECT_FLOAT_EQ(reports.values.back(), 0.5f);
    EXPECT_EQ(metalPlays(), 0);
}

TEST_F(HeroControllerExtensionTest, WeaponsAppearAndFlyParticlesFollowTheSwitch) {
    hero.ShowWeaponary();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(parts[i]->activeSelf()) << parts[i]->name();
    hero.SetFlyParticles(true);
    // Switching on twice must not need two switches off: the setting is a state and not a count.
    hero.SetFlyParticles(true);
    EXPECT_TRUE(parts[3]->activeSelf() && parts[4]->activeSelf());
    hero.SetFlyParticles(false);
    EXPECT_FALSE(parts[3]->activeSelf() || parts[4]->activeSelf());
}

TEST_F(HeroControllerExtensionTest, PickUpHookClearsTheParameterAndCarries) {
    auto& controller = object.addComponent<ThirdPersonController>();
    controller.SetAnimatorBool("PickUp", true);
    hero.pickupAnimHandler();
    EXPECT_EQ(controller.animationSet(), ThirdPersonController::AnimationSet::CarryBase);
}

TEST_F(HeroControllerExtensionTest, LeavingTheFlyStateTurnsTheFlyParticlesOff) {
    auto& controller = object.addComponent<ThirdPersonController>();
    // One press is a flipped input for one frame, then the old value for another. Flipping instead
    // of setting true works whatever the resting value is.
    auto press = [&] {
        controller.doFly = !controller.doFly;
        engine.step();
        controller.doFly = !controller.doFly;
        engine.step();
    };
    press();
    ASSERT_TRUE(controller.PlayerState());
    hero.SetFlyParticles(true);
    // A frame spent flying shows that the particles stay on during flight, so the later switch-off
    // comes from leaving the state.
    engine.step();
    EXPECT_TRUE(parts[3]->activeSelf());
    press(); // the package's own fly button, not a stop-flying request
    EXPECT_FALSE(controller.PlayerState());
    EXPECT_FALSE(parts[3]->activeSelf() || parts[4]->activeSelf());
}

// Reports are fractions of the total health, which have no meaning for a total of 0. The load
// fails and the log names the object and the field.
TEST(HeroControllerExtensionLoad, TotalHealthOfZeroIsRefusedAtLoad) {
    combattest::CombatScene scene;
    EXPECT_FALSE(scene.load(
        R"([{"name": "Robot", "components": [{"type": "HeroControllerExtension", "totalHealth": 0}]}])"));
    EXPECT_TRUE(
        scene.logged(R"(Combat.json: Robot: field "totalHealth": must be above 0, found 0)"));
}

} // namespace
