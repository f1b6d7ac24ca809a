/*
 * Lays out objects in flat arrays addressed by index, copies their names into blocks that stay
 * put, and turns written references into object indices. Adding an object drops the index of
 * children. The next lookup below a parent rebuilds it from the stored parent numbers, while a
 * lookup among the roots scans their own list. Resolving a reference walks it one name at a time
 * through these lookups, starting from the roots or from the root of the template copy.
 */
#include "engine/scene/ExpandedTree.h"

#include "engine/scene/JsonValues.h"
#include "engine/scene/SceneError.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The view returned has no terminating zero, and equal texts are stored again each time.
std::string_view NameStore::keep(std::string_view text) {
    if (text.empty())
        return {};
    // Both counters start at 0, so the first non-empty text always opens a block. Space left in
    // the old block is given up.
    if (text.size() > room_ - used_) {
        // Blocks double from a small one up to 4 KiB, which holds a few hundred names: a
        // template of one short name costs a few bytes, not a page. A longer name gets a block
        // of its own.
        constexpr std::size_t kFirstBlock = 64;
        constexpr std::size_t kLargestBlock = 4096;
        // Sizes run 64, 128, 256 and so on. After a 5000-character name with its own block of
        // 5000, the next is 4096 again.
        const std::size_t next = room_ == 0 ? kFirstBlock : std::min(2 * room_, kLargestBlock);
        room_ = std::max(next, text.size());
        blocks_.push_back(std::make_unique<char[]>(room_));
        used_ = 0;
    }
    // Growing the list moves only the pointers to the blocks, so views handed out earlier stay
    // valid.
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
}

std::int32_t ExpandedTree::add(Object object) {
    const auto index = static_cast<std::int32_t>(objects_.size());
    const std::int32_t parent = object.object.parent;
    if (object.origin.components)
        componentCount_ += object.origin.components.size();
    objects_.push_back(std::move(object.object));
    origins_.push_back(object.origin);
    if (parent < 0)
        roots_.push_back(index);
    childStart_.clear(); // the index no longer fits
    return index;
}

std::string ExpandedTree::path(std::int32_t index) const {
    const CompiledObject& o = objects_[index];
    return pathOfNew(o.parent, o.name);
}

// Measures on one walk up the parents, then fills from the back on a second. For "C" under "B"
// under root "A" the length is 1 + 2 + 2 = 5.
std::string ExpandedTree::pathOfNew(std::int32_t parent, std::string_view name) const {
    if (parent < 0)
        return rootLabel_.empty() ? std::string(name) : rootLabel_;
    // Built once at its full length.
    std::size_t length = name.size();
    std::int32_t root = parent;
    for (std::int32_t at = parent; at >= 0; at = objects_[at].parent) {
        root = at;
        length += 1 + (objects_[at].parent >= 0 || rootLabel_.empty() ? objects_[at].name.size()
                                                                      : rootLabel_.size());
    }
    // Filled with slashes, so the separators are already in place and only the names are written
    // over.
    std::string path(length, '/');
    std::size_t end = length;
    auto place = [&](std::string_view part) {
        end -= part.size();
        path.replace(end, part.size(), part);
    };
    place(name);
    for (std::int32_t at = parent; at >= 0; at = objects_[at].parent) {
        --end; // the '/' before the part after it
        place(at == root && !rootLabel_.empty() ? std::string_view(rootLabel_) : objects_[at].name);
    }
    return path;
}

// A counting sort by parent. Parents -1, 0, 0, 1 give starts 0, 2, 3, 3, 3 and the list 1, 2, 3,
// so object 0 owns entries 0 and 1.
void ExpandedTree::indexChildren() const {
    const auto count = static_cast<std::size_t>(size());
    childStart_.assign(count + 1, 0);
    for (const CompiledObject& o : objects_)
        if (o.parent >= 0)
            ++childStart_[o.parent + 1];
    for (std::size_t i = 0; i < count; ++i)
        childStart_[i + 1] += childStart_[i];
    childList_.resize(childStart_[count]);
    // Write positions are a copy, because the starts must survive for lookups.
    std::vector<std::int32_t> filled(childStart_.begin(), childStart_.end() - 1);
    for (std::int32_t i = 0; i < size(); ++i)
        if (const std::int32_t parent = objects_[i].parent; parent >= 0)
            childList_[filled[parent]++] = i;
}

// Among siblings of the same name, the one added first wins.
std::int32_t ExpandedTree::child(std::int32_t parent, std::string_view name) const {
    if (parent < 0) {
        for (std::int32_t index : roots_)
            if (objects_[index].name == name)
                return index;
        return -1;
    }
    if (childStart_.empty())
        indexChildren();
    for (std::int32_t k = childStart_[parent]; k < childStart_[parent + 1]; ++k)
        if (objects_[childList_[k]].name == name)
            return childList_[k];
    return -1;
}

std::int32_t ExpandedTree::resolve(std::string_view reference, std::int32_t from) const {
    const std::string quoted = quoteForError(reference);
    if (reference.empty())
        throw SceneError("an empty path names no object (null leaves the reference empty)");
    const std::int32_t templateRoot = origins_[from].templateRoot;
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
        // "." alone leaves nothing to walk and yields the template root; ".A" is refused.
        if (!rest.empty() && rest.front() != '/')
            throw SceneError("no object at " + quoted);
        current = templateRoot;
    }
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty parts are skipped, so "A//B/" means "A/B".
        if (part.empty())
            continue;
        current = child(current, part);
        // Must stop here: going on with -1 would search the roots for the next part.
        if (current < 0)
            throw SceneError("no object at " + quoted);
    }
    // Reached with -1 when the reference holds only slashes.
    if (current < 0)
        throw SceneError("no object at " + quoted);
    return current;
}

} // namespace engine
