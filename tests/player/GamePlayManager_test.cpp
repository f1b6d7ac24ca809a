#include "hud/GpUiManager.h"
#include "levels/LevelHandler.h"
#include "platform/character/ThirdPersonController.h"
#include "player/PlayerLevel.h"

#include <gtest/gtest.h>

namespace {

class GamePlayManagerLife : public playertest::PlayerLevel {};

// The controller listens only while active: each activation adds one handler per channel, each
// deactivation takes it away again.
TEST_F(GamePlayManagerLife, ListensWhileActiveOnly) {
    GamePlayManager* gpm = open(3);
    ASSERT_NE(gpm, nullptr);
    // The first, a middle and the last row of the subscription table.
    const auto sizes = [] {
        return std::vector<std::size_t>{LevelHandler::SetPickUpPosition.size(),
                                        ThirdPersonController::RobotFlyingStopped.size(),
                                        GpUiManager::OnBoostDeactive.size()};
    };
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{1, 1, 1}));

    LevelHandler::SetLevelType.raise(2);
    EXPECT_EQ(gpm->currentLevelType, 2);

    auto& object = gpm->gameObject();
    object.setActive(false);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 0, 0}));
    LevelHandler::SetLevelType.raise(1);
    EXPECT_EQ(gpm->currentLevelType, 2) << "an inactive controller hears nothing";

    object.setActive(true);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{1, 1, 1}));
}

// A reload leaves the one instance pointing at the new scene's controller.
TEST_F(GamePlayManagerLife, InstanceFollowsAReload) {
    ASSERT_NE(open(3), nullptr);
    engine.step();
    open(3);
    auto* reloaded = engine.findFirst<GamePlayManager>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(GamePlayManager::instance, reloaded);
    EXPECT_EQ(LevelHandler::SetPickUpPosition.size(), 1u) << "the old one let go when unloaded";
}

} // namespace
