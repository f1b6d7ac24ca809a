#pragma once
#include "Script.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

// What the runner asks of the game beyond the engine.
struct RunnerHooks {
    std::function<std::optional<std::string>(const std::string& name)> constValue;
    std::function<bool(const std::string& name)> analyticsSeen;
    // Drives the ad stand-in; false with `error` set when the command cannot be carried out.
    std::function<bool(const std::string& word, std::string& error)> adCommand;
    std::function<std::string()> summary;
};

// Steps the engine at a fixed 1/60 s and feeds it a script. Commands run in the input phase of
// a frame, so what they trigger behaves as a real press would (a reload applies at frame end).
class HeadlessRunner {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // `steer` stops feeding the axes once the player is this close to its target (metres, on
    // the ground plane).
    static constexpr float kSteerReach = 2.0f;

    HeadlessRunner(engine::Engine& engine, RunnerHooks hooks);

    // Runs the script to its end; false (with failure() set) when a check or a command failed.
    bool run(const Script& script);
    // Runs a number of frames without a script.
    void runFrames(long frames);

    const std::string& failure() const { return failure_; }
    long framesRun() const { return frames_; }
    std::string summary() const;

private:
    enum class Outcome { Next, Wait, Retry, Failed };

    Outcome execute(const ScriptCommand& cmd);
    // An expect check: empty when it holds, else what was found.
    std::optional<std::string> check(const std::vector<std::string>& args, std::string& expected);
    void fail(const ScriptCommand& cmd, const std::string& message);
    // Feeds the movement axes toward the steering target; stops within reach.
    void steer();
    void frame();

    engine::Engine& engine_;
    RunnerHooks hooks_;
    const Script* script_ = nullptr;
    std::size_t next_ = 0;
    long waitFrames_ = 0;
    double untilDeadline_ = -1; // real time at which a running `until` fails
    engine::Ref<engine::GameObject> steerTarget_;
    const ScriptCommand* steerCommand_ = nullptr;
    std::string failure_;
    long frames_ = 0;
};

} // namespace app
