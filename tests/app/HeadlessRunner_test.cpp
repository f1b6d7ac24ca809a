/*
 * Gives short scripts to a runner driving an engine inside the test process, then reads back frame
 * counts, recorded control calls, input seen and the failure text. Commands run in the input phase
 * of a frame, ahead of the everyFrame hook, and share that frame until a wait or a load ends it.
 * The first failing line stops the script, and its frame still counts. Hooks are set before run(),
 * and runner() is asked for results after it.
 */
#include "RunnerScene.h"

#include "engine/QuotedInput.h"
#include "fixtures/SavedGameConstants.h"
#include "state/GameConstants.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using runnertest::Call;
using runnertest::InputSeen;
using runnertest::RunnerTest;

// --- How long a script runs ---------------------------------------------------------------

struct FrameCase {
    // Script text, with a newline after each command.
    const char* script;
    long frames;
};
// Puts the script itself in the report of a failing case; GoogleTest finds the function through
// the namespace of FrameCase.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << '"' << c.script << '"';
}

class RunnerFrameTest : public RunnerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(RunnerFrameTest, RunsExactlyTheFramesItAsksFor) {
    ASSERT_TRUE(run(GetParam().script)) << runner().failure();
    EXPECT_EQ(runner().framesRun(), GetParam().frames);
    // The engine starts at frame 0 for each test, so its own counter must agree with the runner's.
    EXPECT_EQ(engine.time().frame, GetParam().frames);
    // One input record is made in each frame, so a frame stepped without input, or input given
    // twice, shows up here.
    EXPECT_EQ(static_cast<long>(inputs.size()), GetParam().frames);
}

// Waits add up: "wait 0.25" is 15 frames and "frames 5" makes 20. Waits of zero take no frame at
// all. In the last case the load takes frame 3 for itself, between two waits of 2 frames, which
// gives 5.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RunnerFrameTest,
    ::testing::Values(FrameCase{"wait 1\n", 60}, FrameCase{"wait 0.5\n", 30},
                      FrameCase{"frames 3\n", 3}, FrameCase{"frames 1\n", 1},
                      FrameCase{"wait 1\nwait 1\n", 120}, FrameCase{"wait 0.25\nframes 5\n", 20},
                      // Commands before a wait share its first frame.
                      FrameCase{"expect active Canvas\nwait 1\n", 60},
                      // A command after a wait needs the next frame's input phase.
                      FrameCase{"frames 2\nexpect active Canvas\n", 3},
                      FrameCase{"wait 0\nframes 0\nframes 2\n", 2}, FrameCase{"# nothing\n", 0},
                      // The line after a load runs in the next frame, on the new scene.
                      FrameCase{"load Menu\n", 1},
                      FrameCase{"load Menu\nexpect active Canvas\n", 2},
                      FrameCase{"frames 2\nload Menu\nframes 2\n", 5}));

TEST_F(RunnerTest, CommandAfterAWaitRunsInTheFrameAfterIt) {
    // The press shares frame 1 with the start of the wait, which covers frames 1 to 60, so the
    // release lands in frame 61.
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
    // All three calls come in frame 1 and still see Menu, although the click asks for another
    // scene.
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 1, true, "Menu"},
                                        {"click", 1, true, "Menu"}}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    // Frame 1 holds the click, the two checks and the wait; Level is looked for in frame 2, after
    // the load.
    EXPECT_EQ(runner().framesRun(), 2);
}

TEST_F(RunnerTest, ReleaseAfterPressFiresTheClickBindingToo) {
    // The wait ends frame 1, so the release falls in frame 2 and brings the click with it. No
    // click command is needed.
    ASSERT_TRUE(run("press Canvas/Play\nframes 1\nrelease Canvas/Play\n")) << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 2, true, "Menu"},
                                        {"click", 2, true, "Menu"}}));
}

struct ControlFailure {
    const char* command;
    const char* message;
};
// Some commands hold control characters, which clippedInput keeps from reaching the terminal raw.
void PrintTo(const ControlFailure& c, std::ostream* os) {
    *os << engine::clippedInput(c.command);
}

class RunnerControlFailureTest : public RunnerTest,
                                 public ::testing::WithParamInterface<ControlFailure> {};

TEST_P(RunnerControlFailureTest, StopsTheRunAtThatLine) {
    EXPECT_FALSE(run(std::string("frames 1\n") + GetParam().command + "\npress Canvas/Play\n"));
    EXPECT_EQ(runner().failure(), std::string("probe.txt:2: ") + GetParam().message);
    EXPECT_TRUE(calls.empty()) << "the line after the failure ran";
    EXPECT_EQ(runner().framesRun(), 2);
}

// An object that is missing, inactive, locked or of the wrong kind has its own message, which also
// names the command where that matters. In the last case \a is byte 7, so it comes back as \x07 in
// front of "bell".
INSTANTIATE_TEST_SUITE_P(
    Controls, RunnerControlFailureTest,
    ::testing::Values(
        ControlFailure{"click Canvas/Nope", "no object at Canvas/Nope"},
        ControlFailure{"press Canvas/Hidden", "cannot press Canvas/Hidden: inactive"},
        ControlFailure{"click Canvas/Drawer/Open", "cannot click Canvas/Drawer/Open: inactive"},
        ControlFailure{"release Canvas/Locked", "cannot release Canvas/Locked: not interactable"},
        ControlFailure{"click Canvas/Title", "Canvas/Title is not a control"},
        ControlFailure{"slide Canvas/Play 0.5", "Canvas/Play is not a slider"},
        // What a line names comes back with its control characters written out.
        ControlFailure{"click Canvas/\x1b[2J", "no object at Canvas/\\x1b[2J"},
        ControlFailure{"expect text Canvas/Title \x1b[31mx",
                       "expected text of Canvas/Title \"\\x1b[31mx\", found \"Ironshift\""},
        ControlFailure{"expect log \abell",
                       "expected log line \"\\x07bell\", found no such line"}));

// A failure quotes at most the start of a huge path or text, whatever the line does with it.
class RunnerHugeInputTest : public RunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunnerHugeInputTest, FailsInOneShortLine) {
    const std::string huge(1'000'000, 'q');
    std::string line = GetParam();
    // Each template must contain an '@': without one, find() gives npos and replace() throws.
    line.replace(line.find('@'), 1, huge);
    EXPECT_FALSE(run(line + "\n"));
    // The quote may begin with what the line puts before the huge part.
    EXPECT_NE(runner().failure().find(std::string(180, 'q') + "..."), std::string::npos)
        << runner().failure().substr(0, 300);
    // Far below the million characters put in, yet with room for the file name, the line number
    // and the fixed words. The test clips its own output too, or a failure here would print the
    // whole text.
    EXPECT_LT(runner().failure().size(), 700u) << runner().failure().substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(Lines, RunnerHugeInputTest,
                         ::testing::Values("click Canvas/@", "slide @ 1", "steer @",
                                           "expect active @", "expect text Canvas/Title @",
                                           "expect log ~@", "expect pref @ 1", "expect analytics @",
                                           "expect scene @", "expect volume @ 1",
                                           "expect position @ 0 0 0 1",
                                           "until interactable @ within 0.1"));

// --- Input ----------------------------------------------------------------------------------

TEST_F(RunnerTest, AxisIsHeldUntilChangedAndBackKeyEdgesLastOneFrame) {
    // Frames 1 and 2 see 0.5, frames 3 and 4 see -1 with the key down, and frame 5 sees it
    // released.
    ASSERT_TRUE(run("axis Horizontal 0.5\n"
                    "frames 2\n"
                    "axis Horizontal -1\n"
                    "key back down\n"
                    "frames 2\n"
                    "key back up\n"
                    "frames 1\n"))
        << runner().failure();
    // After the axis come the key's press edge, its held state and its release edge. The press
    // edge is set in frame 3 only, the held state in frames 3 and 4, the release edge in frame 5.
    EXPECT_EQ(inputs, (std::vector<InputSeen>{{0.5f, false, false, false},
                                              {0.5f, false, false, false},
                                              {-1.0f, true, true, false},
                                              {-1.0f, false, true, false},
                                              {-1.0f, false, false, true}}));
}

TEST_F(RunnerTest, AdWordsReachTheStandInAndItsRefusalStopsTheRun) {
    std::vector<std::string> words;
    // Notes each word before deciding, so the refused one is in the list as well. The text put in
    // `error` must come out as the failure, behind the file and line.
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
    // hooks.adCommand is left unset here, which must fail the line rather than skip it.
    EXPECT_FALSE(run("frames 1\nad available\n"));
    EXPECT_EQ(runner().failure(), "probe.txt:2: this build has no ad stand-in");
}

// --- Setting up -----------------------------------------------------------------------------

TEST_F(RunnerTest, SetPrefStoresAnIntAFloatOrAText) {
    // The kind of value follows from the text: 120 is an int and 0.5 a float, while 2024-01-02
    // starts with digits but is no number and stays text. The two spaces in the name must survive.
    ASSERT_TRUE(run("set pref coins 120\n"
                    "set pref fxValue 0.5\n"
                    "set pref playerName Iron  Man\n"
                    "set pref lastDay 2024-01-02\n"
                    "expect pref coins 120\n"))
        << runner().failure();
    EXPECT_EQ(engine.prefs().find("coins"), engine::StoredValue(120));
    EXPECT_EQ(engine.prefs().find("fxValue"), engine::StoredValue(0.5f));
    EXPECT_EQ(engine.prefs().find("playerName"), engine::StoredValue(std::string("Iron  Man")));
    EXPECT_EQ(engine.prefs().find("lastDay"), engine::StoredValue(std::string("2024-01-02")));
}

TEST_F(RunnerTest, SetConstWritesTheFieldThatExpectConstReads) {
    // The fields of GameConstants are static and outlast this test, so `saved` is made before the
    // first write to them.
    fixtures::SavedGameConstants saved;
    // Starts from values other than those the script sets, so the checks cannot pass on something
    // left over.
    GameConstants::currentLevel = 0;
    GameConstants::PlayLevel = false;
    ASSERT_TRUE(run("set const currentLevel 7\n"
                    "set const PlayLevel true\n"
                    "set const gameStartTime -20240102030405\n"
                    "set const difference -1.00:00:30.5000000\n"
                    "expect const currentLevel 7\n"
                    "expect const PlayLevel true\n"
                    "expect const difference -1.00:00:30.5000000\n"))
        << runner().failure();
    EXPECT_EQ(GameConstants::currentLevel, 7);
    EXPECT_TRUE(GameConstants::PlayLevel);
    // Too large for 32 bits, so this also checks that the field is read and stored at full width.
    EXPECT_EQ(GameConstants::gameStartTime, -20240102030405);
    // The minus sign covers the whole span, not just the day: 24 h and 30.5 s, negated, is
    // -86430.5 s.
    EXPECT_EQ(GameConstants::difference,
              -(std::chrono::hours(24) + std::chrono::milliseconds(30500)));
}

TEST_F(RunnerTest, ScreenIsWhatTheGameSeesFromThatFrameOn) {
    std::vector<engine::Screen> seen;
    // Runs after the script's commands of the same frame, so the second entry already has the new
    // screen.
    everyFrame = [&] { seen.push_back(engine.screen()); };
    ASSERT_TRUE(run("frames 1\nscreen 720 1280 160\nframes 1\n")) << runner().failure();
    // Fatal, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].width, engine::Screen{}.width);
    EXPECT_EQ(seen[1].width, 720);
    EXPECT_EQ(seen[1].height, 1280);
    EXPECT_EQ(seen[1].dpi, 160.0f);
}

TEST_F(RunnerTest, LoadReplacesTheSceneBeforeTheNextLine) {
    // The first check and the load run in frame 1, the last two checks in frame 2.
    ASSERT_TRUE(run("expect scene Menu\nload Next\nexpect scene Next\nexpect active Level\n"))
        << runner().failure();
    EXPECT_EQ(runner().framesRun(), 2);
}

TEST_F(RunnerTest, RefusedLoadFailsItsLineWithTheReasonAndKeepsTheScene) {
    EXPECT_FALSE(run("frames 1\nload Nowhere\nframes 1\n"));
    EXPECT_EQ(runner().failure(), "probe.txt:2: load Nowhere refused: no scene Nowhere");
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(runner().framesRun(), 2);
}

// The popup's control only appears when the scene starts; the first line of a run, and the first
// line after a load, must already find it.
TEST_F(RunnerTest, FirstFrameOfAScenesRunMeetsItStarted) {
    // The first three lines run in frame 1 and the last in frame 2, where the reloaded scene must
    // have its popup ready again.
    ASSERT_TRUE(run("expect active Canvas/Popup/Ok\n"
                    "click Canvas/Popup/Ok\n"
                    "load Menu\n"
                    "click Canvas/Popup/Ok\n"))
        << runner().failure();
    EXPECT_EQ(runner().framesRun(), 2);
}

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
        // Equality makes the change happen once. Frames count from 1 here, so a changeAt of 0
        // never matches.
        if (engine.time().frame == c.changeAt) {
            engine.find("Canvas/Hidden")->setActive(true);
            // The two spaces show that `until text` compares the text as written.
            engine.find("Canvas/Title")->getComponent<engine::Text>()->setText("Go  go");
        }
    };
    const bool passed = run(c.script);
    // A run passes exactly when no failure text is expected.
    EXPECT_EQ(passed, *c.failure == '\0');
    EXPECT_EQ(runner().failure(), c.failure);
    EXPECT_EQ(runner().framesRun(), c.frames);
}

// The limit is counted from the frame where the check starts, at 60 frames a second: 0.1 s from
// frame 2 ends in frame 8, from frame 1 in frame 7. A change in frame 10 is seen in frame 11,
// because checks come before the hook. "within 0" still checks once, and a path with no object is
// waited for instead of failing at once.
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
    // Level is not there in frame 1, where the click asks for the load; the wait finds it in frame
    // 2.
    ASSERT_TRUE(run("click Canvas/Play\nuntil active Level within 1\n")) << runner().failure();
    EXPECT_EQ(runner().framesRun(), 2);
}

// --- Summary --------------------------------------------------------------------------------

TEST_F(RunnerTest, SummaryNamesSceneFramesTimeAndResult) {
    ASSERT_TRUE(run("wait 1\n"));
    EXPECT_EQ(runner().summary(), "summary: scene=Menu frames=60 time=1 result=ok");
    // The second script goes on with the same engine, so totals carry over: 60 frames, one for the
    // wait and one for the failing check make 62, and 62/60 s prints as 1.03333.
    EXPECT_FALSE(run("frames 1\nexpect active Canvas/Hidden\n"));
    EXPECT_EQ(runner().summary(), "summary: scene=Menu frames=62 time=1.03333 result=failed");
}

} // namespace
