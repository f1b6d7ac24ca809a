#include "engine/scene/SceneFiles.h"

#include "engine/scene/SceneError.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string SceneFiles::display(const std::string& name) const {
    return (root_ / name).generic_string();
}

std::string SceneFiles::normalize(const std::string& include) {
    const std::filesystem::path path(include);
    if (include.empty() || path.is_absolute())
        throw SceneError("an include names a file relative to the scenes folder");
    const std::filesystem::path normal = path.lexically_normal();
    for (const auto& part : normal)
        if (part == "..")
            throw SceneError("an include may not leave the scenes folder");
    return normal.generic_string();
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
    std::ostringstream text;
    text << in.rdbuf();

    auto file = std::make_unique<File>();
    file->name = name;
    file->display = display(name);
    try {
        file->json = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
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
