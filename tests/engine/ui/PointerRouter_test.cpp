/*
 * Drives a PointerRouter with made-up finger positions over a small HUD and checks which control
 * takes a pointer, which events it fires and when its hold ends. The fixture builds the controls
 * in a live engine and binds the buttons' press, release and click events to operations that
 * append to one shared log, which the tests compare as a list. Sticks, sliders and pads are
 * checked through their values and input axes instead. Positions are in the same pixel space as
 * the rects, given as x, y, width and height.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/TouchPad.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A HUD: a stick at the left, a fire control and a pause control at the right, a slider, and
// a pause dialog (a blocking background with a resume control on it) hidden until shown.
// Every control binding notes "<control> <event>".
class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() {
        stick.rect = {100, 700, 300, 300}; // middle at (250, 850)
        stick.radius = 100.0f;
        fire.rect = {1600, 800, 200, 200};
        pause.rect = {1800, 0, 120, 120};
        slider.rect = {800, 100, 400, 40};
        slider.minValue = 0.0f;
        slider.maxValue = 2.0f;
        note(fire, "fire");
        note(pause, "pause");
        note(resume, "resume");
        background.rect = {0, 0, 1920, 1080};
        background.blocksPointer = true;
        resume.rect = {860, 500, 200, 80};
        // While the dialog is inactive, its full-screen background and the resume button take no
        // pointers. Otherwise they would cover the controls that most tests touch.
        dialog.setActive(false);
    }

    // Adds three operations and binds them to the button's events. The addresses are taken by
    // index from the end: after the first call n is 3, so press, release and click are ops 0, 1
    // and 2.
    void note(engine::Button& button, const std::string& name) {
        ops.push_back(noting(name + " press"));
        ops.push_back(noting(name + " release"));
        ops.push_back(noting(name + " click"));
        const auto n = ops.size();
        bind(button.onPress, ops[n - 3], button);
        bind(button.onRelease, ops[n - 2], button);
        bind(button.onClick, ops[n - 1], button);
    }
    // The operation ignores the component and argument it is given and logs its own text. It
    // captures the fixture, so it must not outlive it.
    engine::OperationInfo noting(const std::string& what) {
        return {
            what, engine::OperationInfo::Arg::None,
            [this, what](engine::Component&, const engine::Argument&) { calls.push_back(what); }};
    }
    // The binding keeps a plain pointer to the operation, so `op` has to stay at its address for
    // as long as the event can fire.
    static void bind(engine::Event& event, const engine::OperationInfo& op, engine::Button& on) {
        event.bindings.push_back({engine::Ref<engine::Component>(&on), &op, {}});
    }
    float axis(const char* name) { return engine.input().axis(name); }

    std::vector<std::string> calls;
    // Growing past the reserved 16 would move the elements and leave the bindings pointing at
    // freed memory. The three calls to note use 9 slots, and two more would still fit. Like the
    // log, this is declared before the engine, so it outlives the components bound to it.
    std::vector<engine::OperationInfo> ops = [] {
        std::vector<engine::OperationInfo> v;
        v.reserve(16); // bindings point into it
        return v;
    }();
    engine::Engine engine;
    engine::GameObject& hud = engine.createObject("HUD");
    OnScreenJoystick& stick =
        engine.createObject("Joystick", &hud).addComponent<OnScreenJoystick>();
    engine::Button& fire = engine.createObject("Fire", &hud).addComponent<engine::Button>();
    engine::Button& pause = engine.createObject("Pause", &hud).addComponent<engine::Button>();
    engine::Slider& slider = engine.createObject("Music", &hud).addComponent<engine::Slider>();
    engine::GameObject& dialog = engine.createObject("PauseDialogue", &hud);
    engine::Image& background = dialog.addComponent<engine::Image>();
    engine::Button& resume = engine.createObject("Resume", &dialog).addComponent<engine::Button>();
    // Comes last because it takes the engine by reference, and so is destroyed before it.
    engine::PointerRouter router{engine};
};

using Calls = std::vector<std::string>;

// --- One pointer on a control: what a press turns into ---------------------------------------

struct Move {
    enum Kind { Down, Drag, Up } kind;
    float x, y;
};
struct GestureCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* title;
    std::vector<Move> moves;
    Calls calls;
};
// GoogleTest finds this through the namespace of GestureCase and prints the title in its messages
// instead of the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.title;
}

// A new fixture is built for each case, so the log starts empty.
class PointerGesture : public PointerRouterTest,
                       public ::testing::WithParamInterface<GestureCase> {};

TEST_P(PointerGesture, FiresWhatAFingerWould) {
    for (const Move& m : GetParam().moves) {
        const glm::vec2 at{m.x, m.y};
        if (m.kind == Move::Down)
            router.down(0, at);
        else if (m.kind == Move::Drag)
            router.move(0, at);
        else
            router.up(0, at);
    }
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_FALSE(fire.pressed());
    // Whatever the gesture was, its last step is an up, so neither the button nor the router may
    // still hold the pointer.
    EXPECT_FALSE(router.isDown(0));
}

// Fire spans x 1600 to 1800 and y 800 to 1000, so (1000, 900) is off it and (1650, 850) is back on
// it. (1850, 50) lies on the pause button, and (1000, 600) on no visible control. The last case
// touches x = 1800, which is 1600 + 200: the left edge belongs to a rect and the right edge does
// not.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PointerGesture,
    ::testing::Values(
        GestureCase{"TapClicks",
                    {{Move::Down, 1700, 900}, {Move::Up, 1700, 900}},
                    {"fire press", "fire release", "fire click"}},
        GestureCase{"DraggedOffReleasesWithoutClick",
                    {{Move::Down, 1700, 900}, {Move::Drag, 1000, 900}, {Move::Up, 1000, 900}},
                    {"fire press", "fire release"}},
        GestureCase{"DraggedOffAndBackStillClicks",
                    {{Move::Down, 1700, 900},
                     {Move::Drag, 1000, 900},
                     {Move::Drag, 1650, 850},
                     {Move::Up, 1650, 850}},
                    {"fire press", "fire release", "fire click"}},
        // The control a pointer went down on keeps it: letting go over another does nothing there.
        GestureCase{"UpOverAnotherControlIsNoClickOfEither",
                    {{Move::Down, 1700, 900}, {Move::Drag, 1850, 50}, {Move::Up, 1850, 50}},
                    {"fire press", "fire release"}},
        GestureCase{"DownOnNothingDraggedOntoAControlFiresNothing",
                    {{Move::Down, 1000, 600}, {Move::Drag, 1700, 900}, {Move::Up, 1700, 900}},
                    {}},
        GestureCase{"RightEdgeIsOutside", {{Move::Down, 1800, 900}, {Move::Up, 1800, 900}}, {}}),
    [](const auto& info) { return std::string(info.param.title); });

// --- Which element a pointer meets ---------------------------------------------------------

TEST_F(PointerRouterTest, LaterInSceneOrderIsOnTopAndTheKeptSceneOverTheActiveOne) {
    auto& overlap = engine.createObject("Overlap", &hud).addComponent<engine::Button>();
    // Covers x 1650 to 1750 and y 850 to 950, so (1700, 900) lies on both buttons and (1610, 810)
    // on fire alone.
    overlap.rect = {1650, 850, 100, 100};
    EXPECT_EQ(router.hit({1700, 900}), &overlap);
    EXPECT_EQ(router.hit({1610, 810}), &fire); // outside the later one

    // A child is drawn after its parent's own components.
    auto& parentButton = engine.createObject("Panel").addComponent<engine::Button>();
    parentButton.rect = {0, 0, 500, 500};
    auto& childButton =
        engine.createObject("Inner", &parentButton.gameObject()).addComponent<engine::Button>();
    childButton.rect = {0, 0, 100, 100};
    EXPECT_EQ(router.hit({50, 50}), &childButton);

    auto& keptRoot = engine.createObject("Toast");
    auto& kept = keptRoot.addComponent<engine::Button>();
    kept.rect = {0, 0, 1920, 1080};
    engine.keepAcrossLoads(keptRoot);
    // Created after the kept button and just as large, so it would win by order alone. The kept
    // scene's place on top decides instead.
    auto& laterActive = engine.createObject("Late").addComponent<engine::Button>();
    laterActive.rect = {0, 0, 1920, 1080};
    EXPECT_EQ(router.hit({1700, 900}), &kept);
}

TEST_F(PointerRouterTest, ControlsThatCannotBeUsedLetThePointerThrough) {
    auto& over = engine.createObject("Over", &hud).addComponent<engine::Button>();
    // Same rect as fire and later in the order, so it would take the pointer if it were usable.
    over.rect = fire.rect;
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the braced list needs a single one.
    for (auto hide : {+[](engine::Button& b) { b.setInteractable(false); },
                      +[](engine::Button& b) { b.gameObject().setActive(false); },
                      +[](engine::Button& b) { b.setEnabled(false); }}) {
        // Undoes the previous round, so that one reason at a time makes the button unusable.
        over.setInteractable(true);
        over.gameObject().setActive(true);
        over.setEnabled(true);
        hide(over);
        EXPECT_EQ(router.hit({1700, 900}), &fire);
    }
    // A picture that does not block takes nothing either.
    auto& picture = engine.createObject("Glow", &hud).addComponent<engine::Image>();
    picture.rect = fire.rect;
    EXPECT_EQ(router.hit({1700, 900}), &fire);
}

TEST_F(PointerRouterTest, AnOpenDialogStopsTouchesReachingTheHudUnderIt) {
    dialog.setActive(true);
    router.down(0, {1700, 900}); // fire, under the dialog's background
    router.up(0, {1700, 900});
    // Resume is a child of the object that carries the background, so it is on top of it and still
    // gets the touch. The fire touch before it left nothing in the log.
    router.down(1, {900, 520}); // the dialog's own control
    router.up(1, {900, 520});
    EXPECT_EQ(calls, (Calls{"resume press", "resume release", "resume click"}));

    dialog.setActive(false);
    router.down(0, {1700, 900});
    router.up(0, {1700, 900});
    EXPECT_EQ(calls.back(), "fire click");
}

// --- Several pointers, and holds that must end ---------------------------------------------

TEST_F(PointerRouterTest, StickAndFireAreHeldAtOnceByTwoFingers) {
    router.down(1, {250, 850});
    router.move(1, {300, 800}); // half right, half up
    router.down(2, {1700, 900});
    EXPECT_TRUE(fire.pressed());
    // The finger is 50 pixels right of the stick's middle and 50 above it, and the radius is 100,
    // so both axes read 0.5. Screen y grows downwards, so moving from 850 to 800 counts as
    // positive Vertical.
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-5);
    EXPECT_NEAR(axis("Vertical"), 0.5f, 1e-5);

    router.move(1, {150, 850}); // the stick goes on following its own finger
    // 150 - 250 is -100, a full radius to the left.
    EXPECT_NEAR(axis("Horizontal"), -1.0f, 1e-5);
    EXPECT_TRUE(fire.pressed());

    router.up(2, {1700, 900});
    EXPECT_EQ(calls, (Calls{"fire press", "fire release", "fire click"}));
    EXPECT_TRUE(stick.held());
    router.up(1, {600, 600}); // let go far off the stick
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(PointerRouterTest, ReleaseAllEndsEveryHoldWithoutClicks) {
    router.down(1, {250, 850});
    router.move(1, {350, 850});
    router.down(2, {1700, 900});
    // Finger 2 is still over fire at this point, so an ordinary up would have clicked. releaseAll
    // fires the release and leaves the click out.
    router.releaseAll();
    EXPECT_EQ(calls, (Calls{"fire press", "fire release"}));
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FALSE(router.isDown(1));
    EXPECT_FALSE(router.isDown(2));
}

TEST_F(PointerRouterTest, AHeldControlThatGoesInactiveLosesItsPointerForGood) {
    router.down(0, {1700, 900});
    hud.setActive(false); // the control set hides while fire is held
    // The release is logged as soon as setActive returns, without a frame or another router call
    // in between.
    EXPECT_EQ(calls, (Calls{"fire press", "fire release"}));
    EXPECT_EQ(router.holder(0), nullptr);
    hud.setActive(true);
    // The position is inside fire, so a router that looked for a control again on a move would
    // press it here.
    router.move(0, {1710, 910});
    router.up(0, {1710, 910});
    EXPECT_EQ(calls, (Calls{"fire press", "fire release"}))
        << "the shown control got the pointer back";
    EXPECT_FALSE(fire.pressed());

    router.down(0, {250, 850});
    engine.destroy(stick.gameObject());
    // Gives the destroy a frame to take effect. From here on `stick` refers to a freed component
    // and must not be used.
    engine.step(1.0 / 60.0);
    router.move(0, {300, 850}); // a freed holder reads as empty
    router.up(0, {300, 850});
    EXPECT_EQ(router.holder(0), nullptr);
}

TEST_F(PointerRouterTest, ASecondDownOfTheSamePointerEndsItsFirstHold) {
    router.down(0, {1700, 900});
    // Fire's hold ends as if cancelled, with a release but no click, before pause gets its press.
    // The up that follows belongs to pause alone.
    router.down(0, {1850, 50}); // the up was lost
    router.up(0, {1850, 50});
    EXPECT_EQ(calls,
              (Calls{"fire press", "fire release", "pause press", "pause release", "pause click"}));
}

// --- Sliders and the touch pad --------------------------------------------------------------

TEST_F(PointerRouterTest, SliderTakesItsValueFromTheXOfThePointer) {
    router.down(0, {900, 120}); // a quarter along
    // The value is the pointer's share of the width, scaled to the range: (900 - 800) / 400 is
    // 0.25, and 0.25 of 0 to 2 is 0.5. Positions beyond either end are clamped to 2 and 0 below.
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    router.move(0, {1100, 300}); // three quarters, dragged below the rect
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    router.move(0, {5000, 120});
    EXPECT_FLOAT_EQ(slider.value(), 2.0f);
    router.move(0, {-50, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    router.up(0, {-50, 120});
    router.move(0, {1000, 120}); // no longer held
    // x = 1000 would give 1.0 if the slider still followed the pointer.
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(PointerRouterTest, TouchPadFeedsTheTravelOfItsFinger) {
    auto& pad = engine.createObject("TouchPad").addComponent<TouchPad>();
    pad.rect = {960, 300, 600, 400};
    pad.pixelsPerUnit = 20.0f;
    router.down(3, {1000, 400});
    router.move(3, {1010, 400});
    // The finger travelled 10 pixels at 20 pixels per unit, which makes 0.5. The axis depends on
    // travel and not on where in the pad the finger went down, and it reads zero again after the
    // up.
    EXPECT_FLOAT_EQ(axis("Horizontal_Touch"), 0.5f);
    router.up(3, {1010, 400});
    EXPECT_FALSE(pad.held());
    EXPECT_EQ(axis("Horizontal_Touch"), 0.0f);
}

} // namespace
