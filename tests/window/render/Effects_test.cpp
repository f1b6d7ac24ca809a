/*
 * The tests run the window's moving effects by hand, in steps of a sixtieth of a second, without
 * drawing anything. ParticleField::update is given the systems drawn this frame and the time
 * passed, while TrailHistory::update is given the trails and the current time. Both keep their
 * state between calls, so the tests look at what has built up after many frames, what fades once
 * the source stops, and what is dropped at once.
 */
#include "window/render/ParticleField.h"
#include "window/render/TrailHistory.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

// The expected count is rate times seconds, limited by the cap: 30 a second for 2 s gives 60,
// while 1000 a second for 1 s stops at 100.
struct EmitCase {
    float rate;
    int maxParticles;
    float seconds;
    std::size_t expected; // alive at the end, lifetime 10 s so none die
};

void PrintTo(const EmitCase& c, std::ostream* os) {
    *os << c.rate << "/s for " << c.seconds << " s, cap " << c.maxParticles;
}

class ParticleEmitTest : public ::testing::TestWithParam<EmitCase> {};

TEST_P(ParticleEmitTest, EmitsAtItsRateUpToItsCap) {
    engine::Engine engine;
    auto& system = engine.createObject("Smoke").addComponent<engine::ParticleSystem>();
    system.rate = GetParam().rate;
    system.lifetime = 10.0f;
    system.maxParticles = GetParam().maxParticles;
    system.play();
    engine.step();
    window::ParticleField field;
    // Adding a half rounds to the nearest frame, as the cast alone would cut off a product that
    // falls just short of a whole number.
    const int frames = static_cast<int>(GetParam().seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        field.update({&system}, 1.0f / 60.0f);
    // One particle of slack is allowed because the amount due per frame is often a fraction, 7/60
    // for the second case, and the rounded sum may reach a whole number a frame early or late.
    EXPECT_NEAR(static_cast<double>(field.particleCount()),
                static_cast<double>(GetParam().expected), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmitTest,
                         ::testing::Values(EmitCase{30.0f, 500, 2.0f, 60},
                                           EmitCase{7.0f, 500, 1.0f, 7},
                                           EmitCase{1000.0f, 100, 1.0f, 100},
                                           EmitCase{0.0f, 500, 1.0f, 0}));

TEST(ParticleFieldTest, StoppedParticlesDieOutMovingAlongUpAndHiddenOnesGoAtOnce) {
    engine::Engine engine;
    auto& object = engine.createObject("Jet");
    object.transform().localPosition = glm::vec3(0, 10, 0);
    auto& system = object.addComponent<engine::ParticleSystem>();
    system.lifetime = 0.5f;
    // Without spread the particles keep to the object's up axis, which makes the checks on x and y
    // below possible.
    system.spread = 0.0f;
    system.speed = 4.0f;
    system.play();
    engine.step();
    window::ParticleField field;
    for (int i = 0; i < 30; ++i)
        field.update({&system}, 1.0f / 60.0f);
    ASSERT_GT(field.particleCount(), 0u);
    for (const auto& [key, entry] : field.entries())
        for (const auto& p : entry.emitter.particles()) {
            EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
            // Positions are in world space: they start at the object's height of 10, not at 0.
            EXPECT_GE(p.position.y, 10.0f); // straight up from the object
        }
    system.stop();
    for (int i = 0; i < 40; ++i) // 0.67 s: past the longest life (0.5 s x 1.2)
        field.update({&system}, 1.0f / 60.0f);
    EXPECT_EQ(field.particleCount(), 0u);

    system.play();
    for (int i = 0; i < 10; ++i)
        field.update({&system}, 1.0f / 60.0f);
    ASSERT_GT(field.particleCount(), 0u);
    // Leaving the system out of the list differs from stopping it. Its particles vanish in this
    // very update, and its entry goes with them.
    field.update({}, 1.0f / 60.0f); // no longer drawn
    EXPECT_EQ(field.particleCount(), 0u);
    EXPECT_TRUE(field.entries().empty());
}

// The picture must not change a replay: particles never draw from the engine's generator.
TEST(ParticleFieldTest, LeavesTheGamesRandomUntouched) {
    engine::Engine engine, reference;
    engine.random().seed(42);
    reference.random().seed(42);
    auto& system = engine.createObject("Smoke").addComponent<engine::ParticleSystem>();
    system.play();
    // Both engines take one step, so any draws made by stepping are the same on both sides and
    // only the particle updates differ.
    engine.step();
    reference.step();
    window::ParticleField field;
    for (int i = 0; i < 60; ++i)
        field.update({&system}, 1.0f / 60.0f);
    // Guards against an empty pass: with no particles emitted, the comparison below would prove
    // nothing.
    ASSERT_GT(field.particleCount(), 0u);
    // Both generators began at seed 42, so a single extra draw by the particles would shift one
    // sequence against the other.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(engine.random().value(), reference.random().value());
}

TEST(TrailHistoryTest, KeepsTheTrailsTimeOfMovedPositions) {
    engine::Engine engine;
    auto& object = engine.createObject("Rocket");
    auto& trail = object.addComponent<engine::TrailRenderer>();
    trail.trailTime = 0.5f;
    engine.step();
    window::TrailHistory history;
    double now = 0.0;
    // The time moves on after each update, so after the loop now is about 1.0 but the last update
    // was a sixtieth earlier. The checks below subtract that frame.
    for (int i = 0; i < 60; ++i, now += 1.0 / 60.0) { // one second at 6 units a second
        object.transform().localPosition = glm::vec3(0, 0, 0.1f * static_cast<float>(i));
        history.update({&trail}, now);
    }
    const auto& points = history.points(trail);
    ASSERT_FALSE(points.empty());
    // Half a second holds 30 steps of a sixtieth, and both ends count, which makes 31 points.
    EXPECT_NEAR(points.size(), 31.0, 1.0); // half a second's worth
    // The tiny allowance covers rounding from adding 1/60 sixty times.
    EXPECT_GE(points.front().time, now - 1.0 / 60.0 - 0.5 - 1e-9);
    // The last pass has i at 59, hence 5.9.
    EXPECT_FLOAT_EQ(points.back().position.z, 5.9f);

    // Resting adds nothing; not emitting lets the rest age away.
    const std::size_t before = points.size();
    history.update({&trail}, now);
    // Fewer is allowed as well as equal, since time has moved on a frame and the oldest point may
    // have expired.
    EXPECT_LE(history.points(trail).size(), before);
    trail.setEmitting(false);
    // A jump of a full second is twice the trail time, so even the newest point is too old to
    // keep.
    history.update({&trail}, now + 1.0);
    EXPECT_TRUE(history.points(trail).empty());
}

} // namespace
