#pragma once
#include "engine/scene/CompiledTree.h"
#include "engine/scene/SceneFiles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The objects of a scene or template laid out by the first pass, with what the second pass
// needs to resolve their fields: where each was written and which template copy it is in.
class ExpandedTree {
public:
    // Where an object was written and which template copy it is in.
    struct Origin {
        const SceneFiles::File* file = nullptr;
        SceneFiles::Json components;    // the node's "components", if any
        std::int32_t templateRoot = -1; // root of the innermost template copy it belongs to
    };
    struct Object {
        CompiledObject object; // components are filled in by the second pass
        Origin origin;
    };

    // `rootLabel` names the root in error lines instead of its own name (templates: "<Enemy>").
    explicit ExpandedTree(std::string rootLabel = {}) : rootLabel_(std::move(rootLabel)) {}

    std::int32_t add(Object object); // its parent must be added already
    void reserve(std::size_t objects) {
        objects_.reserve(objects);
        origins_.reserve(objects);
    }
    CompiledObject& object(std::int32_t index) { return objects_[index]; }
    const CompiledObject& object(std::int32_t index) const { return objects_[index]; }
    const Origin& origin(std::int32_t index) const { return origins_[index]; }
    std::int32_t size() const { return static_cast<std::int32_t>(objects_.size()); }
    // Components listed by all objects, counted as they were added.
    std::size_t componentCount() const { return componentCount_; }
    // A copy of a name or tag that lives as long as the objects (and the tree compiled from
    // them) do.
    std::string_view keep(std::string_view text) { return names_.keep(text); }
    // The objects and their names, handed over whole to the compiled tree: the last thing
    // asked of this tree.
    std::vector<CompiledObject> takeObjects() { return std::move(objects_); }
    NameStore takeNames() { return std::move(names_); }

    // The object path error lines name.
    std::string path(std::int32_t index) const;
    // The path an object named `name` added under `parent` would have.
    std::string pathOfNew(std::int32_t parent, std::string_view name) const;
    // The object a reference written on object `from` names: "A/B" from the scene roots, or
    // inside a template "." (the copy's root) and "./A/B" below it. Throws SceneError.
    std::int32_t resolve(std::string_view reference, std::int32_t from) const;

private:
    // The child of `parent` (-1: a root) with that name, or -1.
    std::int32_t child(std::int32_t parent, std::string_view name) const;
    // Lists every object's children, once, when a reference first asks: most trees have few
    // references, and a list per object would cost an allocation each.
    void indexChildren() const;

    std::string rootLabel_;
    // Kept apart, so the compiled tree takes the objects without a copy.
    std::vector<CompiledObject> objects_;
    std::vector<Origin> origins_;
    NameStore names_;
    std::vector<std::int32_t> roots_;
    std::size_t componentCount_ = 0;
    mutable std::vector<std::int32_t>
        childStart_;                              // by object, into childList_; one more at the end
    mutable std::vector<std::int32_t> childList_; // children in file order, object after object
};

} // namespace engine
