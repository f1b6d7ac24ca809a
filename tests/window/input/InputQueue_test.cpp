/*
 * Drives the input queue with made-up key, pad, pointer and focus events, then checks what reached
 * the panels, the fire control and the engine's axes, and what was recorded for replay. Events
 * only collect in the queue until the fixture's apply() runs, which stands for one frame. An up
 * that follows its down within a frame waits for the next one, so several tests call apply() twice
 * before looking at the results. The parameterised suite at the end is separate and checks the
 * conversion from cursor position to reference layout.
 */
#include "window/input/InputQueue.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "window/UiLayout.h"
#include "window/input/ControlBindings.h"
#include "window/input/GlfwInput.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Panels that note what reaches them; `takes` is the rectangle a non-modal panel takes
// pointers in (a toast's close, say).
class FakePanels : public window::PanelInput {
public:
    // Makes pointerDown take a pointer wherever it lands, whatever the rectangle says.
    bool isModal = false;
    // Held as x, y, width, height. The zero default takes nothing, because no x is both at least 0
    // and below 0.
    glm::vec4 takes{0.0f};
    Lines seen;

    bool modal() const override { return isModal; }
    bool pointerDown(glm::vec2 p) override {
        // The right and bottom edges are outside: with {1600, 800, 100, 100}, x = 1699 is taken
        // and x = 1700 is not.
        const bool inside =
            p.x >= takes.x && p.y >= takes.y && p.x < takes.x + takes.z && p.y < takes.y + takes.w;
        // Noted before the answer is known, so a down that was offered and refused shows in the
        // list too.
        seen.push_back("down");
        return isModal || inside;
    }
    bool pointerUp(glm::vec2) override {
        seen.push_back("up");
        return true;
    }
    void toggleHelp() override { seen.push_back("help"); }
    void confirmExit() override { seen.push_back("confirm"); }
    void dismiss() override { seen.push_back("dismiss"); }
};

// A fire control at (1600, 800)-(1800, 1000) whose events are noted, bound to J.
class InputQueueTest : public ::testing::Test {
protected:
    InputQueueTest() {
        bindings = window::ControlBindings::parse(
            R"({"controls": {"fire": {"keys": ["J"], "pad": ["A"], "controls": ["HUD/Fire"]},
                             "up": {"keys": ["W"], "axis": "Vertical", "value": 1},
                             "stickY": {"padAxis": "LeftY", "axis": "Vertical", "scale": -1},
                             "pause": {"keys": ["P"], "controls": ["HUD/Pause"]}}})",
            "test.json", engine.log());
        fire.rect = {1600, 800, 200, 200};
        for (const char* event : {"press", "release", "click"}) {
            // The lambda captures the loop's pointer by value. It points at a string literal, so
            // it stays valid after the loop and the constructor end.
            ops.push_back({event, engine::OperationInfo::Arg::None,
                           [this, event](engine::Component&, const engine::Argument&) {
                               calls.push_back(event);
                           }});
        }
        // The bindings point into ops, so they are made only after the loop: a later push_back
        // could move the elements and leave these pointers dangling.
        fire.onPress.bindings.push_back({engine::Ref<engine::Component>(&fire), &ops[0], {}});
        fire.onRelease.bindings.push_back({engine::Ref<engine::Component>(&fire), &ops[1], {}});
        fire.onClick.bindings.push_back({engine::Ref<engine::Component>(&fire), &ops[2], {}});
    }
    void apply() {
        queue.apply(engine, panels, router, bindings,
                    [this](const std::string& line) { recorded.push_back(line); });
    }

    // Before the engine: a control held at the end is released as the engine goes.
    std::vector<engine::OperationInfo> ops;
    // The lambdas in ops write here, so this list must also be declared before the engine and
    // outlive it.
    Lines calls;
    Lines recorded;
    engine::Engine engine;
    // Members are built in declaration order: the engine first, then the HUD object, then the
    // control created beneath it, which gives the path HUD/Fire used by the bindings.
    engine::GameObject& hud = engine.createObject("HUD");
    engine::Button& fire = engine.createObject("Fire", &hud).addComponent<engine::Button>();
    engine::PointerRouter router{engine};
    window::ControlBindings bindings;
    window::InputQueue queue;
    FakePanels panels;
};

TEST_F(InputQueueTest, NothingReachesTheGameBeforeTheEventsAreApplied) {
    // Both fractions are exact in binary, so the recorded text can be compared as 1700.5 and
    // 900.25.
    queue.pointerDown(0, {1700.5f, 900.25f});
    queue.key(GLFW_KEY_W, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
    apply();
    EXPECT_TRUE(fire.pressed());
    EXPECT_EQ(engine.input().axis("Vertical"), 1.0f);
    queue.pointerUp(0, {1700.5f, 900.25f});
    apply();
    EXPECT_EQ(calls, (Lines{"press", "release", "click"}));
    EXPECT_EQ(recorded,
              (Lines{"touch down 0 1700.5 900.25", "axis Vertical 1", "touch up 0 1700.5 900.25"}));
    EXPECT_TRUE(queue.empty());
}

TEST_F(InputQueueTest, ATapQuickerThanAFrameIsHeldForOneFrame) {
    // Down and up between two frames, as a fast tap or a synthetic key event arrives: the game
    // must see the control held in some frame, and what followed the release comes after it.
    queue.key(GLFW_KEY_J, true);
    queue.key(GLFW_KEY_J, false);
    queue.key(GLFW_KEY_W, true);
    apply();
    EXPECT_TRUE(fire.pressed());
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f); // waits behind the release
    apply();
    EXPECT_FALSE(fire.pressed());
    EXPECT_EQ(engine.input().axis("Vertical"), 1.0f);
    EXPECT_EQ(calls, (Lines{"press", "release", "click"}));
    EXPECT_TRUE(queue.empty());
    // A finger's tap on the control is held for a frame too.
    calls.clear();
    queue.pointerDown(1, {1700, 900});
    queue.pointerUp(1, {1700, 900});
    apply();
    EXPECT_TRUE(fire.pressed());
    apply();
    EXPECT_EQ(calls, (Lines{"press", "release", "click"}));
    // Only calls was cleared, so both taps are here. The key is recorded as the control it works,
    // the finger as touches with their position.
    EXPECT_EQ(recorded, (Lines{"press HUD/Fire", "release HUD/Fire", "axis Vertical 1",
                               "touch down 1 1700 900", "touch up 1 1700 900"}));
}

TEST_F(InputQueueTest, AModalPanelGetsThePointersAndItsKeysAndTheGameNothing) {
    panels.isModal = true;
    queue.pointerDown(0, {1700, 900});
    queue.pointerUp(0, {1700, 900});
    queue.key(GLFW_KEY_J, true);
    queue.key(GLFW_KEY_ESCAPE, true);
    queue.key(GLFW_KEY_ENTER, true);
    queue.padButton(GLFW_GAMEPAD_BUTTON_A, true);
    queue.padButton(GLFW_GAMEPAD_BUTTON_B, true);
    // The binding scales LeftY by -1, so a stick at -1 would push Vertical up; the zero checked
    // below shows the panel kept it from the game.
    queue.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f);
    queue.key(GLFW_KEY_F1, true);
    apply();
    apply(); // the finger's up waits a frame behind its down
    // Escape and pad B dismiss, Enter and pad A confirm, and F1 asks for help. They come after the
    // "up" because events queued behind a waiting up wait with it. J leaves no entry.
    EXPECT_EQ(panels.seen,
              (Lines{"down", "up", "dismiss", "confirm", "confirm", "dismiss", "help"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
}

TEST_F(InputQueueTest, HoldsBegunBeforeAPanelOpensStillEndWithTheirKeyOrFinger) {
    queue.key(GLFW_KEY_J, true);
    queue.pointerDown(1, {1000, 500}); // on nothing, but the game's
    apply();
    // Without a hold in place before the panel turns modal, the release below would prove nothing.
    ASSERT_TRUE(fire.pressed());
    panels.isModal = true;
    queue.key(GLFW_KEY_J, false);
    queue.pointerUp(1, {1000, 500});
    apply();
    EXPECT_FALSE(fire.pressed());
    EXPECT_EQ(recorded, (Lines{"press HUD/Fire", "touch down 1 1000 500", "release HUD/Fire",
                               "touch up 1 1000 500"}));
    EXPECT_EQ(panels.seen, (Lines{"down"})) << "offered the down, which it did not take";
}

TEST_F(InputQueueTest, APointerAPanelTakesStaysThePanelsUntilItGoesUp) {
    panels.takes = {1600, 800, 100, 100}; // over part of the fire control
    queue.pointerDown(0, {1650, 850});
    // This point has left the panel's 1600-1700 by 800-900 rectangle but is still on the fire
    // control, so a pointer handed over midway would show up in calls or recorded.
    queue.pointerMove(0, {1750, 950});
    queue.pointerUp(0, {1750, 950});
    apply();
    apply();
    EXPECT_EQ(panels.seen, (Lines{"down", "up"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(recorded.empty());
}

TEST_F(InputQueueTest, OnlyTheLastOfAFramesMovesOfAPointerIsApplied) {
    queue.pointerDown(0, {1000, 500});
    queue.pointerMove(0, {1010, 500});
    queue.pointerMove(0, {1020, 500});
    queue.pointerMove(0, {1030, 505});
    queue.pointerUp(0, {1030, 505});
    apply();
    apply();
    EXPECT_EQ(recorded,
              (Lines{"touch down 0 1000 500", "touch move 0 1030 505", "touch up 0 1030 505"}));
}

TEST_F(InputQueueTest, LosingFocusCancelsFingersAndKeysThenPauses) {
    // The "pause" binding names HUD/Pause, so a control must exist at that path for the click to
    // land on.
    auto& pause = engine.createObject("Pause", &hud).addComponent<engine::Button>();
    queue.pointerDown(0, {1700, 900});
    queue.key(GLFW_KEY_W, true);
    apply();
    queue.focusLost();
    apply();
    EXPECT_EQ(calls, (Lines{"press", "release"})) << "a cancelled touch is no click";
    // No key up for W was queued, yet the axis returns to 0. The pause click comes last, once the
    // holds have ended.
    EXPECT_EQ(recorded, (Lines{"touch down 0 1700 900", "axis Vertical 1", "touch cancel 0",
                               "axis Vertical 0", "click HUD/Pause"}));
    EXPECT_FALSE(pause.pressed());
    EXPECT_FALSE(router.isDown(0));
}

TEST_F(InputQueueTest, ASecondDownWithoutAnUpCancelsTheFirst) {
    queue.pointerDown(0, {1700, 900});
    queue.pointerDown(0, {100, 100});
    // One frame is enough here: unlike an up, the cancel does not wait behind the down it ends.
    apply();
    EXPECT_EQ(calls, (Lines{"press", "release"}));
    EXPECT_EQ(recorded, (Lines{"touch down 0 1700 900", "touch cancel 0", "touch down 0 100 100"}));
}

// On a 4:3 screen a control anchored to the bottom right is drawn and hit lower down; what is
// recorded is where the control has the pointer at 16:9, so the session replays headless.
TEST_F(InputQueueTest, AnchoredControlsAreHitWhereDrawnAndRecordedAtSixteenByNine) {
    fire.anchorMin = fire.anchorMax = {1.0f, 1.0f};
    router.setPlacement(engine::UiPlacement::forScreen(800, 600)); // 180 more above and below
    // A width of 800 fits 1920 units at 2.4 per pixel, so 600 pixels are 1440 units, 360 more than
    // 1080. Half of that moves the control down to 980-1180, and y = 1080 is recorded as 1080 -
    // 180 = 900.
    queue.pointerDown(0, {1700, 1080});
    apply();
    EXPECT_TRUE(fire.pressed());
    queue.pointerMove(0, {1650, 1100});
    queue.pointerUp(0, {1650, 1100});
    apply();
    apply();
    EXPECT_EQ(calls, (Lines{"press", "release", "click"}));
    EXPECT_EQ(recorded,
              (Lines{"touch down 0 1700 900", "touch move 0 1650 920", "touch up 0 1650 920"}));
    // Where it was authored there is nothing now.
    calls.clear();
    // 850 is inside the authored 800-1000 but above 980, where the moved control begins.
    queue.pointerDown(1, {1700, 850});
    queue.pointerUp(1, {1700, 850});
    apply();
    apply();
    EXPECT_TRUE(calls.empty());
}

// --- Window pixels to the reference layout --------------------------------------------------

struct CursorCase {
    const char* title;
    glm::dvec2 cursor;
    // The cursor is measured in window units, which on a high-density screen are larger than
    // framebuffer pixels.
    glm::ivec2 window, framebuffer;
    glm::vec2 reference;
};
// GoogleTest finds this overload by argument type and prints the title for a failing case instead
// of raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.title;
}

class CursorToReference : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorToReference, ScalesByTheContentScaleThenTheLayout) {
    const CursorCase& c = GetParam();
    const auto layout = window::UiLayout::fit(c.framebuffer);
    // For HighDpi, the cursor (640, 360) doubles to pixel (1280, 720), and the layout's 2560 /
    // 1920 = 4/3 pixels per unit brings it to (960, 540).
    const glm::vec2 at = window::GlfwInput::toReference(c.cursor, c.window, c.framebuffer, layout);
    EXPECT_NEAR(at.x, c.reference.x, 1e-3);
    EXPECT_NEAR(at.y, c.reference.y, 1e-3);
}

// The titles become test names, so they must be unique and free of spaces. In AboveTheLetterbox
// the scale is 960 / 1920 = 0.5, so y = 0 lies 90 pixels above the block and maps to -90 / 0.5 =
// -180: positions outside the block are not clamped.
INSTANTIATE_TEST_SUITE_P(
    Windows, CursorToReference,
    ::testing::Values(
        CursorCase{"SameSize", {640, 360}, {1280, 720}, {1280, 720}, {960, 540}},
        CursorCase{"HighDpi", {640, 360}, {1280, 720}, {2560, 1440}, {960, 540}},
        CursorCase{"HighDpiCorner", {1280, 720}, {1280, 720}, {2560, 1440}, {1920, 1080}},
        // A 4:3 window grows the layout downwards and upwards: the 16:9 block starts 90 pixels in.
        CursorCase{"Letterboxed", {0, 90}, {960, 720}, {960, 720}, {0, 0}},
        CursorCase{"AboveTheLetterbox", {480, 0}, {960, 720}, {960, 720}, {960, -180}}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
