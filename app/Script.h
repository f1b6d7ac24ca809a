#pragma once
#include "ScriptCommands.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a headless script, read once into its typed command.
struct ScriptCommand {
    int line = 0;
    Command command;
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
    // Line 0 in `error` when the file itself cannot be read (missing, a folder, unreadable).
    static std::optional<Script> load(const std::string& path, ScriptError& error);
};

} // namespace app
