/*
 * Checks when a trigger area drops meteor showers and where they appear. The fixture writes the
 * scene to a temporary folder, loads it through a scene library, then moves bodies in and out of
 * the area and counts the showers among the scene roots. Each shower lives 100 s, longer than a
 * test runs, so the count is the total spawned so far.
 */
#include "levels/spwanMeteor.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/scene/SceneLibrary.h"
#include "platform/fx/MeteorShower.h"

#include "engine/scene/TempScenes.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A meteor area with its spawn point high above, a player and a passer-by kept away from it.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Area", "components": [
      {"type": "BoxCollider", "size": [6, 6, 6], "isTrigger": true},
      {"type": "spwanMeteor", "meteor": "Shower", "spawnPoint": "Sky"}]},
    {"name": "Sky", "position": [3, 60, 4], "rotation": [0, 90, 30]},
    {"name": "Player", "tag": "Player", "position": [0, 0, -50], "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
    {"name": "Passer", "position": [0, 0, -80], "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}
  ],
  "templates": {
    "Shower": {"name": "Shower", "position": [0, 0, 0],
               "components": [{"type": "MeteorShower", "lifetime": 100.0}]}
  }
})";

class MeteorArea : public ::testing::Test {
protected:
    MeteorArea() {
        scenes.write("Meteor.json", kScene);
        engine.setSceneSource(library.get());
        EXPECT_TRUE(engine.loadScene("Meteor"));
    }
    // Looks at root objects only, so a shower spawned under a parent would not be counted.
    std::vector<MeteorShower*> showers() {
        std::vector<MeteorShower*> found;
        for (const auto& root : engine.activeScene().roots())
            if (auto* shower = root->getComponent<MeteorShower>())
                found.push_back(shower);
        return found;
    }
    void moveTo(const char* name, float z) {
        engine.find(name)->transform().localPosition = {0.0f, 0.0f, z};
        seconds(0.1);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }

    // The order matters: the library reads the root of scenes as it is built, and the engine,
    // declared last, is destroyed first.
    scenetest::TempScenes scenes;
    std::unique_ptr<engine::SceneLibrary> library =
        std::make_unique<engine::SceneLibrary>(scenes.root());
    engine::Engine engine;
};

TEST_F(MeteorArea, APlayerWhoStaysGetsAShowerEveryTenSeconds) {
    moveTo("Passer", 0.0f);
    EXPECT_TRUE(showers().empty());

    moveTo("Player", 0.0f);
    ASSERT_EQ(showers().size(), 1u);
    MeteorShower& first = *showers()[0];
    const glm::vec3 sky{3.0f, 60.0f, 4.0f};
    EXPECT_TRUE(first.isPlaying());
    EXPECT_NEAR(glm::length(first.sourcePoint() - sky), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(first.transform().position() - sky), 0.0f, 1e-4f);
    // Sky is turned by 90 and 30 degrees, so a zero angle shows that only its position is taken.
    EXPECT_NEAR(glm::angle(first.transform().rotation()), 0.0f, 1e-4f) << "no rotation";

    // With the 0.1 s of moveTo() this makes 9.8 s, still one shower; 0.4 s more gives 10.2 s and
    // the second.
    seconds(9.7);
    EXPECT_EQ(showers().size(), 1u);
    seconds(0.4);
    EXPECT_EQ(showers().size(), 2u);
    seconds(10.0);
    EXPECT_EQ(showers().size(), 3u);
}

TEST_F(MeteorArea, ReturningWithinTenSecondsGivesNoSecondShower) {
    moveTo("Player", 0.0f);
    moveTo("Player", -50.0f);
    // Time since the first entry runs 4.2 s here, 4.3 s on return, 8.3 s at the first check and
    // 10.3 s at the last.
    seconds(4.0);
    moveTo("Player", 0.0f);
    seconds(4.0);
    EXPECT_EQ(showers().size(), 1u);
    seconds(2.0); // the timer has run out while the player is inside
    EXPECT_EQ(showers().size(), 2u);
}

} // namespace
