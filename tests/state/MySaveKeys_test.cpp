/*
 * Compares the text of each listed save key with its field name, which KEY produces with #field,
 * because changed text would no longer find values saved earlier.
 */
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(MySaveKeys, EveryFieldHoldsItsOwnName) {
#define KEY(field) std::pair<std::string, std::string>(MySaveKeys::field, #field)
    const std::pair<std::string, std::string> keys[] = {
        KEY(musicValue), KEY(fxValue), KEY(LevelsUnlocked),          KEY(coins),
        KEY(robot1),     KEY(robot2),  KEY(RobotSelectionFirstTime), KEY(robot3),
    };
#undef KEY
    for (const auto& [text, name] : keys)
        EXPECT_EQ(text, name);
}

} // namespace
