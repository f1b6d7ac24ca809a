#pragma once
#include "engine/Hooks.h"
#include "engine/ObjectName.h"
#include "engine/OwnedList.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;
struct TagEntry;

// A node of a scene: name, tag, own active flag, transform, children and ordered components.
// Its transform is a base rather than a member, so the transform finds its object without a
// pointer of its own.
class GameObject : public Tracked, private Transform {
public:
    GameObject(Scene& scene, std::string_view name);
    ~GameObject() override;

    std::string_view name() const { return name_.view(); }
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const;
    void setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all ancestors, as last delivered to its components.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return *this; }
    const Transform& transform() const { return *this; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    const OwnedList<GameObject>& children() const { return children_; }
    // Moves the object under a new parent (nullptr: a root of its scene) keeping its world pose.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    // Descendant by a path of names separated by '/'.
    GameObject* find(std::string_view path) const;
    // Path of names from the scene root, as scene files and scripts name objects.
    std::string path() const;

    template <class T, class... A> T& addComponent(A&&... args);
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    const OwnedList<Component>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // While a copy is being built nothing under it activates; resuming activates what should be.
    void setSuspended(bool suspended);

    // Freed at the end of the frame, or once `delay` seconds of game time have passed.
    void destroy(double delay = 0.0);
    bool isDestroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Scene;
    friend class TreeBuilder;
    friend class Transform;

    bool computeActiveInHierarchy() const;
    Component& addComponent(std::unique_ptr<Component> component, const Hooks& hooks);
    void moveToScene(Scene& scene); // with all descendants

    // The flags first: they fill the room the transform leaves before the first pointer.
    bool tagListed_ : 1 = false; // on its tag's list of active objects
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = false;
    bool suspended_ : 1 = false;    // being built; nothing under it is active yet
    bool destroying_ : 1 = false;   // queued or being freed
    bool destroyHooks_ : 1 = false; // some component of it may act in onDestroy
    ObjectName name_;
    std::uint64_t serial_ = 0; // creation order, which the tag lists keep
    GameObject* parent_ = nullptr;
    // What the activation walks read last, next to the first component, which the arena places
    // right after the object: a walk then reads few lines of each.
    TagEntry* tag_ = nullptr; // the scene's entry for the tag; nullptr: "Untagged"
    Scene* scene_;
    OwnedList<GameObject> children_;
    OwnedList<Component> components_;
};

// Shows or hides a referenced object; an empty reference (unset, or freed) is skipped.
inline bool setActive(const Ref<GameObject>& object, bool active) {
    GameObject* target = object.get();
    if (target)
        target->setActive(active);
    return target != nullptr;
}

template <class T, class... A> T& GameObject::addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    addComponent(std::unique_ptr<Component>(std::move(owned)), hooksOf<T>());
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()))
            return typed;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()))
            found.push_back(typed);
    return found;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (auto* own = getComponent<T>())
        return own;
    for (const auto& c : children_)
        if (auto* found = c->getComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

} // namespace engine
