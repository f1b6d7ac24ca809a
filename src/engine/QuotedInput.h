#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How an error line shows what it was given: at most kQuotedInputLimit characters of it, with
// control characters written as \n, \t, \r or \xNN, so a hostile argument or script line can
// neither flood the terminal nor send it escape codes, and the error stays one line.
inline constexpr std::size_t kQuotedInputLimit = 200;

// The text with its control characters written out, however long.
inline std::string escapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7f)
            out += ch;
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\t')
            out += "\\t";
        else if (ch == '\r')
            out += "\\r";
        else
            out.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]});
    }
    return out;
}

// The text as it may stand in an error line, without quotes; a cut one ends in "...".
inline std::string clippedInput(std::string_view text) {
    std::size_t keep = text.size();
    if (keep > kQuotedInputLimit) {
        keep = kQuotedInputLimit;
        // Cut before a character, not inside one of several bytes (at most four in UTF-8).
        while (keep > kQuotedInputLimit - 3 &&
               (static_cast<unsigned char>(text[keep]) & 0xc0) == 0x80)
            --keep;
    }
    std::string out = escapeControls(text.substr(0, keep));
    if (keep < text.size())
        out += "...";
    return out;
}

// The text in double quotes; a cut one says how long it was.
inline std::string quotedInput(std::string_view text) {
    std::string out = "\"" + clippedInput(text) + "\"";
    if (text.size() > kQuotedInputLimit)
        out += " (" + std::to_string(text.size()) + " characters)";
    return out;
}

} // namespace engine
