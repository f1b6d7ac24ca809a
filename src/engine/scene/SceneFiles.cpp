#include "engine/scene/SceneFiles.h"

#include "engine/scene/JsonTextCheck.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string SceneFiles::display(const std::string& name) const {
    return (root_ / name).generic_string();
}

std::string SceneFiles::normalize(const std::string& relative) const {
    // The system would read the path only up to a NUL and open another file.
    if (relative.find('\0') != std::string::npos)
        throw SceneError("an include path holds a NUL character");
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute())
        throw SceneError("an include names a file relative to the scenes folder");
    const std::filesystem::path normal = path.lexically_normal();
    for (const auto& part : normal)
        if (part == "..")
            throw SceneError("an include may not leave the scenes folder");

    // The text stays inside, but a link on the way may not.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    std::filesystem::path real;
    if (!ec)
        real = std::filesystem::weakly_canonical(root_ / normal, ec);
    if (ec)
        throw SceneError("cannot follow " + quoteForError(relative) + ": " + ec.message());
    const std::filesystem::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        throw SceneError(quoteForError(relative) + " leads outside the scenes folder, to \"" +
                         real.generic_string() + "\"");
    return inside.generic_string();
}

const SceneFiles::File* SceneFiles::load(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end())
        return it->second.get();
    const std::filesystem::path path = root_ / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();

    auto file = std::make_unique<File>();
    file->name = name;
    file->display = display(name);
    try {
        checkJsonText(text);
        file->json = Json::parse(text);
    } catch (const SceneError& e) {
        throw SceneError(file->display + ": malformed JSON: " + e.what());
    } catch (const Json::exception& e) {
        // The library's text reads "[json.exception.parse_error.N] parse error at line L,
        // column C: ..."; the bracketed id means nothing to whoever edits the file.
        std::string what = e.what();
        if (const auto close = what.find("] "); close != std::string::npos)
            what.erase(0, close + 2);
        throw SceneError(file->display + ": malformed JSON: " + what);
    }
    if (!file->json.is_object())
        throw SceneError(file->display + ": expected an object with \"objects\" and \"templates\"");
    const File* result = file.get();
    files_.emplace(name, std::move(file));
    return result;
}

} // namespace engine
