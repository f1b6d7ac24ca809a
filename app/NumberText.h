#pragma once
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {

// The whole of `text` as a number of type T, as std::from_chars reads it (no spaces, no leading
// '+'); false when it is not one or does not fit.
template <class T> bool numberFromText(std::string_view text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if constexpr (std::is_floating_point_v<T>) {
#if !defined(__cpp_lib_to_chars)
        // The browser toolchain's library reads no floating-point numbers with from_chars:
        // strtod does, once the text holds nothing it would read that from_chars would not.
        if (text.empty() || text.front() == '+' ||
            text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
            return false;
        const std::string copy(text);
        char* stop = nullptr;
        const long double value = std::strtold(copy.c_str(), &stop);
        if (stop != copy.c_str() + copy.size())
            return false;
        out = static_cast<T>(value);
        return true;
#else
        const auto [ptr, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && ptr == last;
#endif
    } else {
        const auto [ptr, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && ptr == last;
    }
}

} // namespace app
