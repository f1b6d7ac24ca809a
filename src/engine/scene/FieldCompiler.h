#pragma once
#include "engine/scene/CompiledTree.h"
#include "engine/scene/ExpandedTree.h"
#include "engine/scene/SceneFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Second pass, one value at a time: checks a field's JSON against its kind and resolves the
// references in it to objects and components of the tree (and templates of the scene).
// Throws SceneError (without location) saying what is wrong.
class FieldCompiler {
public:
    // `compiled` must already list every object's components.
    FieldCompiler(const ExpandedTree& expanded, const CompiledTree& compiled,
                  const std::unordered_map<std::string, std::int32_t>& templates)
        : expanded_(expanded), compiled_(compiled), templates_(templates) {}

    // The value of `field` written on object `from`.
    FieldValue compile(const FieldInfo& field, const SceneFiles::Json& value, std::int32_t from);

private:
    using Json = SceneFiles::Json;

    template <class T>
    FieldValue value(const FieldInfo& field, const Json& json, std::int32_t from);
    template <class T> T one(const FieldInfo& field, const Json& json, std::int32_t from);
    ComponentLink component(const FieldInfo& field, const Json& json, std::int32_t from);
    TemplateLink templateLink(const Json& json);
    EventLink event(const FieldInfo& field, const Json& json, std::int32_t from);
    BindingLink binding(const FieldInfo& field, const Json& json, std::int32_t from);
    // Position among `object`'s components of the first one named `type`, or -1.
    std::int32_t slotNamed(std::int32_t object, const std::string& type) const;
    struct NamedComponent {
        std::int32_t object;
        std::int32_t slot;
        const ComponentType* type;
    };
    // The component of a registered type at a path; throws when either is missing.
    NamedComponent namedComponent(const std::string& path, const std::string& typeName,
                                  std::int32_t from) const;
    // A never-attached instance of the type, to ask a field whether the type fits it.
    const Component& prototype(const ComponentType& type);

    const ExpandedTree& expanded_;
    const CompiledTree& compiled_;
    const std::unordered_map<std::string, std::int32_t>& templates_;
    std::map<const ComponentType*, std::unique_ptr<Component>> prototypes_;
};

} // namespace engine
