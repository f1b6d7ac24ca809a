#pragma once
#include "HeadlessRunner.h"
#include "Options.h"
#include "Script.h"
#include "SessionRecorder.h"
#include "engine/Engine.h"
#include "window/WindowApp.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SceneLibrary;
}

namespace platform {
class Services;
}

namespace app {

// Sets up the engine, the save store, the scenes and the platform stand-ins, runs the game as
// the options ask and returns the process exit status. On a desktop it returns when the run is
// over; in a page it starts the browser's frame loop and returns at once (the summary follows
// when the run ends).
int runGame(const Options& options);

// One run of the game: set up whole by start(), then driven to its end either at once (run()) or
// one display frame at a time by a loop that must not block (frame(), then finish()).
class GameSession {
public:
    // Null with `status` set to the exit status when the run cannot start (bad files, a script
    // that does not read, no window when one is needed).
    static std::unique_ptr<GameSession> start(const Options& options, int& status);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // To the end of the run; the exit status.
    int run();
    // Windowed runs only: one display frame; false once the run is over.
    bool frame();
    // After the last frame: the reports and the summary line on standard output; the exit status.
    int finish();
    bool windowed() const { return windowApp_ != nullptr; }
    // The summary line as it would read if the run ended now, kept until the next call.
    const std::string& summaryNow();

private:
    explicit GameSession(const Options& options);
    int setUp();
    int startWindowed();

    Options options_;
    engine::Engine engine_;
    std::string recordedSave_;
    std::unique_ptr<engine::SceneLibrary> library_;
    std::unique_ptr<platform::Services> services_;
    std::optional<Script> script_;
    std::optional<std::chrono::system_clock::time_point> clockStart_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::unique_ptr<window::WindowApp> windowApp_;
    std::optional<SessionRecorder> recorder_;
    window::WindowRun windowRun_;
    std::optional<long> frames_;
    const Script* shown_ = nullptr;
    std::string summaryNow_;
    bool begun_ = false; // frame() has begun the window's run
    bool passed_ = true;
    bool recordCreated_ = false; // the recording's file was made by this run
};

} // namespace app
