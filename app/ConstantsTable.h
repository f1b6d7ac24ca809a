#pragma once
#include "state/DurationText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

// A value for one GameConstants field, already in that field's type.
using ConstantValue = std::variant<bool, std::int64_t, Duration>;

// The current value of a GameConstants field by its name, as a script writes it (`true`/`false`
// for flags, decimal numbers, the duration text for `difference`); nullopt for an unknown name.
std::optional<std::string> constantValue(const std::string& name);

// Reads a script's text for the named field: `true`/`false` for flags, a whole number in the
// field's range, the duration text for `difference`. nullopt with `error` set otherwise.
std::optional<ConstantValue> parseConstant(const std::string& name, const std::string& text,
                                           std::string& error);

// Stores a value made by parseConstant for the same name; false for an unknown name or a value
// of another type.
bool setConstant(const std::string& name, const ConstantValue& value);

} // namespace app
