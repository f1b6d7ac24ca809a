#pragma once
#include <string>

namespace window {

// Writes the current GL read buffer (width x height, RGBA) to a PNG, top row first; false when
// the file cannot be written.
bool writeScreenshot(const std::string& path, int width, int height);

} // namespace window
