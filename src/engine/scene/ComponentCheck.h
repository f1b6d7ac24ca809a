#pragma once
#include <cstddef>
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
    ComponentCheck(const CompiledTree& tree, const CompiledComponent& component, std::string file,
                   std::string path)
        : tree_(tree), component_(component), file_(std::move(file)), path_(std::move(path)) {}

    // Whether a reference field is given and not null (the copy a check sees leaves them empty).
    bool isSet(const std::string& field) const;
    // The first item (0-based) of a reference list that names what an earlier item names.
    std::optional<std::size_t> repeatedItem(const std::string& field) const;
    // The first item (0-based) of a reference list set to null.
    std::optional<std::size_t> nullItem(const std::string& field) const;

    // Runs the type's check, if it has one, on a copy of the component built from its values.
    static void run(const CompiledTree& tree, const CompiledComponent& component,
                    const std::string& file, const std::string& path);

    // Throws the SceneError of this component's field.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const;

private:
    const CompiledTree& tree_;
    const CompiledComponent& component_;
    std::string file_;
    std::string path_;
};

} // namespace engine
