#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct CompiledComponent;
struct CompiledTree;

// What a component's load-time check may ask about its scene values beyond the values
// themselves: which items of a reference list name the same thing, and how to fail the load
// with the file, object path and field.
class ComponentCheck {
public:
    // The object's path is built only for a failure: a check that passes, nearly every one,
    // costs no string.
    using PathOf = std::function<std::string()>;

    ComponentCheck(const CompiledTree& tree, const CompiledComponent& component,
                   const std::string& file, const PathOf& path)
        : tree_(tree), component_(component), file_(file), path_(path) {}

    // Whether a reference field is given and not null (the copy a check sees leaves them empty).
    bool isSet(const std::string& field) const;
    // The first item (0-based) of a reference list that names what an earlier item names.
    std::optional<std::size_t> repeatedItem(const std::string& field) const;
    // The first item (0-based) of a reference list set to null.
    std::optional<std::size_t> nullItem(const std::string& field) const;

    // Runs the type's check, if it has one, on a copy of the component built from its values.
    static void run(const CompiledTree& tree, const CompiledComponent& component,
                    const std::string& file, const PathOf& path);

    // Throws the SceneError of this component's field.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const;

private:
    const CompiledTree& tree_;
    const CompiledComponent& component_;
    const std::string& file_;
    const PathOf& path_;
};

} // namespace engine
