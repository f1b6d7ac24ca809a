#pragma once
#include "ScriptCommands.h"

#include "engine/ChannelWatch.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace app {

// The raises of the game's named channels seen while it is alive: it is the one channel watcher
// from construction to destruction.
class RaiseLog {
public:
    struct Raise {
        std::string channel;
        std::vector<engine::WatchedArg> args;
    };

    RaiseLog();
    ~RaiseLog();
    RaiseLog(const RaiseLog&) = delete;
    RaiseLog& operator=(const RaiseLog&) = delete;

    const std::vector<Raise>& raises() const { return raises_; }
    // Some raise of the check's channel had the check's arguments (or any, when it names none).
    bool seen(const RaisedCheck& check) const;
    // The arguments of the channel's raises as a script writes them, "(1) (2)"; at most the
    // last few.
    std::string describe(const std::string& channel) const;

    static bool matches(const RaisedCheck& check, const std::vector<engine::WatchedArg>& args);
    static std::string format(const engine::WatchedArg& arg);

private:
    std::vector<Raise> raises_;
    std::unordered_set<std::string> distinct_;
};

} // namespace app
