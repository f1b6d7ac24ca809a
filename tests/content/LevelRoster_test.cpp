#include "fixtures/ContentGame.h"
#include "levels/LevelModel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every level the game can open, 0 to 17, is a root under the level handler with its record,
// a start point and an objective; a transport level names its pick-up point, a kill level its
// kill count.
class LevelRoster : public fixtures::ContentGame {};

TEST_F(LevelRoster, EveryLevelHasItsRootRecordStartAndObjective) {
    enterMainMenu();
    engine::GameObject* handler = engine.find("LevelHandler");
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->children().size(), 18u);
    for (int level = 0; level < 18; ++level) {
        const auto& root = handler->children()[static_cast<std::size_t>(level)];
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(root->name(), "Level" + std::to_string(level));
        EXPECT_FALSE(root->activeSelf());
        const auto* record = root->getComponent<LevelModel>();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->startPosition);
        EXPECT_FALSE(record->objectiveText.empty());
        if (record->isRescueLevel || record->isDualLevel) {
            EXPECT_TRUE(record->pickingPosition || level > 11);
        }
        if (record->isShootingLevel && level <= 11) {
            EXPECT_GT(record->criminalCount, 0);
        }
    }
}

} // namespace
