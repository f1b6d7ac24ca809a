/*
 * Checks how the "controls" section of a settings file turns keys, pad buttons and pad axes into
 * presses of on-screen buttons, axis values and the back key. The loading tests feed JSON text
 * through bindingsFrom and compare the engine's log with exact lines, so a bad or oversized entry
 * must be reported once and leave its neighbours working. The pressing tests build a small HUD in
 * BindingsTest and send it raw key and pad events. There, calls collects what the buttons' own
 * events fired and recorded collects the lines the bindings report, and the two differ on purpose
 * when a button changes state by itself.
 */
#include "window/input/ControlBindings.h"

#include "engine/Engine.h"
#include "engine/QuotedInput.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/SceneLimits.h"
#include "engine/ui/Button.h"
#include "fixtures/SavedGameConstants.h"
#include "platform/Settings.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The bindings the window makes of a settings file holding `text`.
window::ControlBindings bindingsFrom(const std::string& text, engine::Log& log,
                                     const std::string& origin = "settings.json") {
    // Parsing and reading write to the same log, so a test that compares the whole log also
    // notices a second message about one problem.
    return window::ControlBindings::read(platform::Settings::parse(text, origin, log), origin, log);
}

// --- Reading the bindings -------------------------------------------------------------------

struct BadEntry {
    // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* title;
    const char* json;
    const char* reason; // part of the one line logged
};
// GoogleTest finds this by argument lookup and prints the title for a parameter instead of its raw
// bytes.
void PrintTo(const BadEntry& c, std::ostream* os) {
    *os << c.title;
}

class BadBinding : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BadBinding, LogsOneLineAndLeavesOnlyThatEntryOut) {
    engine::Engine engine;
    // The entry under test sits beside a valid one that already owns J. That gives KeyBoundTwice
    // something to clash with, and lets each case show that the neighbour keeps its key.
    const std::string text =
        std::string(R"({"controls": {"fire": {"keys": ["J"], "controls": ["HUD/Fire"]}, "bad": )") +
        GetParam().json + "}}";
    const auto bindings = bindingsFrom(text, engine.log());
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    const std::string& line = engine.log().lines()[0];
    EXPECT_NE(line.find("settings.json: \"bad\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(bindings.action("bad"), nullptr);
    ASSERT_NE(bindings.action("fire"), nullptr);
    EXPECT_EQ(bindings.action("fire")->keys, std::vector<int>{GLFW_KEY_J});
}

// Each entry breaks one rule. In StickScaleFarPastFull, 1e300 is a valid double but too large for
// a float, and it still has to fail the range check. In the last case the JSON escapes decode to a
// real bell and newline, which the log must show as the visible text \x07 and \n so that the
// message stays on one line.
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
                 "already bound to fire"},
        BadEntry{"AxisValuePastFull", R"({"keys": ["W"], "axis": "Vertical", "value": 1.5})",
                 "value must be a number from -1 to 1"},
        BadEntry{"StickScaleFarPastFull",
                 R"({"padAxis": "LeftY", "axis": "Vertical", "scale": 1e300})",
                 "scale must be a number from -1 to 1"},
        BadEntry{"ControlCharactersInANameAreEscaped",
                 R"({"keys": ["J\u0007\n"], "controls": ["HUD/Fly"]})",
                 R"(unknown key "J\x07\n")"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(ControlBindingsLoad, AFileWithoutAControlsSectionBindsNothingAndSaysSo) {
    engine::Engine engine;
    // The text is valid settings, so the one line comes from the bindings and not from the
    // settings parser.
    const auto bindings = bindingsFrom(R"({"ads": {}})", engine.log(), "s.json");
    EXPECT_TRUE(bindings.actions().empty());
    EXPECT_EQ(
        engine.log().lines(),
        Lines{"Controls: s.json has no \"controls\" object; no keys or pad buttons are bound"});
}

// A file the settings refused binds nothing, and only the settings' line says why.
TEST(ControlBindingsLoad, AFileTheSettingsRefusedBindsNothingWithoutASecondLine) {
    const std::size_t deep = 100'000;
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    // The column follows from the text: the prefix is 22 columns wide and opens two levels, so
    // bracket k stands at column 22 + k on level 2 + k. The first one past kTextDepth is k =
    // kTextDepth - 1, which is column 21 + kTextDepth.
    const Case cases[] = {
        {"NestedTooDeep",
         R"({"controls": {"fire": )" + std::string(deep, '[') + std::string(deep, ']') + "}}",
         "Settings: s.json: lists and objects nested deeper than " +
             std::to_string(engine::SceneLimits::kTextDepth) + " levels at line 1, column " +
             std::to_string(21 + engine::SceneLimits::kTextDepth) + "; using defaults"},
        {"NotJson", R"({"controls": {"fire": )",
         "Settings: s.json is not valid JSON; using defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts with an empty log, which the exact comparison below
        // relies on.
        engine::Engine engine;
        const auto bindings = bindingsFrom(c.text, engine.log(), "s.json");
        EXPECT_EQ(engine.log().lines(), Lines{c.line});
        EXPECT_TRUE(bindings.actions().empty());
        // The F1 line is there even when nothing is bound, so the help is one line longer than the
        // list of actions.
        EXPECT_EQ(bindings.helpLines(), Lines{"F1: show or hide this help"});
    }
}

// Lists far longer than any layout needs keep their first names and say so once.
TEST(ControlBindingsLoad, LongListsKeepTheirFirstNamesWithOneLine) {
    using B = window::ControlBindings;
    struct Case {
        const char* list;
        std::vector<std::string> names; // cycled through
        std::size_t most;
        const char* what;
        // Supplies the other half of a valid entry: keys and pad buttons need a target, and
        // controls need a key. Without it the entry would be refused before its length mattered.
        const char* rest; // the rest of the entry
    };
    const Case cases[] = {
        {"keys",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         B::kMostKeys,
         "keys",
         R"("controls": ["HUD/Fire"])"},
        {"pad",
         {"A", "B", "X", "Y", "LeftBumper", "RightBumper", "Back", "Start", "Guide"},
         B::kMostPadButtons,
         "pad buttons",
         R"("controls": ["HUD/Fire"])"},
        {"controls",
         {"HUD/A", "HUD/B", "HUD/C"},
         B::kMostControls,
         "on-screen controls",
         R"("keys": ["J"])"},
    };
    const std::size_t count = 10'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::string list;
        // Names repeat once the cycle runs out, for example A again at index 10 of the keys. The
        // reported total counts the list as written, repeats included.
        for (std::size_t i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + "\"" + c.names[i % c.names.size()] + "\"";
        const std::string text = R"({"controls": {"fire": {")" + std::string(c.list) + "\": [" +
                                 list + "], " + c.rest + "}}}";
        engine::Engine engine;
        const auto bindings = bindingsFrom(text, engine.log());
        EXPECT_EQ(engine.log().lines(),
                  Lines{"Controls: settings.json: \"fire\" has 10000 " + std::string(c.what) +
                        "; only the first " + std::to_string(c.most) + " are kept"});
        const auto* fire = bindings.action("fire");
        ASSERT_NE(fire, nullptr);
        // An action keeps the names as written beside the codes made from them; the names can be
        // compared with the input directly.
        const auto& kept = std::string(c.list) == "keys"  ? fire->keyNames
                           : std::string(c.list) == "pad" ? fire->padNames
                                                          : fire->controls;
        // Fatal, so that the loop below cannot index past a shorter list.
        ASSERT_EQ(kept.size(), c.most);
        for (std::size_t i = 0; i < c.most; ++i)
            EXPECT_EQ(kept[i], c.names[i % c.names.size()]);
    }
}

TEST(ControlBindingsLoad, LongLabelsAreCutToWholeCharacters) {
    using B = window::ControlBindings;
    struct Case {
        const char* name;
        std::string label;
        std::string shown;
    };
    std::string accented;
    // One character more than allowed, at two bytes each. With the 64 named in the message, that
    // is 65 characters in 130 bytes, cut to 64 characters in 128 bytes. A limit counted in bytes
    // would stop at half the text.
    for (std::size_t i = 0; i < B::kLongestLabel + 1; ++i)
        accented += "\xc3\xa9"; // é, two bytes
    const Case cases[] = {
        {"TenMegabytes", std::string(10'000'000, 'x'), std::string(B::kLongestLabel, 'x')},
        {"TwoByteCharacters", accented, accented.substr(0, 2 * B::kLongestLabel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        const auto bindings = bindingsFrom(R"({"controls": {"fire": {"label": ")" + c.label +
                                               R"(", "keys": ["J"], "controls": ["HUD/Fire"]}}})",
                                           engine.log());
        EXPECT_EQ(engine.log().lines(),
                  Lines{"Controls: settings.json: \"fire\" label is longer than 64 characters; "
                        "cut short"});
        ASSERT_NE(bindings.action("fire"), nullptr);
        EXPECT_EQ(bindings.action("fire")->label, c.shown);
        EXPECT_EQ(bindings.helpLines().front(), c.shown + ": J");
    }
    // One exactly as long as allowed stays whole and says nothing.
    engine::Engine engine;
    // The other side of the boundary: a label of exactly kLongestLabel characters is neither cut
    // nor reported.
    const std::string full(B::kLongestLabel, 'y');
    const auto bindings = bindingsFrom(R"({"controls": {"fire": {"label": ")" + full +
                                           R"(", "keys": ["J"], "back": true}}})",
                                       engine.log());
    EXPECT_TRUE(engine.log().lines().empty());
    EXPECT_EQ(bindings.action("fire")->label, full);
}

TEST(ControlBindingsLoad, ActionsPastTheMostAreLeftOutWithOneLine) {
    using B = window::ControlBindings;
    std::string entries;
    const std::size_t count = 100;
    // All hundred entries name the same pad axis and none is refused for it, unlike a key that two
    // actions claim. The names run from a0 to a99: a0 to a63 are kept, a64 is named in the
    // message, and a65 to a99 are the 35 after it.
    for (std::size_t i = 0; i < count; ++i)
        entries += std::string(i ? "," : "") + "\"a" + std::to_string(i) +
                   R"(": {"padAxis": "LeftX", "axis": "Horizontal"})";
    engine::Engine engine;
    const auto bindings = bindingsFrom(R"({"controls": {)" + entries + "}}", engine.log());
    EXPECT_EQ(engine.log().lines(),
              Lines{"Controls: settings.json: more than 64 actions; \"a64\" and the 35 after it "
                    "are left out"});
    ASSERT_EQ(bindings.actions().size(), B::kMostActions);
    EXPECT_EQ(bindings.actions().front().name, "a0");
    EXPECT_EQ(bindings.actions().back().name, "a63");
}

// A name from the file is quoted short and on one line, however long it is.
TEST(ControlBindingsLoad, ErrorLinesQuoteAShortEscapedPartOfTheName) {
    // In the JSON this is an escaped newline, decoded to one character before the long run of n.
    // The quoted part counts that newline as one of its kQuotedInputLimit characters although it
    // prints as two, which leaves kQuotedInputLimit - 1 for the n.
    const std::string name = "\\n" + std::string(10'000'000, 'n');
    engine::Engine engine;
    bindingsFrom(R"({"controls": {")" + name + R"(": 5}})", engine.log());
    EXPECT_EQ(engine.log().lines(), Lines{"Controls: settings.json: \"\\n" +
                                          std::string(engine::kQuotedInputLimit - 1, 'n') +
                                          "...\" must be an object; left out"});
}

TEST(ControlBindingsLoad, KeyNamesFollowGlfw) {
    using B = window::ControlBindings;
    EXPECT_EQ(B::keyCode("W"), GLFW_KEY_W);
    EXPECT_EQ(B::keyCode("7"), GLFW_KEY_7);
    EXPECT_EQ(B::keyCode("F1"), GLFW_KEY_F1);
    EXPECT_EQ(B::keyCode("F12"), GLFW_KEY_F12);
    EXPECT_EQ(B::keyCode("LeftShift"), GLFW_KEY_LEFT_SHIFT);
    EXPECT_EQ(B::keyCode("Escape"), GLFW_KEY_ESCAPE);
    // Names match exactly: case counts, F keys run from F1 to F12 with nothing after the number,
    // and a modifier needs its side, as in LeftShift.
    for (const char* bad : {"w", "F13", "F0", "F1x", "", "Shift"})
        EXPECT_EQ(B::keyCode(bad), std::nullopt) << bad;
    EXPECT_EQ(B::padButtonCode("Start"), GLFW_GAMEPAD_BUTTON_START);
    // GLFW reports triggers as gamepad axes and has no button code for them, so the bindings use a
    // code of their own.
    EXPECT_EQ(B::padButtonCode("RightTrigger"), B::kRightTrigger);
    EXPECT_EQ(B::padAxisCode("LeftY"), GLFW_GAMEPAD_AXIS_LEFT_Y);
}

// The game's own bindings: every action there, nothing refused, and each control they name is
// a control of the gameplay or the tutorial scene.
TEST(ControlBindingsContent, BindsEveryActionToControlsTheScenesHave) {
    fixtures::SavedGameConstants saved;
    engine::Engine engine;
    const std::string file = std::string(IRONSHIFT_CONTENT_DIR) + "/settings.json";
    const auto bindings = window::ControlBindings::read(
        platform::Settings::load(file, engine.log()), file, engine.log());
    // The message is evaluated only when the check fails, so element 0 is not read from an empty
    // log.
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines()[0];
    for (const char* name : {"moveForward", "moveBack", "moveLeft", "moveRight", "stickX", "stickY",
                             "fly", "fire", "rockets", "equip", "pickUp", "robotToCar",
                             "carToRobot", "carToJet", "jetToCar", "boost", "pause", "back"})
        EXPECT_NE(bindings.action(name), nullptr) << name;
    EXPECT_EQ(bindings.action("back")->keys,
              (std::vector<int>{GLFW_KEY_ESCAPE, GLFW_KEY_BACKSPACE}));

    const auto help = bindings.helpLines();
    // One line for each action, and one for F1.
    EXPECT_EQ(help.size(), bindings.actions().size() + 1);
    EXPECT_NE(std::find(help.begin(), help.end(), "Fire (hold): J, LeftControl, pad RightTrigger"),
              help.end());

    // Paths shared by several actions collapse into one entry here.
    std::set<std::string> wanted;
    for (const auto& action : bindings.actions())
        wanted.insert(action.controls.begin(), action.controls.end());
    engine::SceneLibrary library(std::string(IRONSHIFT_CONTENT_DIR) + "/scenes");
    engine.setSceneSource(&library);
    std::set<std::string> found;
    // Results gather over both scenes, so a path needs to exist in only one of them. An object
    // without a Button does not count, since a binding could not press it.
    for (const char* scene : {"GamePlay", "MissionTutorial"}) {
        ASSERT_TRUE(engine.loadScene(scene)) << engine.log().lines().back();
        for (const auto& path : wanted)
            if (auto* object = engine.find(path); object && object->getComponent<engine::Button>())
                found.insert(path);
    }
    // found takes its paths only from wanted, so the two are equal exactly when no path is
    // missing. Comparing whole sets also makes a failure print both.
    EXPECT_EQ(found, wanted);
}

// --- Pressing controls and feeding axes -----------------------------------------------------

// A HUD with a robot and a jet canvas (the jet one hidden), a pause control and a hidden pick-up;
// each control's bindings note "<name> <event>".
class BindingsTest : public ::testing::Test {
protected:
    BindingsTest() {
        bindings = bindingsFrom(R"({"controls": {
            "fire": {"keys": ["J"], "pad": ["RightTrigger"],
                     "controls": ["HUD/JetCanvas/JetFire", "HUD/RobotCanvas/Fire"]},
            "fly": {"keys": ["Space"], "controls": ["HUD/RobotCanvas/Fly"]},
            "pickUp": {"keys": ["F"], "controls": ["HUD/PickUp"]},
            "pause": {"keys": ["P"], "controls": ["HUD/Pause"]},
            "up": {"keys": ["W"], "axis": "Vertical", "value": 1},
            "down": {"keys": ["S"], "axis": "Vertical", "value": -1},
            "stickY": {"padAxis": "LeftY", "axis": "Vertical", "scale": -1},
            "back": {"keys": ["Escape"], "pad": ["B"], "back": true}}})",
                                engine.log());
        EXPECT_TRUE(engine.log().lines().empty());
        // Event bindings keep pointers to elements of ops, so the vector must not reallocate while
        // controls are added. Five controls with three events each use 15 of the 32 places; a
        // fixture with more than 10 controls needs a larger reserve.
        ops.reserve(32);
        auto& hud = engine.createObject("HUD");
        auto& robot = engine.createObject("RobotCanvas", &hud);
        auto& jet = engine.createObject("JetCanvas", &hud);
        fire = &control("Fire", robot);
        fly = &control("Fly", robot);
        jetFire = &control("JetFire", jet);
        pause = &control("Pause", hud);
        pickUp = &control("PickUp", hud);
        // Two ways of being hidden: JetFire through its inactive parent canvas, PickUp through its
        // own object.
        jet.setActive(false);
        pickUp->gameObject().setActive(false);
    }

    // Adds a button whose three events each append a line such as "Fire press" to calls. Each
    // event gets its own operation, which captures its text by value because the loop's string is
    // gone by the time the event fires.
    engine::Button& control(const std::string& name, engine::GameObject& parent) {
        auto& button = engine.createObject(name, &parent).addComponent<engine::Button>();
        for (const char* event : {"press", "release", "click"}) {
            const std::string what = name + " " + event;
            ops.push_back({what, engine::OperationInfo::Arg::None,
                           [this, what](engine::Component&, const engine::Argument&) {
                               calls.push_back(what);
                           }});
            engine::Event& e = std::string(event) == "press"     ? button.onPress
                               : std::string(event) == "release" ? button.onRelease
                                                                 : button.onClick;
            // The target is the button itself, although the operation ignores it; the pointer to
            // ops.back() is what the reserve in the constructor protects.
            e.bindings.push_back({engine::Ref<engine::Component>(&button), &ops.back(), {}});
        }
        return button;
    }
    // The returned function holds this, so it must not outlive the fixture.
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
    // Declared before the engine, and so destroyed after it: the buttons' bindings still point
    // here if one is released while the engine goes.
    std::vector<engine::OperationInfo> ops;
    engine::Engine engine;
    window::ControlBindings bindings;
    // These five point at components owned by the engine's objects and are filled in by the
    // constructor.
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
    // Going up on a control that is still usable counts as a click, which follows the release. The
    // recorder gets only the press and the release, because the click results from them.
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release", "Fire click"}));
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire", "release HUD/RobotCanvas/Fire"}));

    // With the jet canvas up, the same key holds the jet's fire.
    calls.clear();
    // The robot canvas stays active, so both controls of the list are usable now. JetFire wins
    // because it comes first, and Fire staying up shows that one press takes one control only.
    jetFire->gameObject().parent()->setActive(true);
    bindings.padButton(window::ControlBindings::kRightTrigger, true, engine, recorder());
    EXPECT_TRUE(jetFire->pressed());
    EXPECT_FALSE(fire->pressed());
}

TEST_F(BindingsTest, AControlThatCannotBeUsedIsNotPressedBehindItsBack) {
    key(GLFW_KEY_F, true); // pick-up hidden
    key(GLFW_KEY_F, false);
    // Visible but not interactable is refused just like hidden. In both cases the key going up
    // must also do nothing, since its press took no control.
    fly->setInteractable(false);
    key(GLFW_KEY_SPACE, true);
    key(GLFW_KEY_SPACE, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(recorded.empty());
}

TEST_F(BindingsTest, AControlHiddenWhileItsKeyIsHeldIsReleasedOnce) {
    key(GLFW_KEY_J, true);
    // Hiding the canvas makes the button release itself, without a click. The canvas is back
    // before the key goes up, so the button is usable again, yet the key must not release or click
    // it a second time.
    fire->gameObject().parent()->setActive(false); // the robot canvas goes
    fire->gameObject().parent()->setActive(true);
    key(GLFW_KEY_J, false);
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release"}));
    // No release is recorded: it came from the game hiding the control, not from the key.
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire"}));
}

TEST_F(BindingsTest, AControlHeldAlreadyIsNotPressedAgainByAnotherKey) {
    // Pressed directly, not through the bindings. The key finds the button held and does not take
    // it over, so letting the key go must leave it pressed.
    ASSERT_TRUE(fire->press()); // a finger on it
    key(GLFW_KEY_J, true);
    key(GLFW_KEY_J, false);
    EXPECT_EQ(calls, (Lines{"Fire press"}));
    EXPECT_TRUE(fire->pressed());
}

// Keys add their values: W gives 1, W with S gives 1 - 1 = 0, and S alone gives -1. The stick's
// -0.52 times its scale of -1 is 0.52, which is rounded to the step 0.5; -0.51 lands on the same
// step and 0.1 falls in the dead zone.
TEST_F(BindingsTest, AxisKeysAndTheStickAddUpWithinOneAxis) {
    auto vertical = [&] { return engine.input().axis("Vertical"); };
    key(GLFW_KEY_W, true);
    EXPECT_EQ(vertical(), 1.0f);
    key(GLFW_KEY_S, true);
    EXPECT_EQ(vertical(), 0.0f);
    key(GLFW_KEY_W, false);
    EXPECT_EQ(vertical(), -1.0f);
    key(GLFW_KEY_S, false);
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.52f, engine, recorder()); // pushed up
    EXPECT_FLOAT_EQ(vertical(), 0.5f);
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, -0.51f, engine, recorder()); // same step
    bindings.padAxis(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.1f, engine, recorder());   // dead zone
    EXPECT_EQ(vertical(), 0.0f);
    // Seven inputs make six lines, because a stick movement that stays on the same step is not
    // recorded.
    EXPECT_EQ(recorded, (Lines{"axis Vertical 1", "axis Vertical 0", "axis Vertical -1",
                               "axis Vertical 0", "axis Vertical 0.5", "axis Vertical 0"}));
}

// Escape and the pad's B share one held state. Only the first one down and the last one up change
// it, so four inputs make two recorded lines.
TEST_F(BindingsTest, BackKeysHoldTheBackKeyWhileAnyIsDown) {
    key(GLFW_KEY_ESCAPE, true);
    EXPECT_TRUE(engine.input().backHeld());
    bindings.padButton(GLFW_GAMEPAD_BUTTON_B, true, engine, recorder());
    key(GLFW_KEY_ESCAPE, false);
    EXPECT_TRUE(engine.input().backHeld());
    bindings.padButton(GLFW_GAMEPAD_BUTTON_B, false, engine, recorder());
    EXPECT_FALSE(engine.input().backHeld());
    EXPECT_EQ(recorded, (Lines{"key back down", "key back up"}));
}

TEST_F(BindingsTest, LosingFocusLetsEverythingGoThenPausesIfThePauseControlIsThere) {
    // One hold of each kind is in place before focus goes: a control, an axis and the back key.
    key(GLFW_KEY_J, true);
    key(GLFW_KEY_W, true);
    key(GLFW_KEY_ESCAPE, true);
    bindings.focusLost(engine, recorder());
    EXPECT_FALSE(fire->pressed());
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
    EXPECT_FALSE(engine.input().backHeld());
    // Everything is let go before Pause is pressed. Fire is still usable at that point, so its
    // release counts as a click.
    EXPECT_EQ(calls, (Lines{"Fire press", "Fire release", "Fire click", "Pause press",
                            "Pause release", "Pause click"}));
    // The pause goes into the record as one click line, while its button still fires press,
    // release and click.
    EXPECT_EQ(recorded, (Lines{"press HUD/RobotCanvas/Fire", "axis Vertical 1", "key back down",
                               "release HUD/RobotCanvas/Fire", "axis Vertical 0", "key back up",
                               "click HUD/Pause"}));

    calls.clear();
    // Pause is first shown but not interactable, then interactable but hidden. Either one is
    // enough to keep a loss of focus from pausing, and with nothing held no button event fires at
    // all.
    pause->setInteractable(false);
    bindings.focusLost(engine, recorder());
    pause->setInteractable(true);
    pause->gameObject().setActive(false);
    bindings.focusLost(engine, recorder());
    EXPECT_TRUE(calls.empty());
}

TEST(ExactNumber, ReadsBackAsTheSameFloat) {
    // Equality is exact, so the text needs enough digits to tell neighbouring floats apart. Near
    // 1920 they lie about 0.00012 apart: printed with six significant digits, 1919.9999f would
    // become 1920 and read back as a different value.
    for (float v : {0.0f, 1.0f, -1.0f, 0.1f, 960.5f, 1919.9999f, 1.0f / 3.0f, -0.70710678f}) {
        const std::string text = window::exactNumber(v);
        EXPECT_EQ(std::stof(text), v) << text;
    }
}

} // namespace
