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
};

} // namespace app
