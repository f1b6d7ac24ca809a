// The ironshift binary run headless as a child process: exit status, the summary line on
// standard output and the failure line on standard error.
#include "fixtures/ChildRun.h"
#include "fixtures/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kContent = IRONSHIFT_TEST_DATA "/runner";

// What a finished child left behind, with both streams split into lines so that tests can pick the
// last one or count those that matter.
struct Outcome {
    int status = -1; // exit status; -1 when the child died of a signal
    std::vector<std::string> out;
    std::vector<std::string> err;
};

class GameSessionTest : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of its statement, so the text is on disk before a
    // child is given the path. A second call with the same name replaces the earlier script.
    std::string writeScript(const std::string& text, const std::string& name = "walk.txt") {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }

    // Runs the binary with `args` after the program name.
    Outcome run(const std::vector<std::string>& args) {
        // The program path goes first, as argv[0]; the test folder is handed to runChild beside
        // the arguments.
        std::vector<std::string> all{IRONSHIFT_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        const fixtures::ChildOutput child = fixtures::runChild(all, dir);
        return {child.status, fixtures::linesOf(child.out), fixtures::linesOf(child.err)};
    }

    // Runs a script on the small test content, starting in its Menu scene. The path is kept in
    // `script` because failure lines begin with it, and both scriptLines() and the expected texts
    // are built from it afterwards.
    Outcome runScript(const std::string& text) {
        script = writeScript(text);
        return run({"--headless", "--content", kContent, "--scene", "Menu", "--script", script,
                    "--save", ":memory:"});
    }

    // A run of the game's own content from its splash.
    Outcome runGame(const std::string& text, const std::vector<std::string>& extra) {
        // Overwrites the script of an earlier run in the same test, which is fine once that
        // child's outcome has been returned.
        script = writeScript(text);
        std::vector<std::string> args{"--headless", "--content", IRONSHIFT_CONTENT_DIR,
                                      "--scene",    "Splash",    "--script",
                                      script};
        // The save option is left to the caller: one test needs a real file shared by two runs,
        // another only ":memory:".
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    // Lines of standard error that report a script line.
    std::vector<std::string> scriptLines(const Outcome& o) const {
        // Lines have the form FILE:LINE: message, so the prefix with its colon picks out script
        // reports and drops whatever else the child wrote to standard error.
        std::vector<std::string> found;
        for (const auto& line : o.err)
            if (line.starts_with(script + ":"))
                found.push_back(line);
        return found;
    }

    // The summary is looked for at the end of standard output. No output gives an empty string,
    // since back() on an empty vector is undefined and this is also called to build failure
    // messages.
    static std::string lastLine(const std::vector<std::string>& lines) {
        return lines.empty() ? std::string() : lines.back();
    }

    // GoogleTest builds a new fixture object for each test, so scripts and saves are not shared
    // between tests. `dir` refers into this member and therefore comes after it.
    fixtures::ChildRunFolder folder{"ironshift-run"};
    const fs::path& dir = folder.path;
    std::string script;
};

TEST_F(GameSessionTest, PassingScriptExitsZeroWithOkSummary) {
    // The first three lines and the start of the wait share frame 1, the wait ends with frame 2,
    // and the last check needs the input phase of frame 3. Hence frames=3 and time 3/60 = 0.05 in
    // the summary.
    const Outcome o = runScript("expect text Canvas/Title Ironshift\n"
                                "click Canvas/Play\n"
                                "expect text Canvas/Title Go go\n"
                                "frames 2\n"
                                "expect fill Canvas/Bar 0.25\n");
    EXPECT_EQ(o.status, 0);
    const std::string summary = lastLine(o.out);
    // The start and the end are matched separately, which leaves the fields between them free to
    // change without breaking this check.
    EXPECT_TRUE(summary.starts_with("summary: scene=Menu frames=3 time=0.05 ")) << summary;
    EXPECT_TRUE(summary.ends_with(" result=ok")) << summary;
    EXPECT_NE(summary.find(" screen=none level=0 state=none "), std::string::npos) << summary;
    EXPECT_TRUE(scriptLines(o).empty());
}

// Paused in a level on a screen of 720 x 1280 at 160 dpi, after a No to consent: the big banner
// takes a third of the width and half the height, on the right, and asks for no personalisation.
TEST_F(GameSessionTest, ALevelPausedOnTheScreenGivenRequestsItsBanner) {
    // The two prefs stand for a consent question already answered with No, and the two constants
    // choose level 2 before GamePlay loads and reads them. The banner is 720/3 = 240 wide and
    // 1280/2 = 640 high; y = (1280 - 640)/2 = 320 centres it, and x = 444 leaves 36 pixels to the
    // right edge.
    const Outcome o = runGame("set pref ConsentAccepted 1\n"
                              "set pref ConsentGiven 0\n"
                              "set const currentLevel 2\n"
                              "set const PlayLevel true\n"
                              "load GamePlay\n"
                              "until active HUD/ObjectiveDialogue within 11\n"
                              "click HUD/ObjectiveDialogue/Ok\n"
                              "until active HUD/Pause within 1\n"
                              "click HUD/Pause\n"
                              "expect timescale 0.00001\n"
                              "until log ~Ad request: banner within 1\n"
                              "expect log ~240x640 at (444, 320)\n"
                              "expect log ~extras npa=1\n",
                              {"--screen", "720x1280x160", "--save", ":memory:"});
    EXPECT_EQ(o.status, 0) << lastLine(o.err);
    const std::string summary = lastLine(o.out);
    EXPECT_NE(summary.find(" screen=level level=2 state=running "), std::string::npos) << summary;
}

// The second run opens the main menu on what the first one stored: the consent answer is not
// asked again, and the ad SDK starts on it at once.
TEST_F(GameSessionTest, RunsOnOneSaveFileSeeWhatEarlierRunsStored) {
    fixtures::ScopedEnv data("XDG_DATA_HOME", dir.c_str()); // analytics files stay in the folder
    const std::string save = (dir / "save.db").string();
    // On a fresh save the dialog must appear, and the ad SDK must not have started before it is
    // answered. ConsentAccepted becomes 1 even for No: it records that an answer was given, while
    // ConsentGiven holds the answer.
    const Outcome first = runGame("until active Consent/Dialog within 1\n"
                                  "expect no log Ad mediation starting, consent: no\n"
                                  "click Consent/Dialog/No\n"
                                  "expect pref ConsentAccepted 1\n",
                                  {"--save", save});
    // Fatal, because the second run means nothing unless the first one stored its answer.
    ASSERT_EQ(first.status, 0) << lastLine(first.err);
    // The log belongs to the new process, so the line about ad mediation can only come from this
    // start and not from the first run.
    const Outcome second = runGame("until active MainMenu within 1\n"
                                   "expect inactive Consent/Dialog\n"
                                   "expect log Ad mediation starting, consent: no\n"
                                   "expect pref ConsentAccepted 1\n"
                                   "expect pref ConsentGiven 0\n",
                                   {"--save", save});
    EXPECT_EQ(second.status, 0) << lastLine(second.err);
    EXPECT_NE(lastLine(second.out).find(" screen=main_menu level=0 state=none "), std::string::npos)
        << lastLine(second.out);
}

TEST_F(GameSessionTest, FailingCheckExitsOneWithOneLineNamingIt) {
    // The wait fills frame 1 and the check fails in frame 2, so the summary says frames=2. The 600
    // frames after it must not run.
    const Outcome o = runScript("frames 1\nexpect text Canvas/Title Iron\nframes 600\n");
    EXPECT_EQ(o.status, 1);
    // Comparing the whole list also proves that the failure is reported once.
    EXPECT_EQ(scriptLines(o), (std::vector<std::string>{
                                  script + ":2: expected text of Canvas/Title \"Iron\", found "
                                           "\"Ironshift\""}));
    const std::string summary = lastLine(o.out);
    EXPECT_TRUE(summary.starts_with("summary: scene=Menu frames=2 ")) << summary;
    EXPECT_TRUE(summary.ends_with(" result=failed")) << summary;
}

// One script that must end with status 1. Mistakes in the wording are found while the script is
// read; a path can only be looked up once the scene is running.
struct BadScript {
    const char* title;
    const char* text;
    const char* line; // what follows "FILE:"
    bool runs;        // false: refused before the first frame, so no summary
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScript. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.title;
}

class GameSessionBadScriptTest : public GameSessionTest,
                                 public ::testing::WithParamInterface<BadScript> {};

TEST_P(GameSessionBadScriptTest, ExitsOneNamingTheLine) {
    const Outcome o = runScript(GetParam().text);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(scriptLines(o), (std::vector<std::string>{script + ":" + GetParam().line}));
    // Standard output tells the two kinds apart: a script refused before the first frame prints
    // nothing, one that fails while running still ends with a summary.
    EXPECT_EQ(!o.out.empty(), GetParam().runs) << lastLine(o.out);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GameSessionBadScriptTest,
    ::testing::Values(BadScript{"UnknownCommand", "frames 1\n# then\njump 2\n",
                                "3: unknown command \"jump\"", false},
                      BadScript{"MalformedArgument", "wait soon\n",
                                "1: wait: \"soon\" is not a number of seconds", false},
                      BadScript{"AxisTheGameDoesNotRead", "frames 1\naxis Nope 1\n",
                                "2: axis: \"Nope\" is not an axis the game reads (Horizontal, "
                                "Vertical, Horizontal_Touch)",
                                false},
                      BadScript{"UnknownChannel", "expect raised GpUiManager.OnFly\n",
                                "1: no channel named \"GpUiManager.OnFly\"", false},
                      BadScript{"PathNamingNoObject", "frames 1\nclick Canvas/Missing\n",
                                "2: no object at Canvas/Missing", true}));

TEST_F(GameSessionTest, FramesWithoutAScriptRunThatMany) {
    const Outcome o = run({"--headless", "--content", kContent, "--scene", "Menu", "--save",
                           ":memory:", "--frames", "3"});
    EXPECT_EQ(o.status, 0);
    const std::string summary = lastLine(o.out);
    EXPECT_TRUE(summary.starts_with("summary: scene=Menu frames=3 ")) << summary;
    EXPECT_TRUE(summary.ends_with(" result=ok")) << summary;
}

// Menu has four objects, so a limit of three refuses it.
TEST_F(GameSessionTest, SceneObjectLimitFromTheSettingsApplies) {
    // Works on a copy, so that the settings written next do not change the test data other tests
    // read.
    const fs::path content = dir / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    std::ofstream(content / "settings.json") << R"({"engine": {"sceneObjectLimit": 3}})";
    const Outcome o = run({"--headless", "--content", content.string(), "--scene", "Menu", "--save",
                           ":memory:", "--frames", "1"});
    EXPECT_EQ(o.status, 2);
    // The message may come on any line of standard error and behind a prefix, so each line is
    // tried for its ending alone.
    bool said = false;
    for (const auto& line : o.err)
        said = said || line.ends_with("this load would lay out more than 3 objects");
    EXPECT_TRUE(said) << lastLine(o.err);
}

// A command line that must be turned down with status 2, as opposed to status 1 for a script that
// fails.
struct Refused {
    const char* title;
    std::vector<std::string> args; // after --headless --content DIR --save :memory:
    const char* says;              // part of standard error
};
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.title;
}

class GameSessionRefusedTest : public GameSessionTest,
                               public ::testing::WithParamInterface<Refused> {};

TEST_P(GameSessionRefusedTest, ExitsTwoWithoutRunning) {
    // The case's own arguments come last, which lets a case end in an option that lacks its value,
    // as "--scene" does.
    std::vector<std::string> args{"--headless", "--content", kContent, "--save", ":memory:"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty()) << "a summary was printed: " << lastLine(o.out);
    // Joined again so that the expected words can be searched for in the whole output at once.
    std::ostringstream err;
    for (const auto& line : o.err)
        err << line << '\n';
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
}

// "720x1280" is refused for its missing third part. The last two cases must fail because of how
// the name is written, not as scenes that were not found.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GameSessionRefusedTest,
    ::testing::Values(
        Refused{"UnknownOption", {"--scene", "Menu", "--fast"}, "unknown argument \"--fast\""},
        Refused{"OptionWithoutValue", {"--scene"}, "--scene needs a value"},
        Refused{"BadFrameCount", {"--frames", "many"}, "--frames takes a whole number"},
        Refused{"BadScreen", {"--screen", "720x1280"}, "--screen takes WIDTHxHEIGHTxDPI"},
        Refused{"FolderAsScript",
                {"--scene", "Menu", "--script", kContent},
                "cannot read the script: it is a folder"},
        Refused{"SceneThatFailsToLoad",
                {"--scene", "Broken", "--frames", "1"},
                "unknown component type \"NoSuchComponent\""},
        Refused{"MissingScene", {"--scene", "Nowhere", "--frames", "1"}, "scene \"Nowhere\""},
        Refused{"SceneNameWithSlash", {"--scene", "./Menu", "--frames", "1"}, "invalid scene name"},
        Refused{"SceneNameWithDots",
                {"--scene", "../scenes/Menu", "--frames", "1"},
                "invalid scene name"}));

// A scripted run keeps its whole log for its checks, past the window kept without a script.
TEST_F(GameSessionTest, AScriptCanCheckALineFromLongBefore) {
    // The first command leaves the message to look for, then 5000 more commands follow before the
    // check asks for it.
    std::string text = "ad unavailable\n";
    for (int i = 0; i < 5000; ++i)
        text += "ad available\n";
    text += "expect log Rewarded video unavailable\n";
    const Outcome o = runScript(text);
    EXPECT_EQ(o.status, 0) << lastLine(o.err);
}

// A recording that cannot be written is refused before anything runs; one that can but belongs
// to a run refused for another reason is not left behind empty.
TEST_F(GameSessionTest, ARecordingIsCheckedBeforeTheSessionStarts) {
    const fixtures::ScopedEnv noX("DISPLAY", nullptr);
    const fixtures::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    // No --headless here: the third case below depends on the run wanting a window and having no
    // display for one.
    const std::vector<std::string> common{
        "--content", kContent, "--save", ":memory:", "--scene", "Menu", "--frames", "1"};
    // Extends a copy, so each call starts again from the same common arguments.
    auto withRecord = [&](const std::string& path) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--record", path});
        return run(args);
    };

    const Outcome unwritable = withRecord((dir / "no-such-folder" / "session.txt").string());
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.out.empty()) << lastLine(unwritable.out);
    ASSERT_EQ(unwritable.err.size(), 1u) << lastLine(unwritable.err);
    EXPECT_EQ(unwritable.err[0], "ironshift: cannot write the recording " +
                                     (dir / "no-such-folder" / "session.txt").string());

    // The path exists but is a folder, so a check for existence alone would let it through.
    const Outcome folder = withRecord(dir.string());
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(lastLine(folder.err).find("cannot write the recording"), std::string::npos);

    // This path can be written, so the run gets past the recording check and is refused for want
    // of a window.
    const fs::path fresh = dir / "session.txt";
    const Outcome noWindow = withRecord(fresh.string());
    EXPECT_EQ(noWindow.status, 2);
    EXPECT_NE(lastLine(noWindow.err).find("need a window"), std::string::npos)
        << lastLine(noWindow.err);
    EXPECT_FALSE(fs::exists(fresh)) << "an empty recording was left behind";

    // "frames 3" and its newline are 9 bytes. The same size afterwards shows that the file was
    // neither emptied nor appended to.
    const fs::path kept = dir / "earlier.txt";
    std::ofstream(kept) << "frames 3\n";
    EXPECT_EQ(withRecord(kept.string()).status, 2);
    EXPECT_EQ(fs::file_size(kept), 9u) << "an earlier recording is kept when the run is refused";
}

} // namespace
