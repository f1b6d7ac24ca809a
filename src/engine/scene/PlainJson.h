#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` read by nlohmann's reader and written out again as compact JSON, with what nlohmann
// makes of it: a key written twice keeps its first place and its last value, and a whole number
// too long for 64 bits becomes a double. Linear in the text, however many keys an object has.
// Throws nlohmann's parse error when the text is not JSON; adds the key comparisons it makes to
// `comparisons`.
std::string plainJson(std::string_view text, std::size_t& comparisons);

} // namespace engine
