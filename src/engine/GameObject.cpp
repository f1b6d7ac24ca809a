/*
 * Keeps the object tree consistent while objects are re-parented, retagged, switched on or off and
 * given components. Each object is owned either by its parent's child list or by its scene's
 * roots. The functions here change an own flag or link first and then call the engine's
 * syncActivation; they read activeInHierarchy_ but do not write it. The scene holds the tag lists
 * and the object count, so retagging or changing scene unlists the object before relisting it.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string_view name) : name_(name), scene_(&scene) {}

GameObject::~GameObject() {
    if (scene_->walksFetchAhead())
        pool::prefetchBehind(this);
    // The object and its components are marked dead before anything is freed, so no destructor run
    // below finds one of them still marked live.
    markDead();
    for (auto& c : components_)
        c->markDead();
    // Last first: the walk before this one ended at the end of the tree, which is still in the
    // caches, and the chunks freed last are the ones the next build takes first.
    children_.clear();
    components_.clear();
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

const std::string& GameObject::tag() const {
    return tag_ ? tag_->tag : Scene::untagged();
}

void GameObject::setTag(std::string_view tag) {
    if (tag == this->tag())
        return;
    scene_->listTagged(*this, false);
    tag_ = scene_->tagEntry(tag);
    scene_->listTagged(*this, activeInHierarchy_);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    engine().syncActivation(*this);
}

bool GameObject::computeActiveInHierarchy() const {
    if (!scene_->live())
        return false;
    // The walk includes the object itself, so one inactive, suspended or dying ancestor at any
    // height is enough for false.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->suspended_ || o->destroying_)
            return false;
    return true;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_)
        return;
    // Starts at the new parent itself, so parenting an object to itself is refused as well.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    // Read before relinking, because the world pose depends on the parent chain that is about to
    // change.
    const glm::vec3 worldPos = transform().position();
    const glm::quat worldRot = transform().rotation();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->children_.take(this);
    } else {
        self = scene_->takeRoot(*this);
    }
    parent_ = parent;
    if (parent) {
        if (parent->scene_ != scene_)
            moveToScene(*parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    if (keepWorldPose) {
        transform().setPosition(worldPos);
        transform().setRotation(worldRot);
    }
    engine().syncActivation(*this);
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" finds the same as "a/b", and an empty path returns
        // this object.
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        // The first child with the name wins and there is no backtracking: a later namesake is not
        // tried when the rest of the path fails.
        for (const auto& c : current->children_)
            if (c->name() == part) {
                next = c.get();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string path = parent_ ? parent_->path() + "/" : std::string();
    path += name();
    return path;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, const Hooks& hooks) {
    // Comes before attaching, which reads destroyHook_ and may sync the component at once.
    component->knowHooks(hooks);
    return addComponent(std::move(component));
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    ref.engine_ = &engine();
    ref.order_ = engine().nextOrder();
    if (ref.destroyHook_) {
        destroyHooks_ = true;
        scene_->destroyHooks_ = true;
    }
    components_.push_back(std::move(component));
    if (activeInHierarchy_) // on an inactive object nothing can start
        engine().syncComponent(ref);
    return ref;
}

void GameObject::moveToScene(Scene& scene) {
    // Unlisted and uncounted while scene_ still points to the old scene.
    scene_->listTagged(*this, false);
    --scene_->objectCount_;
    const std::string& tagName = tag();
    scene_ = &scene;
    // The flag is only ever raised here; the scene left behind keeps its own.
    scene.destroyHooks_ = scene.destroyHooks_ || destroyHooks_;
    tag_ = scene.tagEntry(tagName); // the old scene's entry outlives this call
    ++scene_->objectCount_;
    scene_->listTagged(*this, activeInHierarchy_);
    for (auto& c : children_)
        c->moveToScene(scene);
}

void GameObject::setSuspended(bool suspended) {
    if (suspended_ == suspended)
        return;
    suspended_ = suspended;
    engine().syncActivation(*this);
}

void GameObject::destroy(double delay) {
    engine().destroy(*this, delay);
}

} // namespace engine
