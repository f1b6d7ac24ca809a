/*
 * Checks that a meteor shower starts on its first engine step, from its object's position unless a
 * source point was set, and removes its object when its lifetime is over.
 */
#include "platform/fx/MeteorShower.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(MeteorShower, PlaysAtItsFirstFrameFromItsOwnPlaceUnlessToldAndThenFreesItself) {
    engine::Engine engine;
    auto& effect = engine.createObject("Shower");
    effect.transform().localPosition = {1.0f, 20.0f, 2.0f};
    auto& meteors = effect.addComponent<engine::ParticleSystem>();
    auto& shower = effect.addComponent<MeteorShower>();
    shower.lifetime = 2.0f;
    engine::Ref<engine::GameObject> alive(&effect);

    EXPECT_FALSE(shower.isPlaying());
    EXPECT_EQ(shower.sourcePoint(), glm::vec3(1.0f, 20.0f, 2.0f));
    // Has to come before the first step, which is when the shower starts and logs its source.
    shower.setSourcePoint({5.0f, 50.0f, 5.0f});
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(shower.isPlaying());
    EXPECT_TRUE(meteors.isEmitting());
    EXPECT_TRUE(engine.log().contains("Meteor shower from 5.00, 50.00, 5.00"));

    // With the first step this makes 111 frames or 1.85 s, inside the 2 s lifetime; 20 more make
    // about 2.18 s, past it.
    for (int i = 0; i < 110; ++i)
        engine.step(1.0 / 60.0);
    EXPECT_TRUE(alive);
    for (int i = 0; i < 20; ++i)
        engine.step(1.0 / 60.0);
    EXPECT_FALSE(alive);
}

} // namespace
