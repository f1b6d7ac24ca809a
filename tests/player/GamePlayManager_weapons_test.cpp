#include "engine/Ref.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/GpUiManager.h"
#include "levels/LevelHandler.h"
#include "platform/StandInAdMediation.h"
#include "platform/character/FollowCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/npc/NpcDamage.h"
#include "player/HomingMissile_Launcher.h"
#include "player/LauncherMechanics_Handler.h"
#include "player/MiniGun_FireScript_Handler.h"
#include "player/PlayerLevel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using namespace playertest;

constexpr float kFullHealth = 100000.0f;

// The robot's weapons as the controller sees them, built into a running level: two barrel clip
// players, two miniguns whose lines run 10 units along +z into an enemy soldier 5 units ahead,
// and a launcher with no rocket template (its presses still lock the control). High above the
// city so nothing else lies on the guns' lines.
class Weapons : public PlayerLevel {
protected:
    GamePlayManager* start() {
        auto* gm = open(3);
        play();
        auto& rig = engine.createObject("Rig");
        rig.setActive(false); // nothing is created until every field is set
        rig.transform().setPosition({0.0f, 300.0f, 0.0f});
        auto& lineStart = object("Start", rig, {0.0f, 0.0f, -0.5f});
        for (auto* barrel : {&barrel1, &barrel2}) {
            auto& player = object("Barrel", rig).addComponent<engine::ClipPlayer>();
            player.clips = {"gun_open", "gun_close"};
            player.lengths = {1.0f, 1.0f}; // 0.2 s at the barrels' speed of 5
            *barrel = &player;
        }
        for (auto* gun : {&gun1, &gun2}) {
            auto& body = object("Gun", rig);
            object("Muzzle", body, {0.0f, 0.0f, 10.0f});
            auto& handler = body.addComponent<MiniGun_FireScript_Handler>();
            handler.startPosition = &lineStart;
            *gun = &handler;
        }
        auto& enemy = object("Soldier", rig, {0.0f, 0.0f, 5.0f});
        enemy.setTag("Enemy");
        enemy.addComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
        soldier = &enemy.addComponent<NpcDamage>();
        soldier->hitPoints = kFullHealth;
        auto& launcherBody = object("Launcher", rig);
        launcher = &launcherBody.addComponent<LauncherMechanics_Handler>();
        launcher->rocketSpawn_Point = &launcherBody;
        rig.setActive(true);
        return gm;
    }
    // Hands the rig to the controller, as the scene's weapon fields would.
    void equip(GamePlayManager& gm) {
        gm.Gun = barrel1.get();
        gm.Gun1 = barrel2.get();
        gm.miniGunFireHandler = gun1.get();
        gm.miniGunFireHandler2 = gun2.get();
        gm.rocketLauncherHandler = launcher.get();
    }
    engine::GameObject& object(const std::string& name, engine::GameObject& parent,
                               glm::vec3 position = glm::vec3(0.0f)) {
        auto& made = engine.createObject(name, &parent);
        made.transform().localPosition = position;
        return made;
    }
    // An aircraft of the flight kit, not the player's: a damage record and no flight controller.
    AircraftDamage& aircraft(const std::string& tag, float hitPoints) {
        auto& body = engine.createObject("Fighter");
        body.setTag(tag);
        auto& record = body.addComponent<AircraftDamage>();
        record.hitPoints = hitPoints;
        return record;
    }
    // Runs `action` inside one frame, as collision and weapon callbacks arrive.
    template <class Action> void inFrame(Action action) {
        const auto hook = engine.addInputHook(action);
        after(1.0 / 60.0);
        engine.removeInputHook(hook);
    }
    bool firing() { return gun1->gunStartFiring || gun2->gunStartFiring; }
    bool bothFiring() { return gun1->gunStartFiring && gun2->gunStartFiring; }
    bool barrelsPlaying(const std::string& clip) {
        return barrel1->isPlaying(clip) && barrel2->isPlaying(clip);
    }
    engine::Button& rocketControl() {
        return *engine.find("HUD/RobotCanvas/Rocket")->getComponent<engine::Button>();
    }

    engine::Ref<engine::ClipPlayer> barrel1, barrel2;
    engine::Ref<MiniGun_FireScript_Handler> gun1, gun2;
    engine::Ref<NpcDamage> soldier;
    engine::Ref<LauncherMechanics_Handler> launcher;
};

// --- Fire control with barrel animation ---------------------------------------------------------

struct FireCase {
    const char* title;
    double releaseAt; // seconds after the press
    bool fires;       // the guns fired before the release
};

void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.title;
}

class BarrelFireControl : public Weapons, public ::testing::WithParamInterface<FireCase> {};

TEST_P(BarrelFireControl, OpensTheBarrelsAndFiresOnlyAfterTheirDelay) {
    const auto c = GetParam();
    auto* gm = start();
    equip(*gm);
    gm->OnFireDown();
    const double pressedAt = clock;
    EXPECT_TRUE(barrelsPlaying("gun_open"));
    after(0.25);
    EXPECT_FALSE(barrel1->isPlaying()) << "a 1 s clip at speed 5 is over in 0.2 s";
    runTo(pressedAt + 0.65);
    EXPECT_FALSE(firing());
    EXPECT_EQ(soldier->hitPoints, kFullHealth);

    runTo(pressedAt + c.releaseAt);
    EXPECT_EQ(bothFiring(), c.fires);
    EXPECT_EQ(soldier->hitPoints < kFullHealth, c.fires);
    gm->OnFireUp();
    EXPECT_FALSE(firing());
    EXPECT_TRUE(barrelsPlaying("gun_close"));

    const float atRelease = soldier->hitPoints;
    after(1.0);
    EXPECT_FALSE(firing()) << "the pending fire start must not outlive the release";
    EXPECT_EQ(soldier->hitPoints, atRelease);
}

INSTANTIATE_TEST_SUITE_P(Releases, BarrelFireControl,
                         ::testing::Values(FireCase{"WithinTheDelay", 0.5, false},
                                           FireCase{"AfterTheDelay", 1.0, true}),
                         [](const auto& info) { return std::string(info.param.title); });

// A second press before the first has opened the barrels leaves one pending start, which the
// release ends: the guns must not start on their own after the control is let go.
TEST_F(Weapons, ARepeatedPressStillEndsWithTheRelease) {
    auto* gm = start();
    equip(*gm);
    gm->OnFireDown();
    after(0.2);
    gm->OnFireDown();
    after(0.2);
    gm->OnFireUp();
    after(1.5);
    EXPECT_FALSE(firing());
    EXPECT_EQ(soldier->hitPoints, kFullHealth);
}

// --- HUD fire control and minigun damage --------------------------------------------------------

// Both guns on one enemy: two hits of 3 to 7 every frame the control is held, none after.
TEST_F(Weapons, HudFireDrivesBothGunsAndEachFrameOnTheEnemyDealsTwoHits) {
    auto* gm = start();
    equip(*gm);
    GpUiManager::OnFirePressed.raise(true);
    EXPECT_TRUE(bothFiring());
    for (int frame = 0; frame < 60; ++frame) {
        const float before = soldier->hitPoints;
        after(1.0 / 60.0);
        const float dealt = before - soldier->hitPoints;
        ASSERT_GE(dealt, 6.0f) << "frame " << frame;
        ASSERT_LE(dealt, 14.0f) << "frame " << frame;
    }
    GpUiManager::OnFirePressed.raise(false);
    EXPECT_FALSE(firing());
    const float released = soldier->hitPoints;
    after(0.5);
    EXPECT_EQ(soldier->hitPoints, released);
}

TEST_F(Weapons, EachBulletHitIsAWholeNumberFromThreeToSeven) {
    start();
    std::set<float> dealt;
    for (int hit = 0; hit < 400; ++hit) {
        const float before = soldier->hitPoints;
        MiniGun_FireScript_Handler::GunBulletsFired.raise(&soldier->gameObject());
        dealt.insert(before - soldier->hitPoints);
    }
    EXPECT_EQ(dealt, (std::set<float>{3.0f, 4.0f, 5.0f, 6.0f, 7.0f}));
    MiniGun_FireScript_Handler::GunBulletsFired.raise(nullptr); // a hit on nothing is skipped
}

// --- Rocket damage ------------------------------------------------------------------------------

TEST_F(Weapons, RocketStrikeDeals2000AndRemovesTheRocketInThatFrame) {
    start();
    soldier->hitPoints = 2500.0f;
    auto& rocketBody = engine.createObject("Rocket");
    rocketBody.setTag("Rocket");
    auto& rocket = rocketBody.addComponent<HomingMissile_Launcher>();
    const engine::Ref<engine::GameObject> rocketRef(&rocketBody);
    inFrame([&] {
        if (!rocketRef)
            return;
        HomingMissile_Launcher::RocketFired.raise(&soldier->gameObject(), &rocket);
        EXPECT_TRUE(rocketRef->isDestroying());
    });
    EXPECT_FALSE(rocketRef);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 500.0f);
}

// --- Enemy aircraft kills -----------------------------------------------------------------------

struct AircraftCase {
    const char* title;
    bool rocket; // else minigun bullets
    const char* tag;
    int strikes; // all in one frame, the later ones on a wreck
    bool counts;
};

void PrintTo(const AircraftCase& c, std::ostream* os) {
    *os << c.title;
}

class AircraftKills : public Weapons, public ::testing::WithParamInterface<AircraftCase> {};

// The damage record reaches the kill count through the static EnemyDied, once per aircraft.
TEST_P(AircraftKills, ADownedEnemyAircraftCountsOneKillTowardsTheTarget) {
    const auto c = GetParam();
    auto* gm = start();
    LevelHandler::SetLevelType.raise(1);
    const int before = gm->enemiesKilledSoFar;
    LevelHandler::SetEnemiesToKill.raise(before + 1);
    auto& record = aircraft(c.tag, 30.0f);
    const engine::Ref<engine::GameObject> fighter(&record.gameObject());
    inFrame([&] {
        for (int strike = 0; strike < c.strikes && fighter; ++strike) {
            if (c.rocket)
                HomingMissile_Launcher::RocketFired.raise(fighter.get(), nullptr);
            else
                MiniGun_FireScript_Handler::GunBulletsFired.raise(fighter.get());
        }
    });
    EXPECT_FALSE(fighter) << "destroyed";
    EXPECT_EQ(gm->enemiesKilledSoFar, before + (c.counts ? 1 : 0));
    after(1.4);
    EXPECT_FALSE(active("HUD/LevelComplete"));
    after(0.2);
    EXPECT_EQ(active("HUD/LevelComplete"), c.counts);
    if (c.counts) {
        EXPECT_EQ(engine.find("HUD/Bars/EnemyCounter")->getComponent<engine::Text>()->text,
                  std::to_string(before + 1) + "/" + std::to_string(before + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, AircraftKills,
    ::testing::Values(AircraftCase{"TwoRocketsOnOneEnemy", true, "Enemy", 2, true},
                      AircraftCase{"BulletsWellPastZero", false, "Enemy", 20, true},
                      AircraftCase{"UntaggedAircraft", true, "Untagged", 1, false}),
    [](const auto& info) { return std::string(info.param.title); });

// --- Equip, rocket control and camera limits ----------------------------------------------------

// One press of the character controller's combat input, released a tenth of a second later.
TEST_F(Weapons, EquipPressesTheCombatInputForATenthOfASecond) {
    start();
    auto& controller = *engine.find(kRobot)->getComponent<ThirdPersonController>();
    const bool wasInCombat = controller.inCombat();
    for (const bool inCombat : {!wasInCombat, wasInCombat}) {
        GpUiManager::OnEquipWeaponPressed.raise();
        const double pressedAt = clock;
        EXPECT_TRUE(controller.doCombat);
        runTo(pressedAt + 0.08);
        EXPECT_TRUE(controller.doCombat);
        EXPECT_EQ(controller.inCombat(), inCombat);
        runTo(pressedAt + 0.12);
        EXPECT_FALSE(controller.doCombat);
        EXPECT_EQ(controller.inCombat(), inCombat) << "the release toggles nothing";
    }
}

TEST_F(Weapons, RocketPressHidesTheNativeAdAndLocksTheControlForTenSeconds) {
    auto* gm = start();
    auto& mediation = services.mediation();
    // Without a launcher the press only hides the advert.
    gm->rocketLauncherHandler = nullptr;
    mediation.showNativeAd(2);
    GpUiManager::OnRocketFirePressed.raise();
    EXPECT_FALSE(mediation.nativeAdVisible(2));
    EXPECT_TRUE(rocketControl().interactable());

    equip(*gm);
    mediation.showNativeAd(2);
    GpUiManager::OnRocketFirePressed.raise();
    const double firedAt = clock;
    EXPECT_FALSE(mediation.nativeAdVisible(2));
    EXPECT_FALSE(rocketControl().interactable());
    EXPECT_TRUE(engine.find("HUD/RobotCanvas/Rocket/CoolDown")->activeSelf()) << "cool-down shown";
    runTo(firedAt + 9.9);
    EXPECT_FALSE(rocketControl().interactable());
    runTo(firedAt + 10.1);
    EXPECT_TRUE(rocketControl().interactable());
}

TEST_F(Weapons, LauncherButtonChannelSetsTheHudControl) {
    start();
    for (const bool ready : {false, true}) {
        LauncherMechanics_Handler::SetRocketButton.raise(ready);
        EXPECT_EQ(rocketControl().interactable(), ready);
    }
}

TEST_F(Weapons, SetYAxisGivesTheFollowCameraNewVerticalLimits) {
    start();
    auto& camera = *engine.find(kRobot)->getComponent<FollowCamera>();
    MiniGun_FireScript_Handler::SetYAxis.raise(20, 60);
    EXPECT_EQ(camera.yMinLimit, 20);
    EXPECT_EQ(camera.yMaxLimit, 60);
    after(1.0 / 60.0);
    EXPECT_GE(camera.pitch, 20.0f);
    EXPECT_LE(camera.pitch, 60.0f);
}

} // namespace
