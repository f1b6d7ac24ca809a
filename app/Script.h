#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a headless script. `args` are the words after the verb, except that a free text
// (of text, log, analytics, pref and const checks) is one argument with its inner spaces kept.
// An `until` holds the check's arguments followed by the seconds.
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Plain text, one command a line, '#' starts a comment. Unknown commands and malformed
// arguments are refused here, with the line number, before anything runs.
struct Script {
    std::string path;
    std::vector<ScriptCommand> commands;

    static std::optional<Script> parse(const std::string& path, const std::string& text,
                                       ScriptError& error);
    static std::optional<Script> load(const std::string& path, ScriptError& error);
};

} // namespace app
