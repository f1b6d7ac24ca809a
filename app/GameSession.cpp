/*
 * Builds one game run from the options and turns its outcome into an exit status. runGame prepares
 * the log, the save store, the services, the script and the clock before the first scene loads,
 * because each of these can affect what the scene does on start. A HeadlessRunner advances the
 * logic in both modes; with a window, the window's loop calls it through callbacks, otherwise it
 * is driven directly. Failures in setup mostly return 2, while a failed script, window run or
 * recording returns 1. Many objects here refer to earlier locals, so the order of declarations
 * matters.
 */
#include "GameSession.h"

#include "HeadlessRunner.h"
#include "Options.h"
#include "Script.h"
#include "SessionRecorder.h"
#include "engine/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/scene/SceneLibrary.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInWallClock.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"
#include "window/WindowApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace app {
namespace {

constexpr const char* kMemoryOnly = ":memory:";
constexpr long kDemoFrames = 600; // ten seconds when nothing says how long

// Tries the choices in order: memory when asked for, then the given path, then the default path.
// Finding no default path is logged and falls back to memory, so the game still runs.
std::unique_ptr<engine::Prefs> openStore(const Options& options, engine::Log& log) {
    if (options.save == kMemoryOnly)
        return std::make_unique<engine::MemoryStore>();
    const std::string path =
        options.save.empty() ? engine::SqliteStore::defaultPath() : options.save;
    if (path.empty()) {
        log.write("No folder for the save store could be found; progress is kept in memory only");
        return std::make_unique<engine::MemoryStore>();
    }
    return std::make_unique<engine::SqliteStore>(path, log);
}

bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (display && *display) || (wayland && *wayland);
}

// Which screen of the gameplay scene is up, by its root object.
std::string activeScreen(const engine::Engine& engine) {
    static const std::pair<const char*, const char*> screens[] = {
        {"HUD", "level"},
        {"RobotSelection", "robot_selection"},
        {"LevelSelection", "level_selection"},
        {"MainMenu", "main_menu"},
    };
    // The first active root wins, so "level" is reported while HUD is active even if a menu root
    // is active too. Roots that are missing from the scene are passed over.
    for (const auto& [root, screen] : screens)
        if (auto* object = engine.find(root); object && object->activeInHierarchy())
            return screen;
    return "none";
}

// The level's end flags mean something only while a level is up; the menus have no state.
std::string levelState(const std::string& screen) {
    if (screen != "level")
        return "none";
    // Tested before levelFailed, so a level with both flags set reports "complete".
    if (GameConstants::levelComplete)
        return "complete";
    if (GameConstants::levelFailed)
        return "failed";
    return "running";
}

// How long a run lasts when nothing but a window would end it: frames, or none for "until the
// window closes".
std::optional<long> framesToRun(const Options& options, bool windowed) {
    // An exact frame count takes precedence over a length in seconds.
    if (options.frames)
        return *options.frames;
    // Adding 0.5 before the cast rounds to the nearest frame: at 60 frames a second, 0.51 s is
    // 30.6 frames and becomes 31.
    if (options.seconds)
        return static_cast<long>(*options.seconds / HeadlessRunner::kFrame + 0.5);
    // A screenshot run needs an end of its own, so it takes the demo length even with a window.
    if (windowed && options.screenshot.empty())
        return std::nullopt;
    return kDemoFrames;
}

} // namespace

int runGame(const Options& options) {
    engine::Engine engine;
    // Seeded before anything is loaded, so runs with the same seed start from the same random
    // state.
    engine.random().seed(options.seed);
    engine.log().addSink(engine::Log::stderrSink());
    if (!options.logFile.empty()) {
        auto sink = engine::Log::fileSink(options.logFile);
        if (!sink) {
            std::fprintf(stderr, "ironshift: cannot write the log file %s\n",
                         options.logFile.c_str());
            return 2;
        }
        engine.log().addSink(std::move(sink));
    }
    // A recorded session replays from the save as it was before the game touched it.
    std::string recordedSave = kMemoryOnly;
    // A session kept in memory has no file to copy, and its recording names the memory store
    // instead.
    if (!options.record.empty() && options.save != kMemoryOnly) {
        // Must choose the same path as openStore, or the recording would keep a different save
        // from the one played.
        const std::string save =
            options.save.empty() ? engine::SqliteStore::defaultPath() : options.save;
        recordedSave = options.record + ".save";
        std::string error;
        // Recording needs a real copy, so a missing path ends the run here, whereas openStore
        // would carry on in memory.
        if (save.empty() || !SessionRecorder::copySave(save, recordedSave, error)) {
            std::fprintf(stderr,
                         "ironshift: cannot keep a copy of the save for the recording: %s\n",
                         error.c_str());
            return 2;
        }
    }
    // Opened after the copy above, so nothing done through the store can show up in it.
    engine.setPrefs(openStore(options, engine.log()));

    const platform::Settings settings =
        platform::Settings::load(options.content + "/settings.json", engine.log());
    engine::SceneLibrary library(options.content + "/scenes");
    if (settings.sceneObjectLimit)
        library.setObjectLimit(*settings.sceneObjectLimit);
    // The engine receives the address of a local, so library has to stay alive through every scene
    // load.
    engine.setSceneSource(&library);
    platform::Services services(engine, settings, options.save == kMemoryOnly ? kMemoryOnly : "");

    std::optional<Script> script;
    // Read before the window and the scene exist, so a malformed script ends the run early with
    // its path and line.
    if (!options.script.empty()) {
        ScriptError error;
        script = Script::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), error.line,
                         error.message.c_str());
            return error.line == 0 ? 2 : 1; // no line: the file itself could not be read
        }
    }

    if (options.screen)
        engine.screen() = *options.screen;
    // A recorded session keeps the frame-driven clock, started now, so its replay can be
    // started at the same moment with `--clock`.
    std::optional<std::chrono::system_clock::time_point> clockStart = options.clock;
    // An explicit clock option is kept as given. Otherwise the present time is cut to whole
    // seconds, so 12:00:05.7 becomes 12:00:05. The same value sets the services' clock and is
    // written into the recording.
    if (!options.record.empty() && !clockStart)
        clockStart =
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    if (clockStart)
        services.clock().setStart(*clockStart);

    // The hooks capture locals by reference and are passed to the runner by value, so they must
    // all be filled in before it is constructed.
    RunnerHooks hooks;
    hooks.analyticsSeen = [&](const std::string& name) { return services.analyticsSeen(name); };
    hooks.adCommand = [&](const std::string& word, std::string& error) {
        return services.adCommand(word, error);
    };
    // Gives a line such as "screen=level level=3 state=running coins=120", with 0 for coins when
    // the store has no such key.
    hooks.summary = [&] {
        const std::string screen = activeScreen(engine);
        std::ostringstream out;
        out << "screen=" << screen << " level=" << GameConstants::currentLevel
            << " state=" << levelState(screen)
            << " coins=" << engine.prefs().getInt(MySaveKeys::coins, 0);
        return out.str();
    };
    hooks.advanceClock = [&](double seconds, std::string& error) {
        if (services.clock().advance(platform::StandInWallClock::Seconds{seconds}))
            return true;
        error = "clock advance: the clock would leave the years " +
                std::to_string(platform::StandInWallClock::kFirstYear) + " to " +
                std::to_string(platform::StandInWallClock::kLastYear);
        return false;
    };
    // Made before the first load, so a script sees the raises of the scene's first moments.
    HeadlessRunner runner(engine, hooks);

    // The window opens before the first load, so the scene is created with the window's clock.
    std::unique_ptr<window::WindowApp> windowApp;
    // An explicit window request is tried even where no display was detected; otherwise a window
    // is the default wherever there is one.
    if (options.window || (!options.headless && displayAvailable())) {
        window::WindowConfig config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        config.settingsFile = options.content + "/settings.json";
        config.screenshot = options.screenshot;
        config.benchFrames = options.benchFrames;
        config.benchBoxes = options.benchBoxes;
        // Recorded runs and runs with a given clock stay on the frame-driven clock, since real
        // time would differ at each replay.
        config.systemServices = options.record.empty() && !options.clock;
        // A screen given in the options was applied earlier and must not be replaced by the
        // window's size.
        if (!options.screen)
            engine.screen() = {config.width, config.height, 96.0f};
        std::string error;
        windowApp = window::WindowApp::open(engine, services, config, error);
        if (!windowApp) {
            // Failing to open is fatal only when the window was asked for; a window tried by
            // default gives way to a headless run.
            if (options.window) {
                std::fprintf(stderr, "ironshift: %s\n", error.c_str());
                return 2;
            }
            engine.log().write("No window (" + error + "); running headless");
        }
    }
    // Tested after the fallback, so it covers both a headless request and a window that failed to
    // open.
    if (!windowApp &&
        (!options.screenshot.empty() || !options.record.empty() || options.benchFrames)) {
        std::fprintf(stderr, "ironshift: --screenshot, --record and --bench-frames need a "
                             "window, and none could be opened\n");
        return 2;
    }

    if (!engine.loadScene(options.scene)) {
        std::fprintf(stderr, "ironshift: scene \"%s\" could not be loaded (see the log)\n",
                     options.scene.c_str());
        return 2;
    }

    bool passed = true;
    if (windowApp) {
        std::optional<SessionRecorder> recorder;
        if (!options.record.empty()) {
            SessionRecorder::Start start;
            start.scene = options.scene;
            start.seed = options.seed;
            start.screen = engine.screen();
            start.clock = clockStart;
            start.save = recordedSave;
            // Filled from the values in effect just before the first frame, so the replay can
            // begin in the same state.
            recorder.emplace(std::move(start));
        }
        const Script* shown = script ? &*script : nullptr;
        // A measured run's script only sets the scene up; the measured frames follow it.
        if (shown && options.benchFrames) {
            // Runs the setup script to its end here, outside the window's loop. Clearing shown
            // afterwards makes the runner start again without a script.
            if (!runner.run(*shown)) {
                std::fprintf(stderr, "%s\n", runner.failure().c_str());
                return 1;
            }
            shown = nullptr;
        }
        // No frame limit is set when a script or the measured run decides the end.
        const std::optional<long> frames =
            shown || options.benchFrames ? std::nullopt : framesToRun(options, true);
        runner.start(shown);
        window::WindowRun run;
        run.framesRun = [&] { return runner.framesRun(); };
        run.router = &runner.pointers();
        run.logicFrame = [&] {
            // Tested before stepping, so a limit of N gives exactly N frames and a limit of 0
            // gives none.
            if (frames && runner.framesRun() >= *frames)
                return false;
            return runner.step(); // with a script: false once it has ended or failed
        };
        if (recorder)
            run.record = [&](long frame, const std::string& line) { recorder->add(frame, line); };
        const bool shot = windowApp->run(run);
        for (const std::string& line : windowApp->report())
            std::printf("bench: %s\n", line.c_str());
        // The callback merely stops at a failed script; the failure text is what separates that
        // from a normal end.
        if (shown && !runner.failure().empty()) {
            passed = false;
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
        }
        std::string error;
        // Written even after a failed script, with the total number of frames run.
        if (recorder && !recorder->write(options.record, runner.framesRun(), error)) {
            std::fprintf(stderr, "ironshift: %s\n", error.c_str());
            passed = false;
        }
        passed = passed && shot;
        engine.quit(); // while the window's clock and opener are still in the service table
        windowApp.reset();
        std::printf("%s\n", runner.summary().c_str());
        return passed ? 0 : 1;
    } else if (script) {
        passed = runner.run(*script);
        if (!passed)
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
    } else {
        // Safe to dereference: without a window framesToRun always gives a number, at least the
        // demo length by default.
        runner.runFrames(*framesToRun(options, false));
    }
    engine.quit();
    std::printf("%s\n", runner.summary().c_str());
    return passed ? 0 : 1;
}

} // namespace app
