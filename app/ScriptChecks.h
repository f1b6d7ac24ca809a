/*
 * Compares what a script line expects with the state of a running game and reports both as text.
 * `evaluate` takes the `Check` variant, and there is one call operator for each of its
 * alternatives, so the object can itself be the visitor. Nothing is owned here: engine, hooks and
 * raises are held by reference, and every method is const.
 */
#pragma once
#include "RunnerHooks.h"
#include "ScriptCommands.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

class RaiseLog;

// Evaluates the checks of `expect` and `until` against the running game.
class ScriptChecks {
public:
    struct Result {
        std::string expected;
        std::optional<std::string> found; // empty when the check holds
    };

    ScriptChecks(engine::Engine& engine, const RunnerHooks& hooks, const RaiseLog& raises)
        : engine_(engine), hooks_(hooks), raises_(raises) {}

    // A new alternative in `Check` needs a call operator of its own below.
    Result evaluate(const Check& check) const;

    Result operator()(const ActiveCheck& c) const;
    Result operator()(const PrefCheck& c) const;
    Result operator()(const NoPrefCheck& c) const;
    Result operator()(const ConstCheck& c) const;
    Result operator()(const TextCheck& c) const;
    Result operator()(const FillCheck& c) const;
    Result operator()(const LogCheck& c) const;
    Result operator()(const AnalyticsCheck& c) const;
    Result operator()(const TimeScaleCheck& c) const;
    Result operator()(const InteractableCheck& c) const;
    Result operator()(const SceneCheck& c) const;
    Result operator()(const PlayingCheck& c) const;
    Result operator()(const VolumeCheck& c) const;
    Result operator()(const PositionCheck& c) const;
    Result operator()(const RaisedCheck& c) const;

private:
    // All three must outlive this object.
    engine::Engine& engine_;
    const RunnerHooks& hooks_;
    const RaiseLog& raises_;
};

} // namespace app
