/*
 * Each test sets the current level, builds a handler with a list of cars and two walkers, and
 * steps the engine past five seconds to see which objects were switched off. The level must be set
 * and the lists filled before the first step, because the walkers are already checked after 0.1 s.
 */
#include "levels/TrafficHandler.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "state/GameConstants.h"

#include "fixtures/SavedGameConstants.h"
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct ThinningCase {
    int level;
    std::set<int> hidden; // entries of five traffic cars hidden 5 s in
    bool civiliansHidden;
};

void PrintTo(const ThinningCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class Thinning : public ::testing::TestWithParam<ThinningCase> {
protected:
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 4.8 s gives 288 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60.0);
    }
    TrafficHandler& handler(int cars) {
        auto& h = engine.createObject("Traffic").addComponent<TrafficHandler>();
        for (int i = 0; i < cars; ++i)
            h.trafficCars.emplace_back(&engine.createObject("Car" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            h.civilians.emplace_back(&engine.createObject("Walker" + std::to_string(i)));
        return h;
    }
    static std::set<int> hiddenCars(const TrafficHandler& h) {
        std::set<int> hidden;
        for (std::size_t i = 0; i < h.trafficCars.size(); ++i)
            if (h.trafficCars[i] && !h.trafficCars[i]->activeSelf())
                hidden.insert(static_cast<int>(i));
        return hidden;
    }
    static bool civiliansHidden(const TrafficHandler& h) {
        for (const auto& walker : h.civilians)
            if (walker->activeSelf())
                return false;
        return true;
    }

    // Declared before the engine, so it is destroyed after the engine and its objects.
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
};

TEST_P(Thinning, HidesTheLevelsCarsFiveSecondsIn) {
    const ThinningCase& c = GetParam();
    GameConstants::currentLevel = c.level;
    TrafficHandler& h = handler(5);
    seconds(0.1);
    EXPECT_EQ(civiliansHidden(h), c.civiliansHidden);
    // This brings the time to 4.9 s, just before the cars go; the next 0.2 s reaches 5.1 s.
    seconds(4.8);
    EXPECT_TRUE(hiddenCars(h).empty());
    seconds(0.2);
    EXPECT_EQ(hiddenCars(h), c.hidden);
    EXPECT_FALSE(engine.log().contains("no traffic car"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Thinning,
    ::testing::Values(ThinningCase{0, {2, 3, 4}, false}, ThinningCase{9, {2, 3, 4}, false},
                      ThinningCase{1, {0, 1}, false}, ThinningCase{4, {3}, false},
                      ThinningCase{6, {2, 3, 4}, false}, ThinningCase{16, {2}, false},
                      ThinningCase{10, {}, true}, ThinningCase{5, {}, false}));

// Runs once without a parameter, so GetParam() must not be called here.
TEST_F(Thinning, AnEntryThatDoesNotExistIsSkippedWithALogLine) {
    GameConstants::currentLevel = 6;
    TrafficHandler& h = handler(4);
    // Level 6 hides entries 2, 3 and 4. Entry 2 is now null and entry 4 is past the end of four
    // cars, so only 3 can be hidden and the other two are logged.
    h.trafficCars[2] = nullptr;
    seconds(5.2);
    EXPECT_EQ(hiddenCars(h), std::set<int>{3});
    EXPECT_TRUE(engine.log().contains("Traffic: no traffic car at entry 2 to hide"));
    EXPECT_TRUE(engine.log().contains("Traffic: no traffic car at entry 4 to hide"));
    EXPECT_FALSE(engine.log().contains("entry 3"));
}

} // namespace
