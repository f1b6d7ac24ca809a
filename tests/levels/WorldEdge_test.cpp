/*
 * These checks place two objects tagged as player and one untagged outside, inside and on a world
 * boundary, step once and compare positions. Tagged objects must be clamped in x and z with their
 * height kept, and the untagged one must stay where it was put.
 */
#include "levels/WorldEdge.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldEdge, HoldsEveryPlayerFormInsideAndLeavesTheRest) {
    engine::Engine engine;
    auto& edge = engine.createObject("Edge").addComponent<WorldEdge>();
    edge.minX = -100.0f;
    edge.maxX = 100.0f;
    edge.minZ = -50.0f;
    edge.maxZ = 50.0f;
    auto& jet = engine.createObject("Jet");
    jet.setTag("Player");
    auto& car = engine.createObject("Car");
    car.setTag("Player");
    auto& traffic = engine.createObject("Traffic");
    struct Case {
        glm::vec3 jet, car;
        glm::vec3 jetHeld, carHeld;
    };
    const Case cases[] = {
        {{150, 80, 0}, {0, 0, -70}, {100, 80, 0}, {0, 0, -50}},       // beyond one side each
        {{-300, 5, 300}, {20, 1, 10}, {-100, 5, 50}, {20, 1, 10}},    // a corner; one inside
        {{100, 0, 50}, {-100, 0, -50}, {100, 0, 50}, {-100, 0, -50}}, // on the edge itself
    };
    // Positions are set afresh for each case. In the first, the jet's x of 150 becomes 100 with y
    // still 80.
    for (const Case& c : cases) {
        jet.transform().setPosition(c.jet);
        car.transform().setPosition(c.car);
        traffic.transform().setPosition({500, 0, 500});
        engine.step(1.0 / 60.0);
        EXPECT_EQ(jet.transform().position(), c.jetHeld);
        EXPECT_EQ(car.transform().position(), c.carHeld);
        EXPECT_EQ(traffic.transform().position(), glm::vec3(500, 0, 500));
    }
}

} // namespace
