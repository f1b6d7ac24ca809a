#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a headless script. `words` are the line split at spaces; `rest` is everything
// after the words a command takes as fixed arguments (texts may contain spaces).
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
