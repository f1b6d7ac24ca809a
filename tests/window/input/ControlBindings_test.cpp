/*
 * Checks how keys, pad input and a loss of focus become button presses, axis values and the back
 * key, following bindings read from JSON. The first half parses texts and looks at the resulting
 * actions and at what was logged. The second half feeds input to a small HUD and compares two
 * lists: calls, the events the buttons raised, and recorded, the lines the bindings handed to
 * their recorder. The bindings remember what each key holds, so a key has to go down before its
 * release means anything.
 */
#include "window/input/ControlBindings.h"

#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "fixtures/SavedGameConstants.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// --- Reading the bindings -------------------------------------------------------------------

struct BadEntry {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* title;
    const char* json;
    const char* reason; // part of the one line logged
};
// GoogleTest finds this by the argument's namespace; without it a failure would show the struct as
// raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.title;
}

class BadBinding : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BadBinding, LogsOneLineAndLeavesOnlyThatEntryOut) {
    engine::Engine engine;
    // The entry under test sits next to a good one that has to survive. The good one also takes J,
    // which gives KeyBoundTwice something to clash with.
    const std::string text =
        std::string(R"({"controls": {"fire": {"keys": ["J"], "controls": ["HUD/Fire"]}, "bad": )") +
        GetParam().json + "}}";
    const auto bindings = window::ControlBindings::parse(text, "settings.json", engine.log());
    // Has to end the test on a mismatch, because the line is taken by index just below.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    const std::string& line = engine.log().lines()[0];
    EXPECT_NE(line.find("settings.json: \"bad\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(bindings.action("bad"), nullptr);
    ASSERT_NE(bindings.action("fire"), nullptr);
    EXPECT_EQ(bindings.action("fire")->keys, std::vector<int>{GLFW_KEY_J});
}

// Each entry pairs a faulty binding with a part of the message it must cause. KeyBoundTwice is
// well formed by itself and is refused only because "fire" already has J.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadBinding,
    ::testing::Values(
        BadEntry{"UnknownKey", R"({"keys": ["Jump"], "controls": ["HUD/Fly"]})",
                 "unknown key \"Jump\""},
        BadEntry{"UnknownPadButton", R"({"pad": ["Z"], "controls": ["HUD/Fly"]})",
                 "unknown pad button \"Z\""},
        BadEntry{"ControlsAndAxisAtOnce",
                 R"({"keys": ["W"], "controls": ["HUD/Fly"], "axis": "Vertical", "value": 1})",
                 "is none of"},
        BadEntry{"AxisWithoutValue", R"({"keys": ["W"], "axis": "Vertical"})", "is none of"},
        BadEntry{"NoKeysForControls", R"({"controls": ["HUD/Fly"]})", "is none of"},
        BadEntry{"AxisTheGameDoesNotRead", R"({"keys": ["W"], "axis": "Jump", "value": 1})",
                 "axis must be"},
        BadEntry{"UnknownPadAxis", R"({"padAxis": "Trigger", "axis": "Vertical"})",
                 "unknown pad axis"},
        BadEntry{"NotAnObject", R"(["W"])", "must be an object"},
        BadEntry{"UnknownField", R"({"keys": ["W"], "axis": "Vertical", "value": 1, "hold": 2})",
                 "unknown field \"hold\""},
        BadEntry{"KeyBoundTwice", R"({"keys": ["J"], "controls": ["HUD/Fly"]})",
                 "already bound to fire"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(ControlBindingsLoad, AFileWithoutAControlsSectionBindsNothingAndSaysSo) {
    engine::Engine engine;
    const auto bindings = window::ControlBindings::parse(R"({"ads": {}})", "s.json", engine.log());
    EXPECT_TRUE(bindings.actions().empty());
    EXPECT_EQ(
        engine.log().lines(),
        Lines{"Controls: s.json has no \"controls\" object; no keys or pad buttons are bound"});
}

TEST(ControlBindingsLoad, KeyNamesFollowGlfw) {
    using B = window::ControlBindings;
    EXPECT_EQ(B::keyCode("W"), GLFW_KEY_W);
    EXPECT_EQ(B::keyCode("7"), GLFW_KEY_7);
    EXPECT_EQ(B::keyCode("F1"), GLFW_KEY_F1);
    EXPECT_EQ(B::keyCode("F12"), GLFW_KEY_F12);
    EXPECT_EQ(B::keyCode("LeftShift"), GLFW_KEY_LEFT_SHIFT);
    EXPECT_EQ(B::keyCode("Escape"), GLFW_KEY_ESCAPE);
    // Names are matched whole and by case, so "w" and "F1x" fail. Function keys run from F1 to
    // F12, although GLFW has an F13 too, and a shift key has to name its side.
    for (const char* bad : {"w", "F13", "F0", "F1x", "", "Shift"})
        EXPECT_EQ(B::keyCode(bad), std::nullopt) << bad;
    EXPECT_EQ(B::padButtonCode("Start"), GLFW_GAMEPAD_BUTTON_START);
    // GLFW reports the triggers as axes and has no button constant for them, so the bindings bring
    // a code of their own.
    EXPECT_EQ(B::padButtonCode("RightTrigger"), B::kRightTrigger);
    EXPECT_EQ(B::padAxisCode("LeftY"), GLFW_GAMEPAD_AXIS_LEFT_Y);
}

// The game's own bindings: every action there, nothing refused, and each control they name is
// a control of the gameplay or the tutorial scene.
TEST(ControlBindingsContent, BindsEveryActionToControlsTheScenesHave) {
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    const auto bindings = window::ControlBindings::load(
        std::string(IRONSHIFT_CONTENT_DIR) + "/settings.json", engine.log());
    // The message is built only on failure, when there is a first line to show.
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines()[0];
    for (const char* name : {"moveForward", "moveBack", "moveLeft", "moveRight", "stickX", "stickY",
                             "fly", "fire", "rockets", "equip", "pickUp", "robotToCar",
                             "carToRobot", "carToJet", "jetToCar", "boost", "pause", "back"})
        EXPECT_NE(bindings.action(name), nullptr) << name;
    // The vectors are compared in order, so Escape has to stay ahead of Backspace in the settings.
    EXPECT_EQ(bindings.action("back")->keys,
              (std::vector<int>{GLFW_KEY_ESCAPE, GLFW_KEY_BACKSPACE}));

    const auto help = bindings.helpLines();
    EXPECT_EQ(help.size(), bindings.actions().size() + 1);
    EXPECT_NE(std::find(help.begin(), help.end(), "Fire (hold): J, LeftControl, pad RightTrigger"),
              help.end());

    // A set, because several actions may name the same control.
    std::set<std::string> wanted;
    for (const auto& action : bindings.actions())
        wanted.insert(action.controls.begin(), action.controls.end());
    engine::SceneLibrary library(std::string(IRONSHIFT_CONTENT_DIR) + "/scenes");
    engine.setSceneSource(&library);
    std::set<std::string> found;
    for (const char* scene : {"GamePlay", "MissionTutorial"}) {
        ASSERT_TRUE(engine.loadScene(scene)) << engine.log().lines().back();
        // What is found adds up over both scenes, so a control needs to be a Button in just one of
        // them.
        for (const auto& path : wanted)
            if (auto* object = engine.find(path); object && object->getComponent<engine::Button>())
                found.insert(path);
    }
    // Comparing the sets, not their sizes, makes a failure print the paths that are missing.
    EXPECT_EQ(found, wanted);
}

// --- Pressing controls and feeding axes -----------------------------------------------------

// A HUD with a robot and a jet canvas (the jet one hidden), a pause control and a hidden pick-up;
// each control's bindings note "<name> <event>".
class BindingsTest : public ::testing::Test {
protected:
    BindingsTest() {
        bindings = window::ControlBindings::parse(R"({"controls": {
            "fire": {"keys": ["J"], "pad": ["RightTrigger"],
                     "controls": ["HUD/JetCanvas/JetFire", "HUD/RobotCanvas/Fire"]},
            "fly": {"keys": ["Space"], "controls": ["HUD/RobotCanvas/Fly"]},
            "pickUp": {"keys": ["F"], "controls": ["HUD/PickUp"]},
            "pause": {"keys": ["P"], "controls": ["HUD/Pause"]},
            "up": {"keys": ["W"], "axis": "Vertical", "value": 1},
            "down": {"keys": ["S"], "axis": "Vertical", "value": -1},
            "stickY": {"padAxis": "LeftY", "axis": "Vertical", "scale": -1},
            "back": {"keys": ["Escape"], "pad": ["B"], "back": true}}})",
                                                  "test.json", engine.log());
        // A binding refused here would make the tests below fail for a reason that has nothing to
        // do with them.
        EXPECT_TRUE(engine.log().lines().empty());
        // The buttons' events keep pointers to the elements of ops, so it must not reallocate.
        // Five controls with three events each use 15 of the 32 places; an eleventh control would
        // need 33 and leave the earlier pointers dangling.
        ops.reserve(32);
        auto& hud = engine.createObject("HUD");
        auto& robot = engine.createObject("RobotCanvas", &hud);
        auto& jet = engine.createObject("JetCanvas", &hud);
        fire = &control("Fire", robot);
        fly = &control("Fly", robot);
        jetFire = &control("JetFire", jet);
        pause = &control("Pause", hud);
        pickUp = &control("PickUp", hud);
        // Hidden from the start, so J passes over the first control of its list and reaches the
        // robot's.
        jet.setActive(false);
        pickUp->gameObject().setActive(false);
    }

    engine::Button& control(const std::string& name, engine::GameObject& parent) {
        auto& button = engine.createObject(name, &parent).addComponent<engine::Button>();
        for (const char* event : {"press", "release", "click"}) {
            // Copied into the lambda below, which runs long after this loop has ended.
            const std::string what = name + " " + event;
            ops.push_back({what, engine::OperationInfo::Arg::None,
                           [this, what](engine::Component&, const engine::Argument&) {
                               calls.push_back(what);
                           }});
            engine::Event& e = std::string(event) == "press"     ? button.onPress
                               : std::string(event) == "release" ? button.onRelease
                                                                 : button.onClick;
            e.bindings.push_back({engine::Ref<engine::Component>(&button), &ops.back(), {}});
        }
        return button;
    }
    window::ControlBindings::Record recorder() {
        return [this](const std::string& line) { recorded.push_back(line); };
    }
    void key(int code, bool down) {
        if (down)
            bindings.keyDown(code, engine, recorder());
        else
            bindings.keyUp(code, engine, recorder());
    }

    // Before the engine: a control held at the end is released as the engine goes.
    Lines calls;
    Lines recorded;
    // Ahead of the engine as well, since a release raised while the engine goes still runs through
    // these entries.
    std::vector<engine::OperationInfo> ops;
    engine::Engine engine;
    // Empty until the constructor assigns the parsed bindings, because parsing needs the engine's
    // log.
    window::ControlBindings bindings;
    engine::Button* fire = nullptr;
    engine::Button* fly = nullptr;
    engine::Button* jetFire = nullptr;
    engine::Button* pause = nullptr;
    engine::Button* pickUp = nullptr;
};

TEST_F(BindingsTest, AKeyHoldsTheFirstUsableControlOfItsListUntilItGoesUp) {
    key(GLFW_KEY_J, true);
    EXPECT_TRUE(fire->pressed()); // the jet's fire is hidden: the robot's is next
    EXPECT_FALSE(jetFire->pressed());
    key(GLFW_KEY_J, false);
    // The control was still usable when the key went up, so a click follows the release.
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release", "Fire click"}));
    // Only what the bindings did is recorded; the click came out of the button's own release.
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire", "release HUD/RobotCanvas/Fire"}));

    // With the jet canvas up, the same key holds the jet's fire.
    calls.clear();
    jetFire->gameObject().parent()->setActive(true);
    // The trigger belongs to the same action as J and goes through the same list, where the jet's
    // fire stands first. It is still held when the test ends.
    bindings.padButton(window::ControlBindings::kRightTrigger, true, engine, recorder());
    EXPECT_TRUE(jetFire->pressed());
    EXPECT_FALSE(fire->pressed());
}

TEST_F(BindingsTest, AControlThatCannotBeUsedIsNotPressedBehindItsBack) {
    key(GLFW_KEY_F, true); // pick-up hidden
    key(GLFW_KEY_F, false);
    // Visible but disabled, the other way for a control to be unusable.
    fly->setInteractable(false);
    key(GLFW_KEY_SPACE, true);
    key(GLFW_KEY_SPACE, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(recorded.empty());
}

TEST_F(BindingsTest, AControlHiddenWhileItsKeyIsHeldIsReleasedOnce) {
    key(GLFW_KEY_J, true);
    // Hiding the canvas makes the button release itself, without a click. The key still counts as
    // down, but when it goes up there is nothing left to release, even with the canvas back.
    fire->gameObject().parent()->setActive(false); // the robot canvas goes
    fire->gameObject().parent()->setActive(true);
    key(GLFW_KEY_J, false);
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release"}));
    // The release came from the hiding and not from the key, so the bindings record none.
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire"}));
}

TEST_F(BindingsTest, AControlHeldAlreadyIsNotPressedAgainByAnotherKey) {
    ASSERT_TRUE(fire->press()); // a finger on it
    key(GLFW_KEY_J, true);
    key(GLFW_KEY_J, false);
    // The key did not press the control, so its going up must not take it away from the finger.
    EXPECT_EQ(calls, (Lines{"Fire press"}));
    EXPECT_TRUE(fire->pressed());
}

TEST_F(BindingsTest, AxisKeysAndTheStickAddUpWithinOneAxis) {
    auto vertical = [&] { return engine.input().axis("Vertical"); };
    key(GLFW_KEY_W, true);
    EXPECT_EQ(vertical(), 1.0f);
    key(GLFW_KEY_S, true);
    // Both keys count while both are down: 1 - 1 = 0. Letting W go then leaves the -1 of S.
    EXPECT_EQ(vertical(), 0.0f);
    key(GLFW_KEY_W, false);
    EXPECT_EQ(vertical(), -1.0f);
    key(GLFW_KEY_S, false);
    // Up is negative on a GLFW stick, and the scale of -1 in the binding turns it positive. The
    // value then settles on the step at 0.5.
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.52f, engine, recorder()); // pushed up
    EXPECT_FLOAT_EQ(vertical(), 0.5f);
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.51f, engine, recorder()); // same step
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.1f, engine, recorder());   // dead zone
    EXPECT_EQ(vertical(), 0.0f);
    // Only changes are recorded: -0.51 gives the same 0.5 as -0.52 and adds no line.
    EXPECT_EQ(recorded, (Lines{"axis Vertical 1", "axis Vertical 0", "axis Vertical -1",
                               "axis Vertical 0", "axis Vertical 0.5", "axis Vertical 0"}));
}

TEST_F(BindingsTest, BackKeysHoldTheBackKeyWhileAnyIsDown) {
    key(GLFW_KEY_ESCAPE, true);
    EXPECT_TRUE(engine.input().backHeld());
    bindings.padButton(GLFW_GAMEPAD_BUTTON_B, true, engine, recorder());
    key(GLFW_KEY_ESCAPE, false);
    // B is still down, so letting Escape go does not end the hold.
    EXPECT_TRUE(engine.input().backHeld());
    bindings.padButton(GLFW_GAMEPAD_BUTTON_B, false, engine, recorder());
    EXPECT_FALSE(engine.input().backHeld());
    // Four inputs give two lines, one for the first key down and one for the last key up.
    EXPECT_EQ(recorded, (Lines{"key back down", "key back up"}));
}

TEST_F(BindingsTest, LosingFocusLetsEverythingGoThenPausesIfThePauseControlIsThere) {
    key(GLFW_KEY_J, true);
    key(GLFW_KEY_W, true);
    key(GLFW_KEY_ESCAPE, true);
    // No key has been reported up at this point, so this call itself has to let go of the button,
    // the axis and the back key.
    bindings.focusLost(engine, recorder());
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
    EXPECT_FALSE(engine.input().backHeld());
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release", "Fire click", "Pause press",
                            "Pause release", "Pause click"}));
    // The pause comes last, once nothing is held any more. It is pressed and released in one go,
    // so it is recorded as a single click although the button raises three events.
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire", "axis Vertical 1", "key back down",
                               "release HUD/RobotCanvas/Fire", "axis Vertical 0", "key back up",
                               "click HUD/Pause"}));

    calls.clear();
    pause->setInteractable(false);
    bindings.focusLost(engine, recorder());
    // Made usable again before it is hidden, so that each of the two obstacles is tried alone.
    pause->setInteractable(true);
    pause->gameObject().setActive(false);
    bindings.focusLost(engine, recorder());
    EXPECT_TRUE(calls.empty());
}

// The comparison is exact, so the text needs enough digits to single out one float. Six
// significant digits would turn 1919.9999 into 1920, and a float can need nine.
TEST(ExactNumber, ReadsBackAsTheSameFloat) {
    for (float v : {0.0f, 1.0f, -1.0f, 0.1f, 960.5f, 1919.9999f, 1.0f / 3.0f, -0.70710678f}) {
        const std::string text = window::exactNumber(v);
        EXPECT_EQ(std::stof(text), v) << text;
    }
}

} // namespace
