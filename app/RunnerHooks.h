#pragma once
#include <functional>
#include <string>

namespace app {

// What the runner asks of the game beyond the engine.
struct RunnerHooks {
    std::function<bool(const std::string& name)> analyticsSeen;
    // Drives the ad stand-in; false with `error` set when the command cannot be carried out.
    std::function<bool(const std::string& word, std::string& error)> adCommand;
    std::function<std::string()> summary;
    // Moves the wall clock by a number of seconds; false with `error` set when it cannot.
    std::function<bool(double seconds, std::string& error)> advanceClock;
};

} // namespace app
