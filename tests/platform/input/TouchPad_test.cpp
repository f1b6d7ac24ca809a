/*
 * Checks that a TouchPad turns sideways finger travel into the Horizontal_Touch axis for one frame
 * and then clears what it fed. Touches are sent from an input hook, and the axis is read there
 * too, because it is zero again once the step returns.
 */
#include "platform/input/TouchPad.h"

#include "engine/Engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class Pad : public ::testing::Test {
protected:
    Pad() { pad.pixelsPerUnit = 20.0f; }
    float axis() { return engine.input().axis("Horizontal_Touch"); }
    // Drags inside a frame's input phase, where the window reports touches.
    void frameWith(std::function<void()> touch) {
        const auto hook = engine.addInputHook(std::move(touch));
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
    }

    engine::Engine engine;
    engine::GameObject& object = engine.createObject("TouchPad");
    TouchPad& pad = object.addComponent<TouchPad>();
};

TEST_F(Pad, FeedsTheSidewaysTravelOfTheFrameAndNothingWhenHeldStill) {
    float seen = 0.0f;
    frameWith([&] {
        pad.press({100.0f, 100.0f});
        pad.drag({110.0f, 130.0f});
        seen = axis();
    });
    EXPECT_FLOAT_EQ(seen, 0.5f);
    EXPECT_EQ(axis(), 0.0f); // cleared after the frame's reads
    frameWith([&] {
        // 60 pixels left of the last drag is -60 / 20 = -3, which is held to -1.
        pad.drag({50.0f, 130.0f});
        seen = axis();
    });
    EXPECT_FLOAT_EQ(seen, -1.0f);
    frameWith([&] { pad.release(); });
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(Pad, LeavesAValueItDidNotFeed) {
    // This value comes from elsewhere, so neither the end of a frame nor a release may clear it.
    engine.input().setAxis("Horizontal_Touch", 0.25f);
    engine.step(1.0 / 60.0);
    pad.release();
    EXPECT_FLOAT_EQ(axis(), 0.25f);
}

} // namespace
