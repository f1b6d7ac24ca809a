/*
 * Runs a component type's own check on a throwaway instance filled from the compiled values. That
 * instance carries no real references, so questions about them are answered from the links in the
 * compiled tree instead. A check that finds a fault throws through fail, which ends the load of
 * that component.
 */
#include "engine/scene/ComponentCheck.h"

#include "engine/scene/CompiledTree.h"
#include "engine/scene/SceneError.h"

#include <memory>
#include <utility>

namespace engine {
namespace {
// The item identities of a reference list as (object, slot); empty for other fields.
std::vector<std::pair<std::int32_t, std::int32_t>>
identities(const CompiledTree& tree, const CompiledComponent& component, const std::string& field) {
    // Null links are kept as -1, so a position here equals the position in the scene's list.
    // Object links all use slot 0, which makes two of them equal exactly when the object is the
    // same. Template and event lists add nothing, so repeatedItem and nullItem find nothing in
    // them.
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (std::uint32_t f = 0; f < component.fieldCount; ++f) {
        const CompiledField& compiled = tree.fields[component.firstField + f];
        if (compiled.field->name != field)
            continue;
        if (const auto* objects = std::get_if<std::vector<ObjectLink>>(&compiled.value))
            for (const ObjectLink& link : *objects)
                out.emplace_back(link.object, 0);
        if (const auto* components = std::get_if<std::vector<ComponentLink>>(&compiled.value))
            for (const ComponentLink& link : *components)
                out.emplace_back(link.object, link.slot);
    }
    return out;
}

// Plain values as they are; reference lists as that many empty items; single references left
// at their defaults, since a check has no objects to look at.
struct ProbeSetter {
    Component& component;
    const FieldInfo& field;

    // Takes the types without an overload of their own below. The setter casts the untyped pointer
    // back, so the value must already have the exact type the field expects.
    template <class T> void operator()(const T& value) const { field.set(component, &value); }
    void operator()(const ObjectLink&) const {}
    void operator()(const ComponentLink&) const {}
    void operator()(const TemplateLink&) const {}
    void operator()(const EventLink&) const {}
    void operator()(const std::vector<ObjectLink>& links) const { empty<GameObject*>(links); }
    void operator()(const std::vector<ComponentLink>& links) const { empty<Component*>(links); }
    void operator()(const std::vector<TemplateLink>& links) const { empty<TemplateRef>(links); }
    void operator()(const std::vector<EventLink>& links) const { empty<Event>(links); }

    // V is the type the setter reads and L the link type stored in the tree; handing over the
    // links themselves would be read as the wrong type. Three links become three empty values, so
    // checks on list length still work.
    template <class V, class L> void empty(const std::vector<L>& links) const {
        const std::vector<V> values(links.size());
        field.set(component, &values);
    }
};
} // namespace

void ComponentCheck::run(const CompiledTree& tree, const CompiledComponent& component,
                         const std::string& file, const PathOf& path) {
    if (!component.type->validate)
        return;
    // Owned here, so it is freed on return and also when the check throws.
    const std::unique_ptr<Component> probe = component.type->create();
    for (std::uint32_t f = 0; f < component.fieldCount; ++f) {
        const CompiledField& field = tree.fields[component.firstField + f];
        std::visit(ProbeSetter{*probe, *field.field}, field.value);
    }
    // The ComponentCheck only refers to run's arguments, so a check must not keep it after
    // returning.
    component.type->validate(*probe, ComponentCheck(tree, component, file, path));
}

std::optional<std::size_t> ComponentCheck::repeatedItem(const std::string& field) const {
    const auto items = identities(tree_, component_, field);
    // Compares each item with those before it: objects 4, 7, 4 give 2. Nulls are passed over, so
    // two empty items are no repeat.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (items[i].first >= 0 && items[i] == items[j])
                return i;
    return std::nullopt;
}

std::optional<std::size_t> ComponentCheck::nullItem(const std::string& field) const {
    const auto items = identities(tree_, component_, field);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].first < 0)
            return i;
    return std::nullopt;
}

bool ComponentCheck::isSet(const std::string& field) const {
    for (std::uint32_t f = 0; f < component_.fieldCount; ++f) {
        const CompiledField& compiled = tree_.fields[component_.firstField + f];
        if (compiled.field->name != field)
            continue;
        // The first entry with this name decides. A single link counts only when its index is 0 or
        // more; other values, even an empty list, count as set by being present.
        if (const auto* object = std::get_if<ObjectLink>(&compiled.value))
            return object->object >= 0;
        if (const auto* component = std::get_if<ComponentLink>(&compiled.value))
            return component->object >= 0;
        if (const auto* link = std::get_if<TemplateLink>(&compiled.value))
            return link->index >= 0;
        return true;
    }
    return false;
}

void ComponentCheck::fail(const std::string& field, const std::string& what) const {
    // The one place the path is built.
    throw SceneError(file_, path_(), field, what);
}

} // namespace engine
