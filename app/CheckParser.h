#pragma once
#include "ScriptCommands.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// Reads the check of an `expect` or `until` line.
struct CheckParser {
    // `words` are the check's words (after "expect", or between "until" and "within"); `line` is
    // the text they come from, where `skip` words precede them (the source of free texts).
    // nullopt with `error` set when the check is unknown or malformed.
    static std::optional<Check> parse(const std::vector<std::string>& words,
                                      const std::string& line, std::size_t skip,
                                      std::string& error);
};

} // namespace app
