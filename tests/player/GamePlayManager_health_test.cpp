/*
 * Plays whole levels through the real event channels and checks what happens to the health of the
 * robot and the jet. Each test opens a level, raises damage or kill events, then moves simulated
 * time to just before and just after a deadline, so both the result and its delay are pinned. The
 * Health fixture reads results back from scene objects by path, and the kill and jet fixtures
 * build on it. A kill table covers completion, the counter text and healing.
 */
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GpUiManager.h"
#include "levels/LevelHandler.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/flight/FlightController.h"
#include "platform/npc/NpcAttack.h"
#include "platform/npc/NpcDamage.h"
#include "player/HeroControllerExtension.h"
#include "player/PlayerLevel.h"

#include <glm/glm.hpp>

namespace {

using namespace playertest;

class Health : public PlayerLevel {
protected:
    // The helpers look their object up by path on every call and dereference it unchecked, so a
    // level holding that path must be open first.
    bool beeping() {
        return engine.find("Audio/warningBeep")->getComponent<engine::AudioSource>()->isPlaying();
    }
    HeroControllerExtension& extension() {
        return *engine.find(kRobot)->getComponent<HeroControllerExtension>();
    }
    std::string enemyBar() {
        return engine.find("HUD/Bars/EnemyCounter")->getComponent<engine::Text>()->text;
    }
};

TEST_F(Health, LowHealthBeepsForTenSecondsOncePerEpisode) {
    open(3);
    play();
    // Taken before the hit, so the waits below are measured from the start of the episode and not
    // from the second hit.
    const double hitAt = clock;
    NpcAttack::ConsumePlayerHealth.raise(85.0f);
    EXPECT_FLOAT_EQ(extension().healthLeft, 15.0f);
    EXPECT_TRUE(GameConstants::isShowingWarning);
    EXPECT_TRUE(beeping());
    runTo(hitAt + 5.0);
    NpcAttack::ConsumePlayerHealth.raise(5.0f); // 0.1: still low, no new episode
    // The pair 9.9 and 10.1 brackets ten seconds from the first hit. Had the second hit at 5 s
    // restarted the beep, it would still sound at 10.1.
    runTo(hitAt + 9.9);
    EXPECT_TRUE(beeping());
    runTo(hitAt + 10.1);
    EXPECT_FALSE(beeping());
    EXPECT_TRUE(GameConstants::isShowingWarning);
    // The warning flag is still set here, so this runs on to about 20 s to catch a beep that
    // starts again because of it.
    after(10.0);
    EXPECT_FALSE(beeping());
}

TEST_F(Health, DeathSceneTakesTheRobotsPlaceAndTheFailDialogFollowsFourSecondsLater) {
    open(3);
    play();
    // A position of its own makes the comparison below mean something: a death scene left where
    // the level placed it would not match.
    engine.find(kRobot)->transform().setPosition({31.0f, 0.0f, 7.0f});
    extension().healthLeft = 10.0f;
    // 10 - 15 overshoots zero, so death must not depend on health landing exactly on 0.
    NpcAttack::ConsumePlayerHealth.raise(15.0f);
    const double diedAt = clock;
    EXPECT_FALSE(active(kRobot));
    ASSERT_TRUE(active("Character/RobotDeathScene"));
    EXPECT_EQ(engine.find("Character/RobotDeathScene")->transform().position(),
              engine.find(kRobot)->transform().position());
    runTo(diedAt + 3.9);
    EXPECT_FALSE(active("HUD/LevelFail"));
    runTo(diedAt + 4.1);
    EXPECT_TRUE(active("HUD/LevelFail"));
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
    EXPECT_TRUE(GameConstants::levelFailed);
}

struct KillCase {
    const char* title;
    int level, type, target;
    // Raised before SetEnemiesToKill, so a target can arrive when the count already equals or
    // exceeds it.
    int killsBefore; // counted before the target is announced
    int kills;
    bool completes;
    const char* bar;   // "" : not checked
    float healthAfter; // from 50
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.title;
}

class KillCounting : public Health, public ::testing::WithParamInterface<KillCase> {};

// The events go out in a fixed order: level type, early kills, target, remaining kills.
// TargetBelowCount, for example, counts 3, then hears a target of 2, then counts a fourth kill and
// still completes.
TEST_P(KillCounting, CompletesOnlyWhenTheCountEqualsTheTarget) {
    const auto c = GetParam();
    auto* gm = open(c.level);
    play();
    extension().healthLeft = 50.0f;
    LevelHandler::SetLevelType.raise(c.type);
    for (int i = 0; i < c.killsBefore; ++i)
        NpcDamage::EnemyKilled.raise();
    LevelHandler::SetEnemiesToKill.raise(c.target);
    for (int i = 0; i < c.kills; ++i)
        NpcDamage::EnemyKilled.raise();
    // The dialog has to appear between 1.4 and 1.6 s after the last event; the first check applies
    // to the completing cases too.
    after(1.4);
    EXPECT_FALSE(active("HUD/LevelComplete"));
    after(0.2);
    EXPECT_EQ(active("HUD/LevelComplete"), c.completes);
    if (*c.bar) {
        EXPECT_EQ(enemyBar(), c.bar);
    }
    EXPECT_FLOAT_EQ(extension().healthLeft, c.healthAfter);
    // Above TotalLevels the count starts over at each reached target: 8 kills with a target of 4
    // leave 0. A row for such a level needs a nonzero target, as it is the divisor here.
    if (c.level > GameConstants::TotalLevels) {
        EXPECT_EQ(gm->enemiesKilledSoFar, (c.killsBefore + c.kills) % c.target);
    }
}

// With level type 3, kills alone do not complete the level, even at 5/5. In the level 12 rows each
// filled target adds 20 health, so 8 kills for a target of 4 give 50 + 20 + 20 = 90; level 17 adds
// 10.
INSTANTIATE_TEST_SUITE_P(
    Levels, KillCounting,
    ::testing::Values(KillCase{"SimpleReachesTarget", 3, 1, 5, 0, 5, true, "5/5", 50.0f},
                      KillCase{"SimpleShort", 3, 1, 5, 0, 4, false, "4/5", 50.0f},
                      KillCase{"SimpleBeyondStillCompletes", 3, 1, 5, 0, 6, true, "", 50.0f},
                      // A target at or below the count completes as reaching it would.
                      KillCase{"TargetBelowCount", 3, 1, 2, 3, 1, true, "", 50.0f},
                      KillCase{"TargetAtCount", 3, 1, 3, 3, 0, true, "3/3", 50.0f},
                      KillCase{"WaveOfZero", 3, 1, 0, 0, 0, true, "0/0", 50.0f},
                      KillCase{"TransportTargetBelowCount", 3, 3, 2, 3, 0, false, "", 50.0f},
                      KillCase{"TransportWithKills", 3, 3, 5, 0, 5, false, "5/5", 50.0f},
                      KillCase{"ContractHealsTwice", 12, 1, 4, 0, 4, false, "", 70.0f},
                      KillCase{"ContractCyclesTwice", 12, 1, 4, 0, 8, false, "", 90.0f},
                      KillCase{"Level17HealsOnce", 17, 1, 4, 0, 4, false, "", 60.0f}),
    [](const auto& info) { return std::string(info.param.title); });

class JetHits : public Health {
protected:
    // Leaves the level in jet mode with the record at 100 hit points, which the damage sums in the
    // tests rely on. The reference is good only until the jet is destroyed.
    AircraftDamage& jetRecord() {
        open(4);
        play();
        runTo(12.5);
        GpUiManager::OnFlyingCarMode.raise();
        after(4.1);
        auto* record = engine.find(kJet)->getComponent<AircraftDamage>();
        EXPECT_FLOAT_EQ(record->hitPoints, 100.0f);
        return *record;
    }
    float bar() {
        return engine.find("HUD/Bars/Health")->getComponent<engine::Image>()->fillAmount();
    }
};

TEST_F(JetHits, EachHitStepsTheBarByAFifthButTheDestroyingOneDoesNot) {
    auto& record = jetRecord();
    for (float damage : {10.0f, 30.0f, 5.0f})
        record.ApplyDamage(damage);
    // Three hits take 0.2 each from a full bar whatever their damage, leaving 0.4, while the hit
    // points go 100 - 10 - 30 - 5 = 55.
    EXPECT_NEAR(bar(), 0.4f, 1e-5f);
    record.ApplyDamage(60.0f); // 55 -> -5: destroyed
    EXPECT_NEAR(bar(), 0.4f, 1e-5f);
}

// The jet destroyed leaves no body: the level fails as for the robot's death, and nothing
// works the wreck's flight controller afterwards (boost released by the hidden control).
TEST_F(JetHits, LosingTheJetFailsTheLevelWithReasonOne) {
    auto& record = jetRecord();
    // Boost is on when the jet is lost, so the release events below have something to end.
    GpUiManager::OnBoost.raise();
    record.ApplyDamage(500.0f);
    const double lostAt = clock;
    EXPECT_FALSE(active("HUD/JetCanvas"));
    EXPECT_FALSE(active(kJetToCarButton));
    // Raised once before another frame runs and again after the jet has gone from the scene, so
    // the handlers must cope with both states.
    GpUiManager::OnBoostDeactive.raise();
    after(1.0 / 60.0);
    EXPECT_EQ(engine.find(kJet), nullptr);
    GpUiManager::OnBoostDeactive.raise();
    GpUiManager::OnGroundCarMode.raise();
    runTo(lostAt + 3.9);
    EXPECT_FALSE(active("HUD/LevelFail"));
    runTo(lostAt + 4.1);
    EXPECT_TRUE(active("HUD/LevelFail"));
    EXPECT_EQ(GameConstants::reasonOfFailure, 1);
    runTo(lostAt + 6.2);
    EXPECT_TRUE(active("HUD/LevelFail/Destroyed"));
}

} // namespace
