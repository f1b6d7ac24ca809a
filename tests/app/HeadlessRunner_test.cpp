#include "HeadlessRunner.h"

#include "ConstantsTable.h"
#include "Script.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/Probe.h"
#include "state/GameConstants.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Calls a function in every onFrame of its object.
class EveryFrame : public engine::Component {
public:
    explicit EveryFrame(std::function<void()> f) : f_(std::move(f)) {}
    void onFrame() override { f_(); }

private:
    std::function<void()> f_;
};

// What a control binding saw when it ran.
struct Call {
    std::string what;
    std::int64_t frame;
    bool inFrame;
    std::string scene;
    bool operator==(const Call&) const = default;
};
void PrintTo(const Call& c, std::ostream* os) {
    *os << c.what << "@" << c.frame << (c.inFrame ? " in frame" : " outside a frame") << " in "
        << c.scene;
}

struct InputSeen {
    float horizontal;
    bool backDown;
    bool backHeld;
    bool backUp;
    bool operator==(const InputSeen&) const = default;
};
void PrintTo(const InputSeen& s, std::ostream* os) {
    *os << "{" << s.horizontal << " down=" << s.backDown << " held=" << s.backHeld
        << " up=" << s.backUp << "}";
}

// A menu scene built in code: a play control whose click loads "Next", controls that refuse,
// a text, an image, and a probe that runs `everyFrame` and notes the input of each frame.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        scenes.scenes["Menu"] = [this](engine::Scene& scene) { buildMenu(scene); };
        scenes.scenes["Next"] = [](engine::Scene& scene) { scene.createObject("Level"); };
        engine.setSceneSource(&scenes);
        EXPECT_TRUE(engine.loadScene("Menu"));
    }

    void buildMenu(engine::Scene& scene) {
        auto& canvas = scene.createObject("Canvas");
        auto& play = scene.createObject("Play", &canvas).addComponent<engine::Button>();
        bind(play.onPress, pressOp, play);
        bind(play.onRelease, releaseOp, play);
        bind(play.onClick, clickOp, play);
        bind(play.onClick, loadNextOp, play);
        scene.createObject("Locked", &canvas).addComponent<engine::Button>().setInteractable(false);
        auto& hidden = scene.createObject("Hidden", &canvas);
        hidden.addComponent<engine::Button>();
        hidden.setActive(false);
        auto& drawer = scene.createObject("Drawer", &canvas);
        scene.createObject("Open", &drawer).addComponent<engine::Button>();
        drawer.setActive(false);
        scene.createObject("Title", &canvas).addComponent<engine::Text>().text = "Ironshift";
        scene.createObject("Bar", &canvas).addComponent<engine::Image>().setFillAmount(0.5f);
        scene.createObject("Probe").addComponent<EveryFrame>([this] {
            const auto& in = engine.input();
            inputs.push_back({in.axis("Horizontal"), in.backDown(), in.backHeld(), in.backUp()});
            if (everyFrame)
                everyFrame();
        });
    }

    engine::OperationInfo noting(const std::string& what) {
        return {what, engine::OperationInfo::Arg::None,
                [this, what](engine::Component&, const engine::Argument&) {
                    calls.push_back(
                        {what, engine.time().frame, engine.inFrame(), engine.activeScene().name()});
                }};
    }
    static void bind(engine::Event& event, const engine::OperationInfo& op, engine::Button& on) {
        event.bindings.push_back({engine::Ref<engine::Component>(&on), &op, {}});
    }

    bool run(const std::string& text) {
        app::ScriptError error;
        auto parsed = app::Script::parse("probe.txt", text, error);
        if (!parsed) {
            ADD_FAILURE() << "line " << error.line << ": " << error.message;
            return false;
        }
        script = std::move(*parsed);
        return runner().run(script);
    }
    // Made on first use, so a test can set `hooks` before it.
    app::HeadlessRunner& runner() {
        if (!runner_)
            runner_ = std::make_unique<app::HeadlessRunner>(engine, hooks);
        return *runner_;
    }

    std::vector<Call> calls;
    std::vector<InputSeen> inputs;
    std::function<void()> everyFrame;
    engine::OperationInfo pressOp = noting("press");
    engine::OperationInfo releaseOp = noting("release");
    engine::OperationInfo clickOp = noting("click");
    engine::OperationInfo loadNextOp{
        "loadNext", engine::OperationInfo::Arg::None,
        [this](engine::Component&, const engine::Argument&) { engine.loadScene("Next"); }};
    fixtures::CodeSceneSource scenes;
    engine::Engine engine;
    app::RunnerHooks hooks;
    std::unique_ptr<app::HeadlessRunner> runner_;
    app::Script script;
};

// --- How long a script runs ---------------------------------------------------------------

struct FrameCase {
    const char* script;
    long frames;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << '"' << c.script << '"';
}

class RunnerFrameTest : public RunnerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(RunnerFrameTest, RunsExactlyTheFramesItAsksFor) {
    ASSERT_TRUE(run(GetParam().script)) << runner().failure();
    EXPECT_EQ(runner().framesRun(), GetParam().frames);
    EXPECT_EQ(engine.time().frame, GetParam().frames);
    EXPECT_EQ(static_cast<long>(inputs.size()), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunnerFrameTest,
    ::testing::Values(FrameCase{"wait 1\n", 60}, FrameCase{"wait 0.5\n", 30},
                      FrameCase{"frames 3\n", 3}, FrameCase{"frames 1\n", 1},
                      FrameCase{"wait 1\nwait 1\n", 120}, FrameCase{"wait 0.25\nframes 5\n", 20},
                      // Commands before a wait share its first frame.
                      FrameCase{"expect active Canvas\nwait 1\n", 60},
                      // A command after a wait needs the next frame's input phase.
                      FrameCase{"frames 2\nexpect active Canvas\n", 3},
                      FrameCase{"wait 0\nframes 0\nframes 2\n", 2}, FrameCase{"# nothing\n", 0}));

TEST_F(RunnerTest, CommandAfterAWaitRunsInTheFrameAfterIt) {
    ASSERT_TRUE(run("press Canvas/Play\nwait 1\nrelease Canvas/Play\n")) << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 61, true, "Menu"},
                                        {"click", 61, true, "Menu"}}));
}

// --- Controls -------------------------------------------------------------------------------

TEST_F(RunnerTest, ClickFiresInsideAFrameAndItsLoadWaitsForTheFrameEnd) {
    // The old scene must still be there for the commands after the click in the same frame.
    ASSERT_TRUE(run("click Canvas/Play\n"
                    "expect active Canvas/Title\n"
                    "expect text Canvas/Title Ironshift\n"
                    "frames 1\n"
                    "expect active Level\n"))
        << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 1, true, "Menu"},
                                        {"click", 1, true, "Menu"}}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_EQ(runner().framesRun(), 2);
}

TEST_F(RunnerTest, ReleaseAfterPressFiresTheClickBindingToo) {
    ASSERT_TRUE(run("press Canvas/Play\nframes 1\nrelease Canvas/Play\n")) << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 2, true, "Menu"},
                                        {"click", 2, true, "Menu"}}));
}

struct ControlFailure {
    const char* command;
    const char* message;
};
void PrintTo(const ControlFailure& c, std::ostream* os) {
    *os << c.command;
}

class RunnerControlFailureTest : public RunnerTest,
                                 public ::testing::WithParamInterface<ControlFailure> {};

TEST_P(RunnerControlFailureTest, StopsTheRunAtThatLine) {
    EXPECT_FALSE(run(std::string("frames 1\n") + GetParam().command + "\npress Canvas/Play\n"));
    EXPECT_EQ(runner().failure(), std::string("probe.txt:2: ") + GetParam().message);
    EXPECT_TRUE(calls.empty()) << "the line after the failure ran";
    EXPECT_EQ(runner().framesRun(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RunnerControlFailureTest,
    ::testing::Values(
        ControlFailure{"click Canvas/Nope", "no object at Canvas/Nope"},
        ControlFailure{"press Canvas/Hidden", "cannot press Canvas/Hidden: inactive"},
        ControlFailure{"click Canvas/Drawer/Open", "cannot click Canvas/Drawer/Open: inactive"},
        ControlFailure{"release Canvas/Locked", "cannot release Canvas/Locked: not interactable"},
        ControlFailure{"click Canvas/Title", "Canvas/Title is not a control"}));

// --- Input ----------------------------------------------------------------------------------

TEST_F(RunnerTest, AxisIsHeldUntilChangedAndBackKeyEdgesLastOneFrame) {
    ASSERT_TRUE(run("axis Horizontal 0.5\n"
                    "frames 2\n"
                    "axis Horizontal -1\n"
                    "key back down\n"
                    "frames 2\n"
                    "key back up\n"
                    "frames 1\n"))
        << runner().failure();
    EXPECT_EQ(inputs, (std::vector<InputSeen>{{0.5f, false, false, false},
                                              {0.5f, false, false, false},
                                              {-1.0f, true, true, false},
                                              {-1.0f, false, true, false},
                                              {-1.0f, false, false, true}}));
}

TEST_F(RunnerTest, AdWordsReachTheStandInAndItsRefusalStopsTheRun) {
    std::vector<std::string> words;
    hooks.adCommand = [&](const std::string& word, std::string& error) {
        words.push_back(word);
        if (word == "complete") {
            error = "no rewarded video is playing";
            return false;
        }
        return true;
    };
    EXPECT_FALSE(run("ad available\nad close\nad complete\nad unavailable\n"));
    EXPECT_EQ(runner().failure(), "probe.txt:3: no rewarded video is playing");
    EXPECT_EQ(words, (std::vector<std::string>{"available", "close", "complete"}));
}

TEST_F(RunnerTest, AdCommandWithoutAStandInFails) {
    EXPECT_FALSE(run("frames 1\nad available\n"));
    EXPECT_EQ(runner().failure(), "probe.txt:2: this build has no ad stand-in");
}

// --- Checks ---------------------------------------------------------------------------------

struct CheckCase {
    const char* line;
    const char* expected; // empty: the check holds
    const char* found;
};
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.line;
}

// Stored values, a game constant, a log line and an analytics event the checks can look at.
class RunnerCheckTest : public RunnerTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    RunnerCheckTest() {
        engine.prefs().setInt("coins", 120);
        engine.prefs().setFloat("volume", 0.75f);
        engine.prefs().setFloat("speed", 2.0f);
        engine.prefs().setString("playerName", "Iron Man");
        engine.log().write("Level 4 started");
        GameConstants::currentLevel = 4;
        hooks.constValue = app::constantValue;
        hooks.analyticsSeen = [](const std::string& name) { return name == "level_start"; };
    }
    ~RunnerCheckTest() override { GameConstants::currentLevel = savedLevel; }

    const std::int32_t savedLevel = GameConstants::currentLevel;
};

TEST_P(RunnerCheckTest, HoldsOrFailsNamingLineExpectedAndFound) {
    const CheckCase& c = GetParam();
    const bool passed = run(std::string("expect active Canvas\n") + c.line);
    if (*c.expected == '\0') {
        EXPECT_TRUE(passed) << runner().failure();
        return;
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(runner().failure(),
              std::string("probe.txt:2: expected ") + c.expected + ", found " + c.found);
}

INSTANTIATE_TEST_SUITE_P(Holding, RunnerCheckTest,
                         ::testing::Values(CheckCase{"expect active Canvas/Title", "", ""},
                                           CheckCase{"expect inactive Canvas/Hidden", "", ""},
                                           // Active itself under an inactive parent.
                                           CheckCase{"expect inactive Canvas/Drawer/Open", "", ""},
                                           CheckCase{"expect pref coins 120", "", ""},
                                           CheckCase{"expect pref volume 0.75", "", ""},
                                           CheckCase{"expect pref volume 0.75005", "", ""},
                                           CheckCase{"expect pref speed 2", "", ""},
                                           CheckCase{"expect pref playerName Iron Man", "", ""},
                                           CheckCase{"expect const currentLevel 4", "", ""},
                                           CheckCase{"expect const levelComplete false", "", ""},
                                           CheckCase{"expect text Canvas/Title Ironshift", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.5", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.5009", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.6 0.2", "", ""},
                                           CheckCase{"expect log Level 4 started", "", ""},
                                           CheckCase{"expect analytics level_start", "", ""}));

INSTANTIATE_TEST_SUITE_P(
    Failing, RunnerCheckTest,
    ::testing::Values(
        CheckCase{"expect active Canvas/Hidden", "Canvas/Hidden active", "inactive"},
        CheckCase{"expect inactive Canvas/Title", "Canvas/Title inactive", "active"},
        CheckCase{"expect active Canvas/Nope", "Canvas/Nope active", "no object at that path"},
        CheckCase{"expect inactive Canvas/Nope", "Canvas/Nope inactive", "no object at that path"},
        CheckCase{"expect pref coins 121", "pref coins = 121", "120"},
        CheckCase{"expect pref volume 0.7502", "pref volume = 0.7502", "0.75"},
        CheckCase{"expect pref volume loud", "pref volume = loud", "0.75"},
        CheckCase{"expect pref playerName Iron", "pref playerName = Iron", "Iron Man"},
        CheckCase{"expect pref missing 0", "pref missing = 0", "no stored value"},
        CheckCase{"expect const currentLevel 5", "GameConstants.currentLevel = 5", "4"},
        CheckCase{"expect const levelComplete true", "GameConstants.levelComplete = true", "false"},
        CheckCase{"expect const noSuchField 1", "GameConstants.noSuchField = 1", "no such field"},
        CheckCase{"expect text Canvas/Title Iron", "text of Canvas/Title \"Iron\"",
                  "\"Ironshift\""},
        CheckCase{"expect text Canvas/Bar Full", "text of Canvas/Bar \"Full\"",
                  "no text element there"},
        CheckCase{"expect text Canvas/Nope Full", "text of Canvas/Nope \"Full\"",
                  "no object at that path"},
        CheckCase{"expect fill Canvas/Bar 0.502", "fill of Canvas/Bar 0.502 (±0.001)", "0.5"},
        CheckCase{"expect fill Canvas/Bar 0.6 0.05", "fill of Canvas/Bar 0.6 (±0.05)", "0.5"},
        CheckCase{"expect fill Canvas/Title 1", "fill of Canvas/Title 1 (±0.001)",
                  "no image there"},
        CheckCase{"expect log Level 5 started", "log line \"Level 5 started\"", "no such line"},
        // Whole lines only.
        CheckCase{"expect log Level 4", "log line \"Level 4\"", "no such line"},
        CheckCase{"expect analytics level_end", "analytics event level_end", "not sent"}));

// --- until ----------------------------------------------------------------------------------

struct UntilCase {
    const char* script;
    std::int64_t changeAt; // frame whose onFrame shows Canvas/Hidden and retitles; 0: never
    long frames;
    const char* failure; // empty: the run passes
};
void PrintTo(const UntilCase& c, std::ostream* os) {
    *os << '"' << c.script << "\" change at " << c.changeAt;
}

class RunnerUntilTest : public RunnerTest, public ::testing::WithParamInterface<UntilCase> {};

TEST_P(RunnerUntilTest, WaitsForTheCheckOrFailsOnceItsTimeIsUp) {
    const UntilCase& c = GetParam();
    everyFrame = [&] {
        if (engine.time().frame == c.changeAt) {
            engine.find("Canvas/Hidden")->setActive(true);
            engine.find("Canvas/Title")->getComponent<engine::Text>()->setText("Go  go");
        }
    };
    const bool passed = run(c.script);
    EXPECT_EQ(passed, *c.failure == '\0');
    EXPECT_EQ(runner().failure(), c.failure);
    EXPECT_EQ(runner().framesRun(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunnerUntilTest,
    ::testing::Values(
        // The check starts in frame 1; a change in frame 30 is seen 0.5 s later, in time.
        UntilCase{"until active Canvas/Hidden within 0.5\nexpect active Canvas/Hidden\n", 30, 31,
                  ""},
        UntilCase{"until active Canvas/Hidden within 0.5\n", 31, 31,
                  "probe.txt:1: expected Canvas/Hidden active within 0.5 s, found inactive"},
        UntilCase{"frames 2\nuntil expect active Canvas/Hidden within 1\n", 10, 11, ""},
        UntilCase{"until text Canvas/Title Go  go within 1\n", 10, 11, ""},
        UntilCase{"until expect text Canvas/Title Go  go within 1\n", 10, 11, ""},
        UntilCase{"until active Canvas/Title within 0\n", 0, 1, ""},
        UntilCase{"frames 1\nuntil inactive Canvas/Title within 0.1\n", 0, 8,
                  "probe.txt:2: expected Canvas/Title inactive within 0.1 s, found active"},
        UntilCase{"until active Canvas/Nope within 0.1\n", 0, 7,
                  "probe.txt:1: expected Canvas/Nope active within 0.1 s, found no object at "
                  "that path"}));

TEST_F(RunnerTest, UntilWaitsForAnObjectOfASceneStillLoading) {
    ASSERT_TRUE(run("click Canvas/Play\nuntil active Level within 1\n")) << runner().failure();
    EXPECT_EQ(runner().framesRun(), 2);
}

// --- Summary --------------------------------------------------------------------------------

TEST_F(RunnerTest, SummaryNamesSceneFramesTimeAndResult) {
    ASSERT_TRUE(run("wait 1\n"));
    EXPECT_EQ(runner().summary(), "summary: scene=Menu frames=60 time=1 result=ok");
    EXPECT_FALSE(run("frames 1\nexpect active Canvas/Hidden\n"));
    EXPECT_EQ(runner().summary(), "summary: scene=Menu frames=62 time=1.03333 result=failed");
}

} // namespace
