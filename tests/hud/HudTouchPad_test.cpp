// The HUD's touch pad on the game's own HUD: a right-thumb drag reaches the player's touch
// turning ("Horizontal_Touch") in the same frame, and a press on the fire control does not.
#include "engine/ui/PointerRouter.h"
#include "fixtures/ContentGame.h"
#include "hud/HudScene.h"
#include "hud/screenRotation.h"
#include "platform/input/TouchPad.h"

#include <gtest/gtest.h>

namespace {

class HudTouchPadTest : public fixtures::ContentGame {
protected:
    void SetUp() override {
        playSandboxKillLevel();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(active("HUD/TouchPad"));
        turning = engine.findFirst<screenRotation>();
        ASSERT_NE(turning, nullptr) << "the player's touch turning";
    }
    // One frame with `act` in its input phase, as the window routes a finger.
    template <class Act> void frame(Act act) {
        const auto hook = engine.addInputHook(act);
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
    }
    // A finger put down at `from` and moved `step` pixels sideways a frame for `frames`.
    void drag(glm::vec2 from, float step, int frames) {
        frame([&] { router.down(0, from); });
        for (int i = 1; i <= frames; ++i)
            frame([&] { router.move(0, from + glm::vec2(step * i, 0.0f)); });
        frame([&] { router.up(0, from + glm::vec2(step * frames, 0.0f)); });
    }

    engine::PointerRouter router{engine};
    screenRotation* turning = nullptr;
};

TEST_F(HudTouchPadTest, ADragOnThePadTurnsTheWayItGoesAndStopsWhenTheFingerLifts) {
    auto* pad = engine.find("HUD/TouchPad")->getComponent<TouchPad>();
    const glm::vec2 middle(pad->rect.x + pad->rect.z / 2, pad->rect.y + pad->rect.w / 2);
    ASSERT_EQ(&router.hit(middle)->gameObject(), &pad->gameObject());

    const float start = turning->angleH;
    drag(middle - glm::vec2(60, 0), 10.0f, 12); // half the axis a frame, to the right
    const float right = turning->angleH;
    EXPECT_GT(right, start + 1.0f);
    EXPECT_EQ(turning->horizontalMovementValue, 0.0f) << "lifted: no more turning";
    engine.step(1.0 / 60.0);
    EXPECT_EQ(turning->angleH, right);

    drag(middle + glm::vec2(60, 0), -10.0f, 24);
    EXPECT_LT(turning->angleH, right - 1.0f) << "dragged left, it turns back";
}

TEST_F(HudTouchPadTest, AFingerOnTheFireControlFiresAndDoesNotTurn) {
    hudtest::Recorder<bool> fire(GpUiManager::OnFirePressed);
    const float start = turning->angleH;
    drag({1760, 830}, 10.0f, 10);
    EXPECT_EQ(turning->angleH, start);
    EXPECT_EQ(fire.calls, (std::vector<std::tuple<bool>>{{true}, {false}}));
}

} // namespace
