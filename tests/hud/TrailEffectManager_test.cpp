/*
 * Checks how a trail's length pulses: its time moves in steps of 0.05 toward 0.1 and then swings
 * between two neighbouring values, or stays put if it starts there. The parameterised test records
 * each change over three seconds and compares the beginning and the end of that record with the
 * case. Two further tests cover an object with no trail and a scene that names another object's
 * trail.
 */
#include "hud/TrailEffectManager.h"

#include "engine/Engine.h"
#include "engine/fx/TrailRenderer.h"
#include "player/CombatScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct TrailCase {
    float start;
    bool moveUp;
    std::vector<float> firstSteps; // trail times as they change
    std::vector<float> settlesOn;  // the two values it then alternates between (one: it stays)
};

// GoogleTest finds this by argument lookup and prints it when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const TrailCase& c, std::ostream* os) {
    *os << "start " << c.start << (c.moveUp ? " growing" : " shrinking");
}

class TrailEffectManagerTest : public ::testing::TestWithParam<TrailCase> {};

TEST_P(TrailEffectManagerTest, TimeWalksInStepsTowardTheTenthAndSettles) {
    const TrailCase& c = GetParam();
    engine::Engine engine;
    auto& object = engine.createObject("Trail");
    auto& trail = object.addComponent<engine::TrailRenderer>();
    trail.trailTime = c.start;
    auto& pulse = object.addComponent<TrailEffectManager>();
    pulse.isMoveUp = c.moveUp;

    // Only changes are recorded, so frames between two steps add nothing and `seen` lists the walk
    // itself. The exact comparison works because an untouched float stays identical.
    std::vector<float> seen;
    float last = c.start;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        engine.step();
        if (trail.trailTime != last)
            seen.push_back(last = trail.trailTime);
    }
    ASSERT_GE(seen.size(), c.firstSteps.size());
    for (std::size_t i = 0; i < c.firstSteps.size(); ++i)
        EXPECT_NEAR(seen[i], c.firstSteps[i], 1e-5f) << "step " << i;
    // A case that stays put has a single settling value, so it must return here, before
    // settlesOn[1] is read below.
    if (c.settlesOn.size() == 1) {
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(trail.trailTime, c.settlesOn[0]);
        return;
    }
    // Two steps every 0.2 s in the last second: the walk keeps going.
    ASSERT_GT(seen.size(), c.firstSteps.size() + 8);
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    // The last six entries must be one of the two values and differ from the entry before, which
    // together means strict alternation. The size check above keeps i - 1 in range.
    for (std::size_t i = seen.size() - 6; i < seen.size(); ++i) {
        EXPECT_TRUE(near(seen[i], c.settlesOn[0]) || near(seen[i], c.settlesOn[1])) << seen[i];
        EXPECT_FALSE(near(seen[i], seen[i - 1])) << i;
    }
}

// Started at 0.02 and growing, the trail goes to 0.07, then 0.12, passes the tenth and turns back
// to 0.07. The starts at 0.3 and 0.5 both come down to 0.1, but the first goes on to 0.05 while
// the second turns back to 0.15: the float rounding gathered on the way puts them on different
// sides of the limit.
INSTANTIATE_TEST_SUITE_P(
    Starts, TrailEffectManagerTest,
    ::testing::Values(TrailCase{0.3f, false, {0.25f, 0.2f, 0.15f, 0.1f, 0.05f}, {0.1f, 0.05f}},
                      TrailCase{0.5f, false, {0.45f, 0.4f, 0.35f}, {0.15f, 0.1f}},
                      TrailCase{0.1f, false, {}, {0.1f}},
                      TrailCase{0.02f, true, {0.07f, 0.12f, 0.07f}, {0.07f, 0.12f}}));

TEST(TrailEffectManagerMissing, WithoutATrailRendererItLogsOnceAndStaysIdle) {
    engine::Engine engine;
    auto& object = engine.createObject("Bare");
    object.addComponent<TrailEffectManager>();
    for (int i = 0; i < 30; ++i)
        engine.step();
    int lines = 0;
    // The comparison adds 1 for each matching line, so a message repeated over the 30 frames would
    // show up in the total.
    for (const auto& line : engine.log().lines())
        lines += line == "TrailEffectManager: Bare has no trail renderer";
    EXPECT_EQ(lines, 1);
}

// The pulse always drives its own object's trail: a scene that names none, or names another
// object's, still pulses its own and leaves the other alone.
TEST(TrailEffectManagerScene, PulsesItsOwnTrailWhateverTheSceneNames) {
    // The text is spliced in right after the component's type, so a reference has to bring its own
    // leading comma to keep the JSON valid.
    for (const char* reference : {"", R"(, "trailRender": "Jet/Other")"}) {
        SCOPED_TRACE(reference);
        combattest::CombatScene scene;
        ASSERT_TRUE(scene.load(std::string(R"([{"name": "Jet", "children": [
            {"name": "Other", "components": [{"type": "TrailRenderer", "time": 0.5}]},
            {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.3},
                {"type": "TrailEffectManager")") +
                               reference + "}]}]}]"));
        auto* own = scene.at("Jet/Trail").getComponent<engine::TrailRenderer>();
        auto* other = scene.at("Jet/Other").getComponent<engine::TrailRenderer>();
        // Two frames see just the first step of the walk, 0.3 to 0.25.
        scene.engine.step();
        scene.engine.step();
        EXPECT_NEAR(own->trailTime, 0.25f, 1e-5f);
        EXPECT_EQ(other->trailTime, 0.5f);
        EXPECT_EQ(scene.at("Jet/Trail").getComponent<TrailEffectManager>()->trailRender.get(), own);
    }
}

} // namespace
