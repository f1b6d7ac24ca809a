#pragma once
#include "engine/Screen.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Turns the input a window session applied into a runner script that replays the session
// headless: each line at the frame it was applied in, `frames N` between, and a last wait so
// the replay runs as many frames as the session did. The header names the command line that
// replays it.
class SessionRecorder {
public:
    // What the replay must start from to meet the same game.
    struct Start {
        std::string scene = "Splash";
        std::uint64_t seed = 1;
        std::optional<engine::Screen> screen;
        std::optional<std::chrono::system_clock::time_point> clock; // the wall clock's start
        // A copy of the save store as it was when the session began (see copySave), or
        // ":memory:" for a session that kept none.
        std::string save = ":memory:";
    };

    explicit SessionRecorder(Start start) : start_(std::move(start)) {}

    // `frame`: the logic frames completed before the one the line was applied in.
    void add(long frame, std::string line);
    std::size_t size() const { return lines_.size(); }

    // The script of a session that ran `framesRun` logic frames; `scriptPath` is where it will
    // be written, for the header's command line.
    std::string script(long framesRun, const std::string& scriptPath) const;
    bool write(const std::string& path, long framesRun, std::string& error) const;
    // Makes sure the recording can be written before the session begins: opens the file,
    // creating it if it is not there (`created` then true), and leaves what it holds.
    static bool create(const std::string& path, bool& created, std::string& error);
    // Takes away a recording create() made for a session that did not run.
    static void remove(const std::string& path);

    // Copies the save store file (with its write-ahead log, if one was left) before the game
    // opens it; with no file there, makes sure no stale copy is left either.
    static bool copySave(const std::string& from, const std::string& to, std::string& error);
    // "YYYY-MM-DDTHH:MM:SS" (UTC), as --clock takes it.
    static std::string clockText(std::chrono::system_clock::time_point at);

private:
    Start start_;
    std::vector<std::pair<long, std::string>> lines_;
};

} // namespace app
