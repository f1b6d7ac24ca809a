#include "levels/StartView.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "fixtures/ContentGame.h"
#include "fixtures/SavedGameConstants.h"
#include "state/GameConstants.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// The camera takes the pose listed for the level it opens on; a level it has no pose for, or
// whose pose was removed, leaves it where it stands.
TEST(StartView, TakesTheOpeningLevelsPoseAndOnlyThat) {
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    auto& first = engine.createObject("First");
    first.transform().setPosition({10, 12, -4});
    first.transform().setEulerAngles({30, 90, 0});
    auto& second = engine.createObject("Second");
    second.transform().setPosition({-50, 15, 80});
    auto& camera = engine.createObject("Camera");
    camera.setActive(false);
    auto& view = camera.addComponent<StartView>();
    view.views = {&first, nullptr, &second};

    struct Case {
        int level;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const glm::vec3 home{1, 2, 3};
    const Case cases[] = {
        {0, {10, 12, -4}, {30, 90, 0}}, {2, {-50, 15, 80}, {0, 0, 0}},
        {1, home, {0, 0, 0}},  // no pose listed
        {3, home, {0, 0, 0}},  // beyond the list
        {-1, home, {0, 0, 0}}, // no level at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        camera.setActive(false);
        camera.transform().setPosition(home);
        camera.transform().setEulerAngles({0, 0, 0});
        GameConstants::currentLevel = c.level;
        camera.setActive(true);
        const glm::vec3 at = camera.transform().position();
        EXPECT_NEAR(glm::distance(at, c.position), 0.0f, 1e-4f);
        const glm::vec3 euler = camera.transform().eulerAngles();
        EXPECT_NEAR(glm::distance(euler, c.euler), 0.0f, 1e-3f);
    }
}

// Every level of the real game, from its start to twenty seconds in: the picture the window
// draws is never taken at ground level nor from inside a building of the city.
class LevelStartPicture : public fixtures::ContentGame, public ::testing::WithParamInterface<int> {
protected:
    // The city's solid piece the camera's near plane reaches into, if any.
    std::string buildingAround(const engine::Camera& camera) {
        const engine::GameObject* city = engine.find("Environment");
        const glm::vec3 at = camera.transform().position();
        for (const auto& touched : engine.physics().overlapSphere(at, camera.nearClip)) {
            const engine::Collider* collider = touched.get();
            if (!collider)
                continue;
            for (const engine::GameObject* o = &collider->gameObject(); o; o = o->parent())
                if (o == city)
                    return collider->gameObject().path();
        }
        return {};
    }
};

TEST_P(LevelStartPicture, IsNeverAtGroundLevelNorInsideABuilding) {
    openLevel(GetParam());
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine.step(1.0 / 60.0);
        const engine::Camera* main = engine::Camera::main(engine);
        ASSERT_NE(main, nullptr) << "frame " << frame;
        const glm::vec3 at = main->transform().position();
        const std::string where = main->gameObject().path() + " at " + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) + ", " + std::to_string(at.z) + ", frame " +
                                  std::to_string(frame);
        ASSERT_GT(at.y, 1.5f) << where;
        ASSERT_EQ(buildingAround(*main), "") << where;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartPicture, ::testing::Range(0, 18),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
