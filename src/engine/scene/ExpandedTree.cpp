#include "engine/scene/ExpandedTree.h"

#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

namespace engine {

std::int32_t ExpandedTree::add(Object object) {
    const auto index = static_cast<std::int32_t>(objects_.size());
    const std::int32_t parent = object.object.parent;
    objects_.push_back(std::move(object));
    (parent < 0 ? roots_ : objects_[parent].children).push_back(index);
    return index;
}

std::string ExpandedTree::path(std::int32_t index) const {
    const Object& o = objects_[index];
    return pathOfNew(o.object.parent, o.object.name);
}

std::string ExpandedTree::pathOfNew(std::int32_t parent, const std::string& name) const {
    if (parent < 0)
        return rootLabel_.empty() ? name : rootLabel_;
    // Built once at its full length.
    std::size_t length = name.size();
    std::int32_t root = parent;
    for (std::int32_t at = parent; at >= 0; at = objects_[at].object.parent) {
        root = at;
        length += 1 + (objects_[at].object.parent >= 0 || rootLabel_.empty()
                           ? objects_[at].object.name.size()
                           : rootLabel_.size());
    }
    std::string path(length, '/');
    std::size_t end = length;
    auto place = [&](const std::string& part) {
        end -= part.size();
        path.replace(end, part.size(), part);
    };
    place(name);
    for (std::int32_t at = parent; at >= 0; at = objects_[at].object.parent) {
        --end; // the '/' before the part after it
        place(at == root && !rootLabel_.empty() ? rootLabel_ : objects_[at].object.name);
    }
    return path;
}

std::int32_t ExpandedTree::child(const std::vector<std::int32_t>& among,
                                 std::string_view name) const {
    for (std::int32_t index : among)
        if (objects_[index].object.name == name)
            return index;
    return -1;
}

std::int32_t ExpandedTree::resolve(std::string_view reference, std::int32_t from) const {
    const std::string quoted = quoteForError(reference);
    if (reference.empty())
        throw SceneError("an empty path names no object (null leaves the reference empty)");
    const std::int32_t templateRoot = objects_[from].templateRoot;
    const bool relative = reference.front() == '.';
    if (relative && templateRoot < 0)
        throw SceneError("relative path " + quoted + " outside a template");
    if (!relative && templateRoot >= 0)
        throw SceneError("path " + quoted +
                         " inside a template: references start with \".\", the template root");
    std::string_view rest = reference;
    std::int32_t current = -1;
    if (relative) {
        rest.remove_prefix(1);
        if (!rest.empty() && rest.front() != '/')
            throw SceneError("no object at " + quoted);
        current = templateRoot;
    }
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty())
            continue;
        current = child(current < 0 ? roots_ : objects_[current].children, part);
        if (current < 0)
            throw SceneError("no object at " + quoted);
    }
    if (current < 0)
        throw SceneError("no object at " + quoted);
    return current;
}

} // namespace engine
