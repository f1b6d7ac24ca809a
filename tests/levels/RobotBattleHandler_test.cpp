/*
 * Tests the enemy waves of RobotBattleHandler on three levels. Direct calls to
 * SelectSpawnPositions check how the wave size and the spawn points are drawn, a generated scene
 * checks the timed opening and the load errors, and the MissionBattle scene checks how a wave
 * changes the target that GamePlayManager counts towards. Draws are random, so the draw tests
 * repeat many times and compare the set of results. The handler remembers the previous wave in
 * lastSpawnPosition and lastEnemiesCount, which some tests set by hand before a draw.
 */
#include "levels/RobotBattleHandler.h"

#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "fixtures/ContentGame.h"
#include "platform/npc/NpcDamage.h"
#include "player/GamePlayManager.h"
#include "state/GameConstants.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Raises of a channel while it lives.
template <class... Args> class Heard : public engine::Tracked {
public:
    explicit Heard(engine::Channel<Args...>& channel) : channel_(channel) {
        channel_.add(this, &Heard::hit);
    }
    // The channel outlives this object, so the binding is taken out here.
    ~Heard() override { channel_.remove(this, &Heard::hit); }
    void hit(Args... args) { calls.emplace_back(args...); }
    std::vector<std::tuple<Args...>> calls;

private:
    engine::Channel<Args...>& channel_;
};

// A battle at Level/Battle with `points` spawn points 10 m apart along x, an opening scene
// (Level/Cut, its second group Level/Cut/Group2) and the live environment and traffic.
std::string battleScene(int points, int minimum, int maximum) {
    std::string list, objects;
    for (int i = 0; i < points; ++i) {
        const std::string name = "P" + std::to_string(i);
        list += std::string(i ? ", " : "") + "\"Level/" + name + "\"";
        // The points are siblings of Battle under Level, which is why the list names them
        // "Level/P0" and so on. Point i stands at x = 10 * i, so a position identifies its index.
        objects +=
            R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(i * 10) + ", 0, 0]}";
    }
    return R"({"objects": [{"name": "Level", "children": [
        {"name": "Battle", "components": [{"type": "RobotBattleHandler",
          "enemyPrefab": "Enemy", "spawnPositions": [)" +
           list + R"(], "minimumEnemiesToSpawn": )" + std::to_string(minimum) +
           R"(, "maximumEnemiesToSpawn": )" + std::to_string(maximum) +
           R"(, "cutScene": "Level/Cut", "group2ActiveTime": 1.0, "cutSceneLength": 2.0,
          "group2Objects": ["Level/Cut/Group2"], "liveEnvironment": "Live",
          "traffic": "Traffic"}]},
        {"name": "Cut", "children": [{"name": "Group2", "active": false}]})" +
           objects + R"(]}, {"name": "Live"}, {"name": "Traffic"}],
      "templates": {"Enemy": {"name": "EnemyRobot", "tag": "Enemy"}}})";
}

class Battle : public ::testing::Test {
protected:
    // The engine is given a pointer to the library, so the library is declared before the engine
    // and destroyed after it.
    Battle() { engine.setSceneSource(&library); }

    // Loads without stepping, so the opening scene has not advanced when a test gets the handler.
    // Use it only for scenes that should load, as it reports a failed load as a test failure.
    RobotBattleHandler& load(int points, int minimum, int maximum) {
        scenes.write("S.json", battleScene(points, minimum, maximum));
        EXPECT_TRUE(engine.loadScene("S")) << engine.log().lines().back();
        return *engine.find("Level/Battle")->getComponent<RobotBattleHandler>();
    }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 0.2 s gives 12 steps.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // The path must exist, since the result of find is used directly. Inactive objects such as
    // Group2 before its time are looked up this way too.
    bool active(const char* path) { return engine.find(path)->activeInHierarchy(); }

    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
};

// Scene bounds and the exact set of wave sizes they may produce.
struct BoundsCase {
    int minimum, maximum;
    std::set<int> sizes;
};

class WaveBounds : public Battle, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(WaveBounds, TheWaveSizeIsDrawnFromTheMinimumUpToButNotIncludingTheMaximum) {
    const BoundsCase& c = GetParam();
    auto& battle = load(5, c.minimum, c.maximum);
    Heard<int> announced(RobotBattleHandler::SetEnemiesToKill);
    std::set<int> seen;
    // With three possible sizes, 300 draws make it practically certain that each one turns up, so
    // the set comparison below checks for missing sizes as well as for sizes out of range.
    for (int i = 0; i < 300; ++i) {
        battle.SelectSpawnPositions();
        seen.insert(battle.numberOfEnemiesToSpawn);
        // Each draw announces its size, zero included, and stores it as the previous wave's size
        // for the next draw.
        EXPECT_EQ(std::get<0>(announced.calls.back()), battle.numberOfEnemiesToSpawn);
        EXPECT_EQ(battle.lastEnemiesCount, battle.numberOfEnemiesToSpawn);
    }
    EXPECT_EQ(seen, c.sizes);
}

// The maximum is exclusive, so 2 to 5 gives 2, 3 or 4. Equal bounds are the exception and give
// that one value: 3 to 3 gives 3, not an empty range.
INSTANTIATE_TEST_SUITE_P(Bounds, WaveBounds,
                         ::testing::Values(BoundsCase{2, 5, {2, 3, 4}}, BoundsCase{3, 3, {3}},
                                           BoundsCase{0, 1, {0}}, BoundsCase{0, 0, {0}}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.minimum) + "To" +
                                    std::to_string(info.param.maximum);
                         });

TEST_F(Battle, WithOneSpawnPointThatThePreviousWaveUsedTheDrawStillEnds) {
    auto& battle = load(1, 1, 1);
    // The one point there is counts as used, so there is no unused point to find. A draw that kept
    // trying until it found one would never return; here point 0 is taken again.
    battle.lastSpawnPosition = {0};
    battle.lastEnemiesCount = 1;
    battle.SelectSpawnPositions();
    ASSERT_EQ(battle.numberOfEnemiesToSpawn, 1);
    EXPECT_EQ(battle.newPositions[0], 0);
    EXPECT_EQ(battle.lastSpawnPosition[0], 0);
}

// Only the first enemy avoids the previous wave's points; the rest may land anywhere.
TEST_F(Battle, OnlyTheFirstEnemyAvoidsThePreviousWavesPoints) {
    auto& battle = load(3, 3, 3);
    std::set<int> laterPoints;
    for (int i = 0; i < 200; ++i) {
        // Set before each round because the draw overwrites it. With a count of 2 the first two
        // entries, 0 and 1, are the previous wave, which leaves point 2 for the first enemy.
        battle.lastSpawnPosition = {0, 1, 0};
        battle.lastEnemiesCount = 2;
        battle.SelectSpawnPositions();
        EXPECT_EQ(battle.newPositions[0], 2);
        laterPoints.insert(battle.newPositions[1]);
        laterPoints.insert(battle.newPositions[2]);
        EXPECT_EQ(battle.lastSpawnPosition,
                  (std::vector<int>{battle.newPositions[0], battle.newPositions[1],
                                    battle.newPositions[2]}));
    }
    // The first enemy stood on point 2 in each round, so finding 2 here also shows that a later
    // enemy may share a point with another of the same wave.
    EXPECT_EQ(laterPoints, (std::set<int>{0, 1, 2}));
}

TEST_F(Battle, AfterAnEmptyWaveTheFirstEnemyIsDrawnFreely) {
    auto& battle = load(2, 1, 1);
    std::set<int> firstPoints;
    for (int i = 0; i < 100; ++i) {
        // The list still holds point 0, but a count of 0 says that none of its entries belong to a
        // wave. Point 0 must therefore turn up among the first draws.
        battle.lastSpawnPosition = {0};
        battle.lastEnemiesCount = 0;
        battle.SelectSpawnPositions();
        firstPoints.insert(battle.newPositions[0]);
    }
    EXPECT_EQ(firstPoints, (std::set<int>{0, 1}));
}

TEST_F(Battle, TheOpeningSceneHidesTheCityThenSpawnsAndAnnouncesTheWave) {
    // Group2 is due at 1.0 s, and cutSceneLength counts from there, so the wave is due at 1.0 +
    // 2.0 = 3.0 s. The checks stand 0.1 s either side, at 0.9 and 1.1 and at 2.9 and 3.1.
    load(3, 2, 4);
    Heard<int> announced(RobotBattleHandler::SetEnemiesToKill);
    Heard<> objective(RobotBattleHandler::ShowLevelObjective);
    seconds(0.1);
    EXPECT_FALSE(active("Live"));
    EXPECT_FALSE(active("Traffic"));
    seconds(0.8);
    EXPECT_FALSE(active("Level/Cut/Group2"));
    seconds(0.2);
    EXPECT_TRUE(active("Level/Cut/Group2"));
    seconds(1.8);
    EXPECT_TRUE(engine.findWithTag("Enemy").empty());
    EXPECT_TRUE(announced.calls.empty());
    seconds(0.2);
    // An ASSERT, because the wave size is read from the first call. Bounds 2 to 4 allow 2 or 3, so
    // the size is taken from the announcement and compared with the enemies found.
    ASSERT_EQ(announced.calls.size(), 1u);
    const int wave = std::get<0>(announced.calls[0]);
    const auto enemies = engine.findWithTag("Enemy");
    ASSERT_EQ(static_cast<int>(enemies.size()), wave);
    auto& battle = *engine.find("Level/Battle")->getComponent<RobotBattleHandler>();
    for (int i = 0; i < wave; ++i) {
        // Enemies become children of the battle's parent and not of the handler's object, and
        // enemy i stands on point newPositions[i]; index 2, for instance, is x = 20.
        EXPECT_EQ(enemies[i]->parent(), engine.find("Level"));
        EXPECT_EQ(enemies[i]->transform().position().x, 10.0f * battle.newPositions[i]);
    }
    EXPECT_EQ(objective.calls.size(), 1u);
    EXPECT_FALSE(active("Level/Cut"));
    EXPECT_TRUE(active("Live"));
    EXPECT_TRUE(active("Traffic"));
}

TEST_F(Battle, ManageEnemiesAddsAWaveWithoutTheOpeningScene) {
    auto& battle = load(3, 2, 2);
    Heard<> objective(RobotBattleHandler::ShowLevelObjective);
    // The call spawns at once, with no frame stepped. The opening objects stay as they are and no
    // objective is raised, which sets it apart from the timed opening.
    battle.ManageEnemies();
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 2u);
    EXPECT_TRUE(objective.calls.empty());
    EXPECT_TRUE(active("Level/Cut"));
}

struct BadBattle {
    const char* title;
    int points, minimum, maximum;
    std::string expected;
};

class BadBattles : public Battle, public ::testing::WithParamInterface<BadBattle> {};

TEST_P(BadBattles, FailTheLoadNamingTheField) {
    const BadBattle& c = GetParam();
    // Written and loaded by hand, since load expects success.
    scenes.write("S.json", battleScene(c.points, c.minimum, c.maximum));
    EXPECT_FALSE(engine.loadScene("S"));
    // The last log line must be the file path followed by the object, the field and the reason, so
    // somebody editing the scene can find the spot.
    EXPECT_EQ(engine.log().lines().back(), (scenes.root() / "S.json").string() + ": " + c.expected);
}

// The point check uses the largest wave that can be drawn, which is one below the maximum: a
// maximum of 4 needs 3 points, so 2 are too few and the message says "up to 3".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBattles,
    ::testing::Values(
        BadBattle{
            "ReversedBounds", 5, 4, 2,
            R"(Level/Battle: field "maximumEnemiesToSpawn": below minimumEnemiesToSpawn (4))"},
        BadBattle{"NoSpawnPoints", 0, 1, 2,
                  R"(Level/Battle: field "spawnPositions": no spawn points)"},
        BadBattle{"FewerPointsThanTheLargestWave", 2, 1, 4,
                  R"(Level/Battle: field "spawnPositions": 2 spawn points for a wave of up to 3)"},
        BadBattle{"NegativeWave", 2, -1, 1,
                  R"(Level/Battle: field "minimumEnemiesToSpawn": a wave cannot be below 0)"}),
    [](const auto& info) { return std::string(info.param.title); });

void PrintTo(const BadBattle& c, std::ostream* os) {
    *os << c.title;
}

// The battle scene's level 3 is a kill level of 5 whose robot battle sends a wave of 2.
class BattleLevel : public fixtures::ContentGame {
protected:
    // The level number and PlayLevel are set before the load, so the scene's objects find them
    // when they start. The manager is read after the load and may be null, which callers check
    // first.
    GamePlayManager* open() {
        GameConstants::currentLevel = 3;
        GameConstants::PlayLevel = true;
        EXPECT_TRUE(engine.loadScene("MissionBattle"));
        return GamePlayManager::instance;
    }
};

TEST_F(BattleLevel, TheWavesTargetReplacesTheLevelsAndItsKillsCompleteTheLevel) {
    auto* gm = open();
    ASSERT_NE(gm, nullptr);
    // At 2.1 s the level's own count of 5 is in force; by 8.2 s the wave has announced its size
    // and the target is 2. The announcement replaces the target and does not add to it.
    seconds(2.1);
    EXPECT_EQ(gm->totalEnemiesToKill, 5);
    seconds(6.1);
    EXPECT_EQ(gm->totalEnemiesToKill, 2);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 2u);
    NpcDamage::EnemyKilled.raise();
    NpcDamage::EnemyKilled.raise();
    // Completion follows the last needed kill with a delay: not yet after 1.4 s, done after 1.6 s.
    seconds(1.4);
    EXPECT_FALSE(GameConstants::levelComplete);
    seconds(0.2);
    EXPECT_TRUE(GameConstants::levelComplete);
}

// Kills made before the wave arrives already meet a smaller target.
TEST_F(BattleLevel, AWaveAtOrBelowTheKillsAlreadyMadeCompletesTheLevel) {
    auto* gm = open();
    ASSERT_NE(gm, nullptr);
    seconds(2.1);
    // Three kills are short of the level's 5, so nothing completes yet. When the wave lowers the
    // target to 2, they already exceed it.
    for (int i = 0; i < 3; ++i)
        NpcDamage::EnemyKilled.raise();
    seconds(6.0);
    ASSERT_EQ(gm->totalEnemiesToKill, 2);
    // No further kill is raised, so the completion delay must be started by the new target itself.
    seconds(1.4);
    EXPECT_FALSE(GameConstants::levelComplete);
    seconds(0.2);
    EXPECT_TRUE(GameConstants::levelComplete);
}

} // namespace
