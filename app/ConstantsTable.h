#pragma once
#include <optional>
#include <string>

namespace app {

// The current value of a GameConstants field by its name, as a script writes it (`true`/`false`
// for flags, decimal numbers, the duration text for `difference`); nullopt for an unknown name.
std::optional<std::string> constantValue(const std::string& name);

} // namespace app
