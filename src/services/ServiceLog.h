#pragma once
#include <functional>
#include <string>

// Diagnostic lines of the ad and analytics facades, and the guard that keeps SDK failures away
// from the game.
class ServiceLog {
public:
    // To the running engine's log; dropped when no engine runs.
    static void write(const std::string& line);
    // Runs an SDK call; a failure is written as "<what> failed: <reason>" and goes no further.
    static void guard(const std::string& what, const std::function<void()>& call);
};
