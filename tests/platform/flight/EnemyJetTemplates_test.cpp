// The enemy jets of the game's content (parts/Enemies.json): a level places the spawner, which
// sends two jets round its circuit, and they shoot at the player's jet when it comes near.
#include "platform/flight/AircraftDamage.h"
#include "platform/flight/EnemyAircraft.h"
#include "platform/flight/EnemyAircraftSpawner.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "player/CombatScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct JetCase {
    const char* title;
    // JSON text for a position, pasted as it is into the level.
    const char* jetPosition;
    bool hit;
};

class EnemyJetTemplates : public ::testing::TestWithParam<JetCase> {
protected:
    // Builds a level from the real content file, so a change to the templates there is tested too.
    // The player's jet has 1000 hit points, enough for 100 hits of 10, which leaves plenty to
    // measure. Returns whether the level loaded.
    bool place(const std::string& jetPosition) {
        scene.useContent("parts/Enemies.json");
        return scene.load(R"([{"include": "parts/Enemies.json"},
            {"template": "EnemyJetSpawner", "name": "Spawner", "position": [0, 0, 0]},
            {"name": "Jet", "tag": "Player", "position": )" +
                          jetPosition + R"(, "components": [
               {"type": "SphereCollider", "radius": 2}, {"type": "AircraftDamage",
                "hitPoints": 1000}]}])");
    }

    combattest::CombatScene scene;
};

TEST_P(EnemyJetTemplates, SpawnedJetsFlyTheCircuitAndShootTheJetOnlyWhenNear) {
    const JetCase& c = GetParam();
    ASSERT_TRUE(place(c.jetPosition));
    const auto& spawned = scene.component<EnemyAircraftSpawner>("Spawner").spawned();
    // Stops here on a wrong count, since the loops below would pass without checking anything if
    // the list were empty. The jets already exist before the first frame is run.
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& jet : spawned) {
        ASSERT_TRUE(jet);
        EXPECT_EQ(jet->tag(), "Enemy");
        ASSERT_NE(jet->getComponent<AircraftDamage>(), nullptr);
        EXPECT_EQ(jet->getComponent<EnemyAircraft>()->path.size(), 4u);
    }
    scene.run(10.0);
    int shots = 0;
    for (const auto& jet : spawned) {
        const EnemyAircraft& pilot = *jet->getComponent<EnemyAircraft>();
        shots += pilot.shotsFired();
        EXPECT_EQ(pilot.waypoint(), 2u); // past the first two points of the circuit
        // The distance is taken from the origin, where the spawner stands. In the far case this
        // shows that the jets keep to their circuit and do not chase a player 1500 away.
        EXPECT_LT(glm::length(jet->transform().position()), 160.0f);
    }
    const float left = scene.component<AircraftDamage>("Jet").hitPoints;
    if (c.hit) {
        EXPECT_GT(shots, 0);
        EXPECT_LT(left, 1000.0f);
        // If 970 points are left, 30 were lost and the remainder by 10 is 0; a part of a hit would
        // leave one.
        EXPECT_FLOAT_EQ(std::fmod(1000.0f - left, 10.0f), 0.0f); // whole hits of 10
    } else {
        EXPECT_EQ(shots, 0);
        // Exact comparison is right here, as no damage has been subtracted.
        EXPECT_EQ(left, 1000.0f);
    }
}

// The first place lies inside the circuit. The second is at least 1300 from any point the jets may
// reach under the limit of 160, so only the distance decides whether they shoot.
INSTANTIATE_TEST_SUITE_P(Places, EnemyJetTemplates,
                         ::testing::Values(JetCase{"InTheCircuit", "[0, 20, 0]", true},
                                           JetCase{"FarAway", "[0, 20, 1500]", false}),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
