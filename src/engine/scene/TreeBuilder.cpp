#include "engine/scene/TreeBuilder.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {
// Shorter scene-wide lists are left to grow: sizing them first would ask for a large block at
// once, which makes the allocator merge the blocks the unload just freed instead of reusing them.
constexpr std::size_t kMinReservedList = 1024;

// The objects past the first `keep`, last first, as objects free their children.
template <class L> void dropFrom(L& list, std::size_t keep) {
    while (list.size() > keep)
        list.pop_back();
}

// Room for `count` more, growing at least geometrically: a template built again and again under
// one parent must not reallocate the list every time.
template <class V> void reserveMore(V& list, std::size_t count) {
    const std::size_t needed = list.size() + count;
    // With a full list of 1000, asking for 10 more reserves 2000, not 1010; asking for 3000 more
    // reserves 4000.
    if (needed > list.capacity())
        list.reserve(std::max(needed, 2 * list.capacity()));
}
} // namespace

// Hands each value to the registry's setter in the loader form its kind takes.
struct TreeBuilder::Setter {
    const TreeBuilder& builder;
    Component& component;
    const FieldInfo& field;

    // Values without links go to the setter as they are; the overloads below win for link types,
    // since a non-template match is preferred. A link type without its own overload would compile
    // here and reach the setter unresolved.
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
        // One entry per link, in order: an unset link becomes a null or empty entry, so positions
        // in the list are kept.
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
    // A negative index means no object. Other indices are valid only for objects already built,
    // which is why linked fields wait for the second pass.
    return link.object < 0 ? nullptr : objects_[link.object];
}

Component* TreeBuilder::component(const ComponentLink& link) const {
    // This relies on build attaching components in compiled order, so that slot names the same
    // component in both lists.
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

// Counts in one walk what build needs to size lists up front. For objects tagged enemy, untagged,
// enemy, wall it gives tags {enemy, wall}, tagCounts {2, 1} and tagOf {0, -1, 0, 1}.
TreeLayout TreeLayout::of(const std::vector<CompiledObject>& objects) {
    TreeLayout layout;
    layout.childCounts.assign(objects.size(), 0);
    layout.tagOf.assign(objects.size(), -1);
    std::unordered_map<std::string_view, std::int32_t> indexOf;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CompiledObject& source = objects[i];
        if (source.parent < 0)
            ++layout.roots;
        else
            ++layout.childCounts[source.parent];
        if (source.tag == Scene::untagged())
            continue;
        auto [it, added] =
            indexOf.try_emplace(source.tag, static_cast<std::int32_t>(layout.tags.size()));
        if (added) {
            layout.tags.emplace_back(source.tag);
            layout.tagCounts.push_back(0);
        }
        ++layout.tagCounts[it->second];
        layout.tagOf[i] = it->second;
    }
    return layout;
}

// Sizes the tag index and the scene's lists from the layout, so a large build grows each once.
void TreeBuilder::reserveLists(const TreeLayout& layout, Scene& scene, GameObject* parent) {
    tagEntries_.clear();
    for (std::size_t k = 0; k < layout.tags.size(); ++k) {
        // The entry is looked up once per tag, small tags included; build then reads it by the
        // layout's index instead of searching by name for each object.
        tagEntries_.push_back(scene.tagEntry(layout.tags[k]));
        if (layout.tagCounts[k] >= kMinReservedList)
            scene.reserveTag(layout.tags[k], layout.tagCounts[k]);
    }
    if (layout.roots >= kMinReservedList) {
        if (parent)
            reserveMore(parent->children_, layout.roots);
        else
            reserveMore(scene.roots_, layout.roots);
    }
}

GameObject* TreeBuilder::build(const CompiledTree& tree, Scene& scene, GameObject* parent,
                               const TemplateSet& templates,
                               const std::shared_ptr<const void>& owner) {
    // Nothing built has been activated or handed out yet, so a build that fails (out of
    // memory) takes its objects back whole: the scene or parent is left as it was.
    const std::size_t rootsBefore = parent ? parent->children_.size() : scene.roots_.size();
    const std::size_t countBefore = scene.objectCount_;
    try {
        return buildObjects(tree, scene, parent, templates, owner);
    } catch (...) {
        if (parent)
            dropFrom(parent->children_, rootsBefore);
        else
            dropFrom(scene.roots_, rootsBefore);
        scene.objectCount_ = countBefore;
        objects_.clear();
        tagEntries_.clear();
        templates_ = nullptr;
        owner_ = nullptr;
        throw;
    }
}

GameObject* TreeBuilder::buildObjects(const CompiledTree& tree, Scene& scene, GameObject* parent,
                                      const TemplateSet& templates,
                                      const std::shared_ptr<const void>& owner) {
    // Objects, components and their lists lie in the scene's arena, in creation order.
    pool::ArenaScope arena(scene.arena_, scene.flags_);
    templates_ = &templates;
    owner_ = &owner;
    objects_.clear();
    objects_.reserve(tree.objects.size());
    const bool live = scene.live();
    const TreeLayout& layout =
        tree.layout.fits(tree.objects) ? tree.layout : (fallback_ = TreeLayout::of(tree.objects));
    reserveLists(layout, scene, parent);
    const bool fetchAhead = tree.objects.size() >= Scene::kFetchAheadFrom;

    for (const CompiledObject& source : tree.objects) {
        const std::size_t index = objects_.size();
        GameObject* under = source.parent < 0 ? parent : objects_[source.parent];
        const std::int32_t tagIndex = layout.tagOf[index];
        GameObject& object =
            scene.createObject(source.name, under, tagIndex < 0 ? nullptr : tagEntries_[tagIndex]);
        object.children_.reserve(layout.childCounts[index]);
        object.components_.reserve(source.componentCount);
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
        if (fetchAhead)
            pool::prefetchAhead(&object, /*forWrite=*/true);
    }
    // Now every object a reference can name exists.
    for (const CompiledTree::Linked& linked : tree.linked) {
        const CompiledObject& source = tree.objects[linked.object];
        setFields(tree, tree.components[source.firstComponent + linked.slot],
                  *objects_[linked.object]->components()[linked.slot]);
    }
    GameObject* first = objects_.empty() ? nullptr : objects_.front();
    objects_.clear();
    tagEntries_.clear(); // entries of the scene
    templates_ = nullptr;
    owner_ = nullptr;
    return first;
}

} // namespace engine
