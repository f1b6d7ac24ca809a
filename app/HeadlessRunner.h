#pragma once
#include "RaiseLog.h"
#include "RunnerHooks.h"
#include "Script.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

// Steps the engine at a fixed 1/60 s and feeds it a script. Commands run in the input phase of
// a frame, so what they trigger behaves as a real press would (a reload applies at frame end).
// From construction on it records the raises of the game's named channels (it is the one
// channel watcher while it lives).
class HeadlessRunner {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // `steer` stops feeding the axes once the player is this close to its target (metres, on
    // the ground plane).
    static constexpr float kSteerReach = 2.0f;

    HeadlessRunner(engine::Engine& engine, RunnerHooks hooks);
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the script to its end; false (with failure() set) when a check or a command failed.
    bool run(const Script& script);
    // Runs a number of frames without a script.
    void runFrames(long frames);

    const std::string& failure() const { return failure_; }
    long framesRun() const { return frames_; }
    const RaiseLog& raises() const { return raises_; }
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

    engine::Engine& engine_;
    RunnerHooks hooks_;
    RaiseLog raises_;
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
