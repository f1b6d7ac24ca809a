#include "engine/scene/TreeBuilder.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// Hands each value to the registry's setter in the loader form its kind takes.
struct TreeBuilder::Setter {
    const TreeBuilder& builder;
    Component& component;
    const FieldInfo& field;

    template <class T> void operator()(const T& value) const { field.set(component, &value); }
    void operator()(const ObjectLink& link) const { pass(builder.object(link)); }
    void operator()(const ComponentLink& link) const { pass(builder.component(link)); }
    void operator()(const TemplateLink& link) const {
        pass(builder.templates_->ref(*builder.owner_, link.index));
    }
    void operator()(const EventLink& link) const { pass(builder.event(link)); }
    void operator()(const std::vector<ObjectLink>& links) const { list<GameObject*>(links); }
    void operator()(const std::vector<ComponentLink>& links) const { list<Component*>(links); }
    void operator()(const std::vector<TemplateLink>& links) const { list<TemplateRef>(links); }
    void operator()(const std::vector<EventLink>& links) const { list<Event>(links); }

    template <class V> void pass(const V& value) const { field.set(component, &value); }
    template <class V, class L> void list(const std::vector<L>& links) const {
        std::vector<V> values;
        values.reserve(links.size());
        for (const L& link : links) {
            if constexpr (std::is_same_v<V, GameObject*>)
                values.push_back(builder.object(link));
            else if constexpr (std::is_same_v<V, Component*>)
                values.push_back(builder.component(link));
            else if constexpr (std::is_same_v<V, TemplateRef>)
                values.push_back(builder.templates_->ref(*builder.owner_, link.index));
            else
                values.push_back(builder.event(link));
        }
        field.set(component, &values);
    }
};

void TreeBuilder::setFields(const CompiledTree& tree, const CompiledComponent& source,
                            Component& component) const {
    for (std::uint32_t f = 0; f < source.fieldCount; ++f) {
        const CompiledField& field = tree.fields[source.firstField + f];
        std::visit(Setter{*this, component, *field.field}, field.value);
    }
}

GameObject* TreeBuilder::object(ObjectLink link) const {
    return link.object < 0 ? nullptr : objects_[link.object];
}

Component* TreeBuilder::component(const ComponentLink& link) const {
    return link.object < 0 ? nullptr : objects_[link.object]->components()[link.slot].get();
}

Event TreeBuilder::event(const EventLink& link) const {
    Event event;
    event.bindings.reserve(link.size());
    for (const BindingLink& b : link)
        event.bindings.push_back(
            Binding{Ref<Component>(component(b.target)), b.operation, b.argument});
    return event;
}

GameObject* TreeBuilder::build(const CompiledTree& tree, Scene& scene, GameObject* parent,
                               const TemplateSet& templates,
                               const std::shared_ptr<const void>& owner) {
    templates_ = &templates;
    owner_ = &owner;
    objects_.clear();
    objects_.reserve(tree.objects.size());
    const bool live = scene.live();

    for (const CompiledObject& source : tree.objects) {
        GameObject* under = source.parent < 0 ? parent : objects_[source.parent];
        GameObject& object = scene.createObject(source.name, under, source.tag);
        if (live && source.parent < 0)
            object.setSuspended(true);
        if (!source.active)
            object.setActive(false);
        Transform& transform = object.transform();
        transform.localPosition = source.position;
        transform.localRotation = source.rotation;
        transform.localScale = source.scale;
        for (std::uint32_t k = 0; k < source.componentCount; ++k) {
            const CompiledComponent& c = tree.components[source.firstComponent + k];
            std::unique_ptr<Component> owned = c.type->create();
            if (!c.enabled)
                owned->setEnabled(false); // not attached yet: only the flag changes
            Component& component = object.addComponent(std::move(owned));
            if (!c.linked)
                setFields(tree, c, component);
        }
        objects_.push_back(&object);
    }
    // Now every object a reference can name exists.
    for (const CompiledTree::Linked& linked : tree.linked) {
        const CompiledObject& source = tree.objects[linked.object];
        setFields(tree, tree.components[source.firstComponent + linked.slot],
                  *objects_[linked.object]->components()[linked.slot]);
    }
    GameObject* first = objects_.empty() ? nullptr : objects_.front();
    objects_.clear();
    templates_ = nullptr;
    owner_ = nullptr;
    return first;
}

} // namespace engine
