#include "GameSession.h"

#include "AdSuspension.h"
#include "engine/QuotedInput.h"

#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/scene/SceneLibrary.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAnalytics.h"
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

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() = default;

std::unique_ptr<GameSession> GameSession::start(const Options& options, int& status) {
    std::unique_ptr<GameSession> session(new GameSession(options));
    status = session->setUp();
    if (status != 0) {
        // A run that never began leaves no empty recording behind.
        if (session->recordCreated_)
            SessionRecorder::remove(options.record);
        return nullptr;
    }
    return session;
}

int GameSession::setUp() {
    const Options& options = options_;
    engine::Engine& engine = engine_;
    engine.random().seed(options.seed);
    // A script may check any line written in its run; without one, only recent lines are kept.
    engine.log().keepAll(!options.script.empty());
    engine.log().addSink(engine::Log::stderrSink());
    if (!options.logFile.empty()) {
        auto sink = engine::Log::fileSink(options.logFile);
        if (!sink) {
            std::fprintf(stderr, "ironshift: cannot write the log file %s\n",
                         engine::clippedInput(options.logFile).c_str());
            return 2;
        }
        engine.log().addSink(std::move(sink));
    }
    // A recording that cannot be written is found now, not after the session was played.
    if (!options.record.empty()) {
        std::string error;
        if (!SessionRecorder::create(options.record, recordCreated_, error)) {
            std::fprintf(stderr, "ironshift: %s\n", error.c_str());
            return 2;
        }
    }
    // A recorded session replays from the save as it was before the game touched it.
    recordedSave_ = kMemoryOnly;
    if (!options.record.empty() && options.save != kMemoryOnly) {
        const std::string save =
            options.save.empty() ? engine::SqliteStore::defaultPath() : options.save;
        recordedSave_ = options.record + ".save";
        std::string error;
        if (save.empty() || !SessionRecorder::copySave(save, recordedSave_, error)) {
            std::fprintf(stderr,
                         "ironshift: cannot keep a copy of the save for the recording: %s\n",
                         error.c_str());
            return 2;
        }
    }
    engine.setPrefs(openStore(options, engine.log()));

    const platform::Settings settings =
        platform::Settings::load(options.content + "/settings.json", engine.log());
    library_ = std::make_unique<engine::SceneLibrary>(options.content + "/scenes");
    if (settings.sceneObjectLimit)
        library_->setObjectLimit(*settings.sceneObjectLimit);
    library_->setMemoryBudget(settings.sceneMemoryBudgetBytes());
    engine.setSceneSource(library_.get());
    services_ = std::make_unique<platform::Services>(
        engine, settings, options.save == kMemoryOnly ? kMemoryOnly : "");
    platform::Services& services = *services_;
    services.analytics().keepAll(!options.script.empty()); // as the log: what a script checks

    if (!options.script.empty()) {
        ScriptError error;
        script_ = Script::load(options.script, error);
        if (!script_) {
            std::fprintf(stderr, "%s:%d: %s\n", engine::clippedInput(options.script).c_str(),
                         error.line, error.message.c_str());
            return error.line == 0 ? 2 : 1; // no line: the file itself could not be read
        }
    }

    if (options.screen)
        engine.screen() = *options.screen;
    // A recorded session keeps the frame-driven clock, started now, so its replay can be
    // started at the same moment with `--clock`.
    clockStart_ = options.clock;
    if (!options.record.empty() && !clockStart_)
        clockStart_ =
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    if (clockStart_)
        services.clock().setStart(*clockStart_);

    RunnerHooks hooks;
    hooks.analyticsSeen = [&services](const std::string& name) {
        return services.analyticsSeen(name);
    };
    hooks.adCommand = [&services](const std::string& word, std::string& error) {
        return services.adCommand(word, error);
    };
    hooks.summary = [&engine] {
        const std::string screen = activeScreen(engine);
        std::ostringstream out;
        out << "screen=" << screen << " level=" << GameConstants::currentLevel
            << " state=" << levelState(screen)
            << " coins=" << engine.prefs().getInt(MySaveKeys::coins, 0);
        return out.str();
    };
    hooks.advanceClock = [&services](double seconds, std::string& error) {
        if (services.clock().advance(platform::StandInWallClock::Seconds{seconds}))
            return true;
        error = "clock advance: the clock would leave the years " +
                std::to_string(platform::StandInWallClock::kFirstYear) + " to " +
                std::to_string(platform::StandInWallClock::kLastYear);
        return false;
    };
    // Made before the first load, so a script sees the raises of the scene's first moments.
    runner_ = std::make_unique<HeadlessRunner>(engine, std::move(hooks));

    // The window opens before the first load, so the scene is created with the window's clock.
    if (options.window || (!options.headless && displayAvailable())) {
        window::WindowConfig config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        config.fullscreen = options.fullscreen;
        config.settingsFile = options.content + "/settings.json";
        config.screenshot = options.screenshot;
        config.benchFrames = options.benchFrames;
        config.benchBoxes = options.benchBoxes;
        config.systemServices = options.record.empty() && !options.clock;
        if (!options.screen)
            engine.screen() = {config.width, config.height, 96.0f};
        std::string error;
        windowApp_ = window::WindowApp::open(engine, services, config, error);
        if (!windowApp_) {
            if (options.window) {
                std::fprintf(stderr, "ironshift: %s\n", error.c_str());
                return 2;
            }
            engine.log().write("No window (" + error + "); running headless");
        }
    }
    if (!windowApp_ &&
        (!options.screenshot.empty() || !options.record.empty() || options.benchFrames)) {
        std::fprintf(stderr, "ironshift: --screenshot, --record and --bench-frames need a "
                             "window, and none could be opened\n");
        return 2;
    }

    if (!engine.loadScene(options.scene)) {
        std::fprintf(stderr, "ironshift: scene %s could not be loaded (see the log)\n",
                     engine::quotedInput(options.scene).c_str());
        return 2;
    }
    return windowApp_ ? startWindowed() : 0;
}

int GameSession::startWindowed() {
    if (!options_.record.empty()) {
        SessionRecorder::Start start;
        start.scene = options_.scene;
        start.seed = options_.seed;
        start.screen = engine_.screen();
        start.clock = clockStart_;
        start.save = recordedSave_;
        recorder_.emplace(std::move(start));
    }
    shown_ = script_ ? &*script_ : nullptr;
    // A measured run's script only sets the scene up and the measured frames follow it, unless
    // the script's own play is what is measured.
    if (shown_ && options_.benchFrames && !options_.benchPlay) {
        if (!runner_->run(*shown_)) {
            std::fprintf(stderr, "%s\n", runner_->failure().c_str());
            return 1;
        }
        shown_ = nullptr;
        engine_.log().keepAll(false); // nothing checks the measured frames' lines
        services_->analytics().keepAll(false);
    }
    frames_ = shown_ || options_.benchFrames ? std::nullopt : framesToRun(options_, true);
    runner_->start(shown_);
    windowRun_.framesRun = [this] { return runner_->framesRun(); };
    windowRun_.router = &runner_->pointers();
    windowRun_.logicFrame = [this] {
        if (frames_ && runner_->framesRun() >= *frames_)
            return false;
        // With a script: false once it has ended or failed.
        return logicFrameBehindAds(engine_, services_->mediation(),
                                   [this] { return runner_->step(); });
    };
    if (recorder_)
        windowRun_.record = [this](long frame, const std::string& line) {
            recorder_->add(frame, line);
        };
    return 0;
}

int GameSession::run() {
    if (windowApp_) {
        passed_ = windowApp_->run(windowRun_);
        return finish();
    }
    if (script_) {
        passed_ = runner_->run(*script_);
        if (!passed_)
            std::fprintf(stderr, "%s\n", runner_->failure().c_str());
    } else {
        runner_->runFrames(*framesToRun(options_, false));
    }
    return finish();
}

bool GameSession::frame() {
    if (!begun_) {
        windowApp_->begin(windowRun_);
        begun_ = true;
    }
    return windowApp_->frame();
}

const std::string& GameSession::summaryNow() {
    summaryNow_ = runner_->summary();
    return summaryNow_;
}

int GameSession::finish() {
    if (windowApp_) {
        if (begun_)
            passed_ = windowApp_->end() && passed_;
        for (const std::string& line : windowApp_->report())
            std::printf("bench: %s\n", line.c_str());
        if (shown_ && !runner_->failure().empty()) {
            passed_ = false;
            std::fprintf(stderr, "%s\n", runner_->failure().c_str());
        }
        std::string error;
        if (recorder_ && !recorder_->write(options_.record, runner_->framesRun(), error)) {
            std::fprintf(stderr, "ironshift: %s\n", error.c_str());
            passed_ = false;
        }
    }
    engine_.quit(); // while the window's clock and opener are still in the service table
    windowApp_.reset();
    std::printf("%s\n", runner_->summary().c_str());
    std::fflush(stdout);
    return passed_ ? 0 : 1;
}

} // namespace app
