/*
 * Composes the text of a scene error and escapes it before std::runtime_error stores it, so what()
 * returns a finished line. Both constructors go through escapeControls; the four-part one joins
 * its parts with compose first, so names and values inside them are escaped too.
 */
#include "engine/scene/SceneError.h"

namespace engine {
namespace {
std::string escapeControls(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed; as unsigned, bytes from 0x80 up pass the test and UTF-8 text
        // stays readable, while 0x1b becomes \x1b.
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

std::string compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& what) {
    std::string line = file;
    if (!object.empty())
        line += ": " + object;
    if (!field.empty())
        line += ": field \"" + field + "\"";
    return line + ": " + what;
}
} // namespace

SceneError::SceneError(const std::string& what) : std::runtime_error(escapeControls(what)) {}

SceneError::SceneError(const std::string& file, const std::string& object, const std::string& field,
                       const std::string& what)
    : std::runtime_error(escapeControls(compose(file, object, field, what))) {}

} // namespace engine
