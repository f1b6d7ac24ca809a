#pragma once
#include <string_view>

namespace engine {

// Refuses scene text the JSON reader would misread or that would be unsafe to work on: a NUL
// byte (the reader stops there, dropping what follows), lists and objects nested deeper than
// SceneLimits::kTextDepth, and numbers too large for a double. Walks the text once without
// recursion; throws SceneError (without file) naming the line and column.
void checkJsonText(std::string_view text);

} // namespace engine
