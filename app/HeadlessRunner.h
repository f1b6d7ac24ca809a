#pragma once
#include "RaiseLog.h"
#include "RunnerHooks.h"
#include "Script.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/PointerRouter.h"

#include <cstdint>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

// Steps the engine at a fixed 1/60 s and feeds it a script. Commands run in the input phase of
// a frame, so what they trigger behaves as a real press would (a reload applies at frame end).
// From construction on it records the raises of the game's named channels (it is the one
// channel watcher while it lives). It owns the pointer router that `touch` lines, and the window's
// pointers, go through.
//
// A run is `start` then `step` once a frame until it returns false; `run` does both. The window
// front end steps it at its own pace, with or without a script.
class HeadlessRunner {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // `steer` stops feeding the axes once the player is this close to its target (metres, on
    // the ground plane).
    static constexpr float kSteerReach = 2.0f;

    HeadlessRunner(engine::Engine& engine, RunnerHooks hooks);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the script to its end; false (with failure() set) when a check or a command failed.
    bool run(const Script& script);
    // Begins a run of the script (kept by pointer: it must outlive the run), or of no script.
    void start(const Script* script);
    // Runs one frame unless the script has already ended or failed; true while the script goes
    // on after it (always, without a script).
    bool step();
    // Ends the run: the script's commands no longer run in the frames after.
    void stop();
    // Runs a number of frames without a script.
    void runFrames(long frames);

    const std::string& failure() const { return failure_; }
    long framesRun() const { return frames_; }
    const RaiseLog& raises() const { return raises_; }
    engine::PointerRouter& pointers() { return pointers_; }
    std::string summary() const;

private:
    enum class Outcome { Next, Wait, Retry, Failed };

    Outcome execute(const ScriptCommand& cmd);
    Outcome perform(const WaitSeconds& c);
    Outcome perform(const WaitFrames& c);
    Outcome perform(const ControlCommand& c);
    Outcome perform(const SlideCommand& c);
    Outcome perform(const SteerCommand& c);
    Outcome perform(const AxisCommand& c);
    Outcome perform(const TouchCommand& c);
    Outcome perform(const BackKeyCommand& c);
    Outcome perform(const AdCommand& c);
    Outcome perform(const SetPrefCommand& c);
    Outcome perform(const SetConstCommand& c);
    Outcome perform(const LoadCommand& c);
    Outcome perform(const ScreenCommand& c);
    Outcome perform(const ClockCommand& c);
    Outcome perform(const ExpectCommand& c);
    Outcome perform(const UntilCommand& c);

    Outcome waitFrames(long frames);
    Outcome fail(const std::string& message);
    void fail(const ScriptCommand& cmd, const std::string& message);
    // Feeds the movement axes toward the steering target; stops within reach.
    void steer();
    void frame();
    void inputPhase();
    bool scriptRunning() const;

    engine::Engine& engine_;
    RunnerHooks hooks_;
    RaiseLog raises_;
    engine::PointerRouter pointers_;
    std::uint64_t hook_ = 0; // the input hook of a started run
    const Script* script_ = nullptr;
    const ScriptCommand* current_ = nullptr; // the command being executed
    std::size_t next_ = 0;
    long waitFrames_ = 0;
    double untilDeadline_ = -1; // real time at which a running `until` fails
    engine::Ref<engine::GameObject> steerTarget_;
    const ScriptCommand* steerCommand_ = nullptr;
    std::string failure_;
    long frames_ = 0;
};

} // namespace app
