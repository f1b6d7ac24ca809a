/*
 * Checks that a play session written down as a script gives the same result when it is played
 * again. The first tests hand input lines to a recorder, compare the text it builds, run such a
 * text, and copy a save file. The later ones queue pointer and key events at chosen frames, let an
 * input hook apply them to a game and pass the resulting lines to the recorder, then play the
 * script in a second game or in the ironshift binary and compare summaries. GameConstants is
 * static, so each game built here follows a SavedGameConstants and a reset of PlayLevel.
 */
#include "SessionRecorder.h"

#include "HeadlessRunner.h"
#include "RunnerScene.h"
#include "Script.h"
#include "engine/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/PointerRouter.h"
#include "fixtures/ChildRun.h"
#include "fixtures/SavedGameConstants.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInWallClock.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"
#include "window/input/ControlBindings.h"
#include "window/input/InputQueue.h"

#include <GLFW/glfw3.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runnertest::Call;
using runnertest::RunnerTest;

// --- The script's timing -------------------------------------------------------------------

TEST(SessionRecorderScript, PutsEachLineAtItsFrameAndRunsTheSessionsLength) {
    app::SessionRecorder::Start start;
    start.scene = "GamePlay";
    start.seed = 7;
    start.screen = engine::Screen{1920, 1080, 96};
    start.clock = platform::StandInWallClock::parseStart("2030-05-06T07:08:09");
    app::SessionRecorder recorder(start);
    // Lines that share a frame stand together, and each gap becomes one wait: from 0 to 3 gives
    // "frames 3", from 3 to 10 gives "frames 7", and the length of 12 leaves "frames 2" after the
    // last input. The space in the script's path makes the header quote it.
    recorder.add(0, "touch down 0 10 20");
    recorder.add(0, "touch up 0 10 20");
    recorder.add(3, "axis Vertical 1");
    recorder.add(10, "key back down");
    EXPECT_EQ(recorder.script(12, "my session.txt"),
              "# Recorded session: 12 frames, 4 inputs.\n"
              "# Replay: ironshift --headless --scene GamePlay --seed 7 --screen 1920x1080x96 "
              "--clock 2030-05-06T07:08:09 --save :memory: --script 'my session.txt'\n"
              "touch down 0 10 20\n"
              "touch up 0 10 20\n"
              "frames 3\n"
              "axis Vertical 1\n"
              "frames 7\n"
              "key back down\n"
              "frames 2\n");

    // With an empty Start the header falls back to Splash and seed 1 and leaves out the screen and
    // the clock. With no input at all, the whole length is a single wait.
    app::SessionRecorder quiet({});
    EXPECT_EQ(quiet.script(5, "s.txt"),
              "# Recorded session: 5 frames, 0 inputs.\n"
              "# Replay: ironshift --headless --scene Splash --seed 1 --save :memory: --script "
              "s.txt\nframes 5\n");
}

TEST(SessionRecorderScript, AStoredSaveIsReplayedFromAFreshCopy) {
    app::SessionRecorder::Start start;
    // A replay writes to its save, so the header copies the recorded one first and plays on the
    // copy; the same command can then be run again from the same state.
    start.save = "/tmp/rec.save";
    const std::string text = app::SessionRecorder(start).script(1, "/tmp/rec.txt");
    EXPECT_NE(text.find("# Replay: cp /tmp/rec.save replay.save && ironshift --headless --scene "
                        "Splash --seed 1 --save replay.save --script /tmp/rec.txt\n"),
              std::string::npos)
        << text;
}

TEST_F(RunnerTest, ARecordedScriptRunsEachLineInTheFrameItWasAppliedIn) {
    app::SessionRecorder recorder({});
    recorder.add(0, "press Canvas/Play"); // applied in the first frame
    // A line's frame is the number of frames already run, while the calls count from 1: 4 is
    // applied in the fifth frame, just as 0 is in the first. The release brings its click in that
    // same frame.
    recorder.add(4, "release Canvas/Play");
    ASSERT_TRUE(run(recorder.script(9, "probe.txt"))) << runner().failure();
    EXPECT_EQ(calls, (std::vector<Call>{{"press", 1, true, "Menu"},
                                        {"release", 5, true, "Menu"},
                                        {"click", 5, true, "Menu"}}));
    // Four frames pass before the release and five from it on, which makes the nine given to
    // script().
    EXPECT_EQ(runner().framesRun(), 9);
}

TEST(SessionRecorderSave, CopiesTheStoreAndItsLogOrLeavesNoStaleCopy) {
    fixtures::ChildRunFolder dir("recorder");
    const std::string from = (dir.path / "game.db").string();
    const std::string to = (dir.path / "copy.db").string();
    std::ofstream(from) << "store";
    std::ofstream(from + "-wal") << "log";
    // The source has no -shm file, so this one belongs to an older copy and must go, or it would
    // stand beside a store it does not match.
    std::ofstream(to + "-shm") << "stale";
    std::string error;
    ASSERT_TRUE(app::SessionRecorder::copySave(from, to, error)) << error;
    EXPECT_EQ(fixtures::contentsOf(to), "store");
    EXPECT_EQ(fixtures::contentsOf(to + "-wal"), "log");
    EXPECT_FALSE(std::filesystem::exists(to + "-shm"));

    // A source that does not exist is no error: the copy made above and its log are removed, so a
    // replay starts without a save, as the session did.
    ASSERT_TRUE(app::SessionRecorder::copySave((dir.path / "none.db").string(), to, error));
    EXPECT_FALSE(std::filesystem::exists(to));
    EXPECT_FALSE(std::filesystem::exists(to + "-wal"));
}

// --- A session recorded through the window's input path, replayed headless -----------------

// Panels that never cover the game.
class NoPanels : public window::PanelInput {
public:
    // False from the pointer calls claims no touch for a panel; the recorded session relies on its
    // touches reaching the game.
    bool modal() const override { return false; }
    bool pointerDown(glm::vec2) override { return false; }
    bool pointerUp(glm::vec2) override { return false; }
    void toggleHelp() override {}
    void confirmExit() override {}
    void dismiss() override {}
};

// The game set up as the ironshift binary sets it up for a headless run with `--save :memory:`,
// with the same summary line.
struct Game {
    // Seeds the engine and also goes into the recorded header, so the binary draws the same random
    // numbers as the game here.
    static constexpr std::uint64_t kSeed = 11;

    // The scene source has to be in place before loadScene can find "GamePlay". The hooks capture
    // this, so a Game must stay where it was built.
    Game() {
        engine.random().seed(kSeed);
        engine.setPrefs(std::make_unique<engine::MemoryStore>());
        if (settings.sceneObjectLimit)
            library.setObjectLimit(*settings.sceneObjectLimit);
        engine.setSceneSource(&library);
        hooks.analyticsSeen = [this](const std::string& name) {
            return services.analyticsSeen(name);
        };
        hooks.adCommand = [this](const std::string& word, std::string& error) {
            return services.adCommand(word, error);
        };
        hooks.summary = [this] { return summary(); };
        runner = std::make_unique<app::HeadlessRunner>(engine, hooks);
        // A failed load is only noted as a test failure; the constructor still finishes and the
        // test goes on.
        EXPECT_TRUE(engine.loadScene("GamePlay"));
    }

    // The first active root in this order wins, so a HUD shown together with MainMenu counts as
    // "level". With none of the four active the answer is "none".
    std::string screen() const {
        for (const auto& [root, name] :
             {std::pair{"HUD", "level"}, std::pair{"RobotSelection", "robot_selection"},
              std::pair{"LevelSelection", "level_selection"}, std::pair{"MainMenu", "main_menu"}})
            if (auto* object = engine.find(root); object && object->activeInHierarchy())
                return name;
        return "none";
    }
    std::string summary() {
        const std::string at = screen();
        // The level flags are read only while the HUD is up, since they say nothing about a menu.
        // Complete is asked before failed and wins if both are set. On the main menu at level 0
        // with 50 coins the line is "screen=main_menu level=0 state=none coins=50".
        const std::string state = at != "level"                  ? "none"
                                  : GameConstants::levelComplete ? "complete"
                                  : GameConstants::levelFailed   ? "failed"
                                                                 : "running";
        std::ostringstream out;
        out << "screen=" << at << " level=" << GameConstants::currentLevel << " state=" << state
            << " coins=" << engine.prefs().getInt(MySaveKeys::coins, 0);
        return out.str();
    }

    // The order of these members matters: settings loads with the engine's log and services takes
    // both, so the engine comes first. Destruction runs the other way, and the runner goes before
    // everything it was built on.
    engine::Engine engine;
    platform::Settings settings = platform::Settings::load(
        std::string(IRONSHIFT_CONTENT_DIR) + "/settings.json", engine.log());
    engine::SceneLibrary library{std::string(IRONSHIFT_CONTENT_DIR) + "/scenes"};
    platform::Services services{engine, settings, ":memory:"};
    app::RunnerHooks hooks;
    std::unique_ptr<app::HeadlessRunner> runner;
};

// Touches and keys at chosen frames of a main-menu session: answer the consent question, claim
// the first start's bonus, open the settings, drag the music slider, close them, a press on Play
// dragged off it, the back key, then a tap on Play.
struct Session {
    using Events = std::function<void(window::InputQueue&)>;
    // The key is the frame whose step applies the events; a frame without an entry gets no input.
    std::map<long, Events> at = {
        {0,
         [](auto& q) {
             q.pointerDown(0, {740, 615});
         }},
        {1,
         [](auto& q) {
             q.pointerUp(0, {740, 615});
         }},
        {2,
         [](auto& q) {
             q.pointerDown(0, {960, 780});
         }},
        {3,
         [](auto& q) {
             q.pointerUp(0, {960, 780});
         }},
        {5,
         [](auto& q) {
             q.pointerDown(0, {120, 960});
         }},
        {6,
         [](auto& q) {
             q.pointerUp(0, {120, 960});
         }},
        {12,
         [](auto& q) {
             q.pointerDown(0, {950, 390});
         }},
        {13,
         [](auto& q) {
             // Two moves in one frame; the script is later searched for the second one's place,
             // and this drag is what leaves the music level at 0.75.
             q.pointerMove(0, {1000, 395});
             q.pointerMove(0, {1170, 400});
         }},
        {15,
         [](auto& q) {
             q.pointerUp(0, {1170, 400});
         }},
        {20,
         [](auto& q) {
             // Down and up are queued together, so one frame has to take a whole tap.
             q.pointerDown(2, {1140, 770});
             q.pointerUp(2, {1140, 770});
         }},
        {30,
         [](auto& q) {
             q.pointerDown(0, {960, 500});
         }},
        {33,
         [](auto& q) {
             // The finger leaves the button before it is lifted, so this press must not start
             // Play. The tap at frames 60 and 61 uses the same point and stays on it.
             q.pointerMove(0, {400, 300});
         }},
        {34,
         [](auto& q) {
             q.pointerUp(0, {400, 300});
         }},
        {40, [](auto& q) { q.key(GLFW_KEY_ESCAPE, true); }},
        {42,
         [](auto& q) {
             q.key(GLFW_KEY_ESCAPE, false);
             // W is held from here to frame 50 and shows up in the script as "axis Vertical 1",
             // not as a key.
             q.key(GLFW_KEY_W, true);
         }},
        {50, [](auto& q) { q.key(GLFW_KEY_W, false); }},
        {60,
         [](auto& q) {
             q.pointerDown(1, {960, 500});
         }},
        {61,
         [](auto& q) {
             q.pointerUp(1, {960, 500});
         }},
    };
    // The last input falls in frame 61, which leaves 150 - 61 = 89 frames for the game to move on
    // to its next screen.
    long frames = 150;
};

class RecordedSession : public ::testing::Test {
protected:
    // Plays the session through the input path the window uses and returns its script.
    std::string record(Game& game) {
        auto bindings = window::ControlBindings::load(
            std::string(IRONSHIFT_CONTENT_DIR) + "/settings.json", game.engine.log());
        window::InputQueue queue;
        NoPanels panels;
        app::SessionRecorder::Start start;
        // These values end up in the replay command. The save is left at its default, which the
        // header writes as :memory:, matching the store a Game uses.
        start.scene = "GamePlay";
        start.seed = Game::kSeed;
        start.screen = game.engine.screen();
        start.clock = platform::StandInWallClock::defaultStart();
        app::SessionRecorder recorder(start);
        game.runner->start(nullptr);
        // The hook runs inside step(), where framesRun() does not yet count the current frame, so
        // input of the first frame is recorded at 0.
        const auto hook = game.engine.addInputHook([&] {
            queue.apply(
                game.engine, panels, game.runner->pointers(), bindings,
                [&](const std::string& line) { recorder.add(game.runner->framesRun(), line); });
        });
        Session session;
        for (long frame = 0; frame < session.frames; ++frame) {
            // Events are queued before the step, so the hook applies them in this very frame and
            // not one later.
            if (auto it = session.at.find(frame); it != session.at.end())
                it->second(queue);
            EXPECT_TRUE(game.runner->step());
        }
        // The hook holds references to the queue, panels, bindings and recorder, which end with
        // this function while the game lives on, so it has to come off here.
        game.engine.removeInputHook(hook);
        game.runner->stop();
        return recorder.script(game.runner->framesRun(), scriptPath.string());
    }

    fixtures::ChildRunFolder dir{"session"};
    std::filesystem::path scriptPath = dir.path / "session.txt";
};

TEST_F(RecordedSession, ReplaysHeadlessToTheSameState) {
    std::string text, summary;
    {
        // The block ends the first game, and after it its SavedGameConstants, before the replay's
        // game is built; only the text and the summary are carried over.
        fixtures::SavedGameConstants saved;
        GameConstants::PlayLevel = false;
        Game game;
        text = record(game);
        summary = game.runner->summary();
        // The session did what its input meant: a music level set, and on to the next screen.
        EXPECT_NE(game.screen(), "main_menu");
        // The fallback of -1 is no level the slider could leave, so a value never stored cannot
        // pass for a set one.
        EXPECT_FLOAT_EQ(game.engine.prefs().getFloat(MySaveKeys::musicValue, -1.0f), 0.75f);
        EXPECT_NE(text.find("touch move 0 1170 400"), std::string::npos) << text;
        EXPECT_NE(text.find("key back down"), std::string::npos) << text;
        EXPECT_NE(text.find("axis Vertical 1"), std::string::npos) << text;
    }
    fixtures::SavedGameConstants saved;
    GameConstants::PlayLevel = false;
    Game replay;
    app::ScriptError error;
    // Only the script's lines are used here; the seed, scene and store come from Game, which sets
    // them up as for the recording.
    const auto script = app::Script::parse("session.txt", text, error);
    ASSERT_TRUE(script) << error.line << ": " << error.message << "\n" << text;
    ASSERT_TRUE(replay.runner->run(*script)) << replay.runner->failure();
    EXPECT_EQ(replay.runner->summary(), summary);
    EXPECT_FLOAT_EQ(replay.engine.prefs().getFloat(MySaveKeys::musicValue, -1.0f), 0.75f);
    EXPECT_EQ(replay.runner->framesRun(), Session{}.frames);
}

TEST_F(RecordedSession, TheBinaryReplaysItToTheSameSummary) {
    std::string text, summary;
    {
        fixtures::SavedGameConstants saved;
        GameConstants::PlayLevel = false;
        Game game;
        text = record(game);
        summary = game.runner->summary();
    }
    // The stream is a temporary, so the file is written out and closed before the child process
    // opens it.
    std::ofstream(scriptPath) << text;
    // The command line the header gives, with the binary under test.
    const std::string marker = "# Replay: ironshift ";
    const auto start = text.find(marker);
    ASSERT_NE(start, std::string::npos) << text;
    // Takes the text between the marker and the end of its line. Words are split at white space
    // alone, so this needs a script path that the header leaves unquoted.
    std::istringstream words(
        text.substr(start + marker.size(), text.find('\n', start) - start - marker.size()));
    std::vector<std::string> args{IRONSHIFT_BINARY};
    for (std::string word; words >> word;)
        args.push_back(word);
    const auto child = fixtures::runChild(args, dir.path);
    ASSERT_EQ(child.status, 0) << child.err;
    const auto lines = fixtures::linesOf(child.out);
    ASSERT_FALSE(lines.empty());
    // The summary is the last line the binary prints, so any output before it does not matter.
    EXPECT_EQ(lines.back(), summary);
}

} // namespace
