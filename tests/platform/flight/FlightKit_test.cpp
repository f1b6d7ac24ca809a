/*
 * Flies, shoots with and damages a jet in a small live engine world, stepped at 60 frames a
 * second. The fixture's constructor builds the jet with its guns and damage record, then publishes
 * a gameplay controller through both the static instance and the engine's services; the destructor
 * undoes both. A case writes inputs or settings straight into the components, steps the engine,
 * and reads back speed, hit points, the bar's fill or the kill count.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/flight/EnemyAircraft.h"
#include "platform/flight/FlightController.h"
#include "platform/flight/JetFireControl.h"
#include "platform/flight/JetWeapons.h"
#include "player/GamePlayManager.h"

#include "fixtures/SavedGameConstants.h"
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The player's jet over a street, two hit sounds on its record, and a gameplay controller (kept
// inactive, published and set as the kit's hooks by hand) holding the jet and the HUD's jet bar.
class FlightKit : public ::testing::Test {
protected:
    FlightKit() {
        auto& street = engine.createObject("Street");
        // The box is 1 thick and centred at -0.5, so the street's surface lies at y = 0 and
        // heights can be compared with minAltitude directly.
        street.transform().localPosition = {0.0f, -0.5f, 0.0f};
        street.addComponent<engine::BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};

        jet.setTag("Player");
        jet.transform().localPosition = {0.0f, 30.0f, 0.0f};
        jet.addComponent<engine::SphereCollider>().radius = 2.0f;
        flight = &jet.addComponent<FlightController>();
        flight->readInputAxes = false;
        record = &jet.addComponent<AircraftDamage>();
        record->hitPoints = 100.0f;
        for (auto* sound : {&soundA, &soundB})
            record->hitSounds.emplace_back(&sound->addComponent<engine::AudioSource>());
        guns = &jet.addComponent<JetWeapons>();

        // Deactivated before the component is added: the controller listens to its channels only
        // while active, so here it is reached through the instance and the hooks alone.
        controllerObject.setActive(false);
        controller = &controllerObject.addComponent<GamePlayManager>();
        controller->jet = &jet;
        bar = &barObject.addComponent<engine::Image>();
        bar->setFillAmount(1.0f);
        controller->healthBarFiller = bar;
        controller->flyingcarDeActiveButton = &jetToCarButton;
        GamePlayManager::instance = controller;
        engine.services().set<platform::FlightKitHooks>(controller);
    }
    // The body runs before the members are destroyed, so the engine and controller still exist
    // here. The static instance would otherwise point at a dead controller in the next test.
    ~FlightKit() override {
        engine.services().clear<platform::FlightKitHooks>(controller);
        GamePlayManager::instance = savedInstance;
    }

    engine::GameObject& enemyAt(const glm::vec3& position, float hitPoints) {
        auto& enemy = engine.createObject("EnemyJet");
        enemy.setTag("Enemy");
        enemy.transform().localPosition = position;
        enemy.addComponent<engine::SphereCollider>().radius = 2.0f;
        enemy.addComponent<AircraftDamage>().hitPoints = hitPoints;
        return enemy;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame instead of cutting down; 1.0
    // gives 60 steps.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }
    // Runs `action` inside one frame, where removals wait for the frame's end.
    void inOneFrame(const std::function<void()>& action) {
        bool done = false;
        // The exchange lets the action run once even if the hook is called again. The hook holds
        // references to locals, so it has to be removed before this function returns.
        const auto hook = engine.addInputHook([&] {
            if (!std::exchange(done, true))
                action();
        });
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
    }
    // Summed over both sources, so a case need not know which of the two sounds a hit picked.
    int hitSoundsPlayed() const {
        return soundA.getComponent<engine::AudioSource>()->oneShotCount() +
               soundB.getComponent<engine::AudioSource>()->oneShotCount();
    }

    fixtures::SavedGameConstants savedConstants;
    GamePlayManager* const savedInstance = GamePlayManager::instance;
    // Has to stay above the object references below, whose initialisers call it: members are
    // initialised in the order they are declared.
    engine::Engine engine;
    engine::GameObject& jet = engine.createObject("Jet");
    // The sounds sit on objects of their own, not on the jet, so their counts can still be read
    // after the jet is removed.
    engine::GameObject& soundA = engine.createObject("HitA");
    engine::GameObject& soundB = engine.createObject("HitB");
    engine::GameObject& controllerObject = engine.createObject("GamePlayManager");
    engine::GameObject& barObject = engine.createObject("JetBar");
    engine::GameObject& jetToCarButton = engine.createObject("JetToCar");
    FlightController* flight = nullptr;
    AircraftDamage* record = nullptr;
    JetWeapons* guns = nullptr;
    GamePlayManager* controller = nullptr;
    engine::Image* bar = nullptr;
};

TEST_F(FlightKit, JetSpeedsUpToCruiseButKeepsABoostAndSteers) {
    seconds(1.0);
    // From a standstill, one second of steady acceleration gives a speed equal to the
    // acceleration.
    EXPECT_NEAR(flight->speed, flight->acceleration, 0.2f);
    seconds(3.0);
    EXPECT_FLOAT_EQ(flight->speed, flight->cruiseSpeed);
    // Faster than cruise: the speed must stay as it is, so cruiseSpeed is something to climb to,
    // not a cap that pulls a boost back down.
    flight->speed = 150.0f;
    seconds(1.0);
    EXPECT_FLOAT_EQ(flight->speed, 150.0f);
    flight->speed = 20.0f;
    flight->h = 1.0f;
    flight->v = 1.0f;
    const float heightBefore = jet.transform().position().y;
    seconds(1.0);
    // A sideways part above 0.5 means the nose has turned more than 30 degrees away from +z.
    EXPECT_GT(jet.transform().forward().x, 0.5f);
    EXPECT_GT(jet.transform().position().y, heightBefore);
}

TEST_F(FlightKit, JetNeverSinksBelowItsMinimumAltitude) {
    flight->v = -1.0f;
    // Ten seconds of full dive from a height of 30 is enough to reach the floor; the jet must then
    // rest on minAltitude, not just stay somewhere above it.
    seconds(10.0);
    EXPECT_NEAR(jet.transform().position().y, flight->minAltitude, 0.01f);
}

// A hand-over puts the jet where the robot stood: on the street, or on a kerb-high pavement.
TEST_F(FlightKit, JetHandedOverAtGroundLevelClimbsClearOfWhatItStandsOn) {
    auto& pavement = engine.createObject("Pavement");
    // 0.15 thick and centred at 0.075, so the slab runs from the street's surface up to y = 0.15.
    // The last start, at 0.1, is therefore inside it and must still be lifted above its top.
    pavement.transform().localPosition = {50.0f, 0.075f, 0.0f};
    pavement.addComponent<engine::BoxCollider>().size = {20.0f, 0.15f, 20.0f};
    for (const glm::vec3 start :
         {glm::vec3(0, 0, 0), glm::vec3(50, 0.15f, 0), glm::vec3(50, 0.1f, 0)}) {
        jet.transform().setPosition(start);
        jet.transform().setRotation(glm::quat(1, 0, 0, 0));
        // Clears what the previous start left behind. Only one step follows, so the lift has to
        // happen at once and not as a gradual climb.
        flight->speed = 0.0f;
        engine.step(1.0 / 60.0);
        EXPECT_NEAR(jet.transform().position().y,
                    start.y > 0 ? 0.15f + flight->minAltitude : flight->minAltitude, 0.01f)
            << "from " << start.x << ", " << start.y;
    }
}

TEST_F(FlightKit, HitsOnThePlayersJetStepTheBarUntilTheDestroyingHit) {
    for (int hit = 1; hit <= 3; ++hit)
        record->ApplyDamage(30.0f);
    EXPECT_FLOAT_EQ(record->hitPoints, 10.0f);
    // The bar drops by a fixed 0.2 a hit, 1.0 to 0.4 after three, and does not show the share of
    // hit points left, which would be 0.1.
    EXPECT_NEAR(bar->fillAmount(), 0.4f, 1e-5f);
    EXPECT_EQ(hitSoundsPlayed(), 3);
    EXPECT_FALSE(record->destroyed());
    EXPECT_TRUE(jetToCarButton.activeSelf());

    GameConstants::reasonOfFailure = 0;
    // Taken before the hit, as it is the way to see the removal: after the frame ends, the jet
    // reference and the record pointer must not be used.
    const engine::Ref<engine::GameObject> gone(&jet);
    inOneFrame([&] {
        record->ApplyDamage(30.0f);
        record->ApplyDamage(30.0f); // ignored once destroyed
    });
    EXPECT_NEAR(bar->fillAmount(), 0.4f, 1e-5f); // the destroying hit does not lower it
    EXPECT_EQ(hitSoundsPlayed(), 4);             // the hit after it found nothing to hit
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
    EXPECT_FALSE(jetToCarButton.activeSelf());    // the controller took the jet's loss
    EXPECT_EQ(controller->enemiesKilledSoFar, 0); // the player's jet is no kill
}

TEST_F(FlightKit, AnEnemyAircraftDiesOnceEvenWhenHitAgainInItsLastFrame) {
    engine::GameObject& enemy = enemyAt({0.0f, 30.0f, 50.0f}, 20.0f);
    auto* enemyRecord = enemy.getComponent<AircraftDamage>();
    inOneFrame([&] {
        enemyRecord->ApplyDamage(20.0f); // exactly 0
        enemyRecord->ApplyDamage(20.0f); // the record is still there until the frame ends
    });
    EXPECT_EQ(controller->enemiesKilledSoFar, 1);
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
    EXPECT_NEAR(bar->fillAmount(), 1.0f, 1e-5f); // no jet bar step for an enemy
    EXPECT_TRUE(jetToCarButton.activeSelf());
}

TEST_F(FlightKit, GunsHitAnEnemyAircraftInTheirConeThroughItsRecord) {
    engine::GameObject& enemy = enemyAt({6.0f, 30.0f, 80.0f}, 1000.0f); // about 4 degrees off
    auto* enemyRecord = enemy.getComponent<AircraftDamage>();
    flight->cruiseSpeed = 0.0f; // hold still
    guns->damage = 10.0f;
    guns->fireInterval = 0.1f;
    guns->FireDown();
    seconds(1.0);
    guns->FireUp();
    // One second at 0.1 s a shot is about 10 shots of 10 damage, so about 900 is left. The
    // tolerance allows one shot more or less at the ends of the burst.
    EXPECT_NEAR(enemyRecord->hitPoints, 1000.0f - 10.0f * 10.0f, 10.0f);
    const float afterRelease = enemyRecord->hitPoints;
    seconds(1.0);
    EXPECT_FLOAT_EQ(enemyRecord->hitPoints, afterRelease);
}

TEST_F(FlightKit, GunsMissWhatIsOutsideTheConeAndSpareABuildingsShelter) {
    // 60 to the side and 40 ahead is about 56 degrees off the nose. The second enemy is dead
    // ahead, so only the building can save it.
    engine::GameObject& aside = enemyAt({60.0f, 30.0f, 40.0f}, 100.0f);
    engine::GameObject& sheltered = enemyAt({0.0f, 30.0f, 120.0f}, 100.0f);
    auto& building = engine.createObject("Building");
    building.transform().localPosition = {0.0f, 30.0f, 60.0f};
    // Reaches from the street to y = 60 and 15 to each side, with its near face at z = 55, so it
    // covers the straight line to the enemy at z = 120.
    building.addComponent<engine::BoxCollider>().size = {30.0f, 60.0f, 10.0f};
    flight->cruiseSpeed = 0.0f;
    guns->FireDown();
    seconds(1.0);
    EXPECT_FLOAT_EQ(aside.getComponent<AircraftDamage>()->hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(sheltered.getComponent<AircraftDamage>()->hitPoints, 100.0f);
    // Shows that the guns did fire, so the untouched hit points above come from misses and not
    // from silent guns.
    EXPECT_GT(guns->shotsFired(), 5);
}

TEST_F(FlightKit, MuzzleEffectsShowOnlyWhileTheTriggerIsHeld) {
    auto& flash = engine.createObject("Flash", &jet);
    flash.setActive(false);
    guns->firingEffects.emplace_back(&flash);
    guns->FireDown();
    EXPECT_TRUE(flash.activeSelf());
    guns->FireUp();
    EXPECT_FALSE(flash.activeSelf());
    guns->FireDown();
    // The flash must lose its own active flag here, or it would light up again with the jet
    // although nobody holds the trigger.
    jet.setActive(false); // leaving the jet mid-burst puts them out for its return
    jet.setActive(true);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(FlightKit, FireControlWorksTheActiveJetsGuns) {
    auto& button = engine.createObject("JetFire");
    // The control is given no reference to the jet or its guns; it has to find them itself.
    auto& control = button.addComponent<JetFireControl>();
    control.FireDown();
    EXPECT_TRUE(guns->firing());
    jet.setActive(false); // the jet is left while the control is held
    // The release arrives when the jet is already inactive, and must not leave the guns firing for
    // its return.
    control.FireUp();
    EXPECT_FALSE(guns->firing());
}

TEST_F(FlightKit, EnemyAircraftFliesItsPathAndShootsThePlayersJet) {
    flight->cruiseSpeed = 0.0f;
    auto& pointA = engine.createObject("A");
    pointA.transform().localPosition = {0.0f, 30.0f, 60.0f};
    auto& pointB = engine.createObject("B");
    pointB.transform().localPosition = {40.0f, 30.0f, 60.0f};
    auto& enemy = engine.createObject("Raider");
    enemy.setTag("Enemy");
    enemy.transform().localPosition = {0.0f, 30.0f, 90.0f};
    enemy.transform().setEulerAngles({0.0f, 180.0f, 0.0f}); // towards the player
    auto& pilot = enemy.addComponent<EnemyAircraft>();
    pilot.path = {&pointA, &pointB};
    pilot.damage = 5.0f;
    pilot.fireInterval = 0.5f;
    seconds(2.0);
    EXPECT_GE(pilot.waypoint(), 1u); // A passed
    EXPECT_GE(pilot.shotsFired(), 1);
    EXPECT_LT(record->hitPoints, 100.0f);
    // Hits take off whole portions of 5: a loss of 15 leaves remainder 0, while a loss of 7 would
    // leave 2.
    EXPECT_FLOAT_EQ(std::fmod(100.0f - record->hitPoints, 5.0f), 0.0f);
}

} // namespace
