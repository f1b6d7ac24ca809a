#include "GameSession.h"

#include "HeadlessRunner.h"
#include "Options.h"
#include "Script.h"
#include "engine/Engine.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/scene/SceneLibrary.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInWallClock.h"
#include "state/GameConstants.h"
#include "state/MySaveKeys.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace app {
namespace {

constexpr const char* kMemoryOnly = ":memory:";
constexpr long kDemoFrames = 600; // ten seconds when nothing says how long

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
    for (const auto& [root, screen] : screens)
        if (auto* object = engine.find(root); object && object->activeInHierarchy())
            return screen;
    return "none";
}

// The level's end flags mean something only while a level is up; the menus have no state.
std::string levelState(const std::string& screen) {
    if (screen != "level")
        return "none";
    if (GameConstants::levelComplete)
        return "complete";
    if (GameConstants::levelFailed)
        return "failed";
    return "running";
}

} // namespace

int runGame(const Options& options) {
    engine::Engine engine;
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
    engine.setPrefs(openStore(options, engine.log()));

    const platform::Settings settings =
        platform::Settings::load(options.content + "/settings.json", engine.log());
    engine::SceneLibrary library(options.content + "/scenes");
    if (settings.sceneObjectLimit)
        library.setObjectLimit(*settings.sceneObjectLimit);
    engine.setSceneSource(&library);
    platform::Services services(engine, settings, options.save == kMemoryOnly ? kMemoryOnly : "");

    if (!options.headless && displayAvailable())
        engine.log().write("No window front end in this build yet; running headless");

    std::optional<Script> script;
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
    if (options.clock)
        services.clock().setStart(*options.clock);

    RunnerHooks hooks;
    hooks.analyticsSeen = [&](const std::string& name) { return services.analyticsSeen(name); };
    hooks.adCommand = [&](const std::string& word, std::string& error) {
        return services.adCommand(word, error);
    };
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

    if (!engine.loadScene(options.scene)) {
        std::fprintf(stderr, "ironshift: scene \"%s\" could not be loaded (see the log)\n",
                     options.scene.c_str());
        return 2;
    }

    bool passed = true;
    if (script) {
        passed = runner.run(*script);
        if (!passed)
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
    } else {
        long frames = kDemoFrames;
        if (options.frames)
            frames = *options.frames;
        else if (options.seconds)
            frames = static_cast<long>(*options.seconds / HeadlessRunner::kFrame + 0.5);
        runner.runFrames(frames);
    }
    engine.quit();
    std::printf("%s\n", runner.summary().c_str());
    return passed ? 0 : 1;
}

} // namespace app
