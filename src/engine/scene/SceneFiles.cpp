/*
 * Turns include paths into canonical names inside the scenes folder and parses each named file
 * into a document kept as long as this object. The cache is keyed by exact text, so names go
 * through normalize before load. A file enters it only after parsing to an object, so a missing or
 * failed one is looked up again.
 */
#include "engine/scene/SceneFiles.h"

#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

#include <algorithm>
#include <fstream>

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
    // Folds dots as text: a/../b.json becomes b.json and passes, while a/../../b.json becomes
    // ../b.json and is refused.
    const std::filesystem::path normal = path.lexically_normal();
    for (const auto& part : normal)
        if (part == "..")
            throw SceneError("an include may not leave the scenes folder");

    // The text stays inside, but a link on the way may not.
    std::error_code ec;
    // The root is resolved too, or a scenes folder itself reached through a link would make its
    // own files look outside. A path that does not exist is no error here.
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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    // tellg gives -1 on failure; clamped to 0, it cannot turn into a huge size.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    if (!budget_.charge(size, LoadBudget::kPerTextByte))
        throw SceneError(display(name) + ": " + budget_.exceededError());
    std::string text;
    text.reserve(size + JsonReader::kPadding); // saves the reader a copy
    text.resize(size);
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank since it was measured yields fewer bytes; the unread tail is cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));

    auto file = std::make_unique<File>();
    file->name = name;
    file->display = display(name);
    try {
        file->document = reader_.read(text);
    } catch (const SceneError& e) {
        throw SceneError(file->display + ": malformed JSON: " + e.what());
    }
    if (!file->json().isObject())
        throw SceneError(file->display + ": expected an object with \"objects\" and \"templates\"");
    // Taken before the move; the File stays put on the heap, so the pointer survives rehashing.
    const File* result = file.get();
    files_.emplace(name, std::move(file));
    return result;
}

} // namespace engine
