#pragma once
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// References of a compiled tree are indices into its own objects, fixed when the file is read,
// so building a tree never walks a path.
struct ObjectLink {
    std::int32_t object = -1; // -1: empty
};
struct ComponentLink {
    std::int32_t object = -1; // -1: empty
    std::int32_t slot = 0;    // position among that object's components
};
struct TemplateLink {
    std::int32_t index = -1; // into the TemplateSet; -1: empty
};
struct BindingLink {
    ComponentLink target;
    const OperationInfo* operation = nullptr;
    Argument argument; // monostate: the event passes its own
};
using EventLink = std::vector<BindingLink>;

// A field value in the form the registry's setter takes, or a link resolved when building.
using FieldValue =
    std::variant<bool, int, float, std::string, glm::vec3, glm::vec4, ObjectLink, ComponentLink,
                 TemplateLink, EventLink, std::vector<bool>, std::vector<int>, std::vector<float>,
                 std::vector<std::string>, std::vector<glm::vec3>, std::vector<glm::vec4>,
                 std::vector<ObjectLink>, std::vector<ComponentLink>, std::vector<TemplateLink>,
                 std::vector<EventLink>>;

struct CompiledField {
    const FieldInfo* field = nullptr;
    FieldValue value;
};

struct CompiledComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool linked = false; // holds a reference, so its fields wait until every object exists
    std::uint32_t firstField = 0;
    std::uint32_t fieldCount = 0;
};

// The characters of the names and tags a tree's objects view, in blocks that never move, so
// an object is plain data: copied and freed without a pass over the tree.
class NameStore {
public:
    std::string_view keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0; // of the last block
    std::size_t room_ = 0; // in the last block
};

struct CompiledObject {
    std::string_view name; // in the tree's NameStore
    std::string_view tag = "Untagged";
    std::int32_t parent = -1; // earlier in the tree; -1: a root of the tree
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint32_t firstComponent = 0;
    std::uint32_t componentCount = 0;
};

// What a build sizes its lists from, worked out once when a tree is compiled, so building it
// again and again counts nothing.
struct TreeLayout {
    std::vector<std::uint32_t> childCounts; // by object
    std::size_t roots = 0;
    std::vector<std::string> tags;      // distinct, in order of first use; "Untagged" is none
    std::vector<std::size_t> tagCounts; // how many objects carry each
    std::vector<std::int32_t> tagOf;    // by object: into `tags`; -1 for "Untagged"

    static TreeLayout of(const std::vector<CompiledObject>& objects);
    bool fits(const std::vector<CompiledObject>& objects) const {
        return tagOf.size() == objects.size();
    }
};

// Objects in creation order (every parent before its children, siblings in file order), with
// their components and field values in flat arrays.
struct CompiledTree {
    struct Linked {
        std::uint32_t object;
        std::uint32_t slot;
    };
    std::vector<CompiledObject> objects;
    std::vector<CompiledComponent> components;
    std::vector<CompiledField> fields;
    std::vector<Linked> linked; // the components whose `linked` is set, in scene order
    TreeLayout layout;
    NameStore names; // what the objects' names and tags view
};

} // namespace engine
