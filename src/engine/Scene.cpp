#include "engine/Scene.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent, std::string tag) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.tag_ = std::move(tag);
    ++objectCount_;
    indexTag(ref);
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->name() == rootName)
            return slash == std::string_view::npos ? root.get()
                                                   : root->find(path.substr(slash + 1));
    return nullptr;
}

void Scene::collectActiveWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end())
        return;
    for (GameObject* object : it->second)
        if (object->activeInHierarchy())
            out.push_back(object);
}

GameObject* Scene::firstActiveWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end())
        return nullptr;
    for (GameObject* object : it->second)
        if (object->activeInHierarchy())
            return object;
    return nullptr;
}

std::vector<GameObject*>& Scene::tagBucket(std::string_view tag) {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end())
        it = tagIndex_.emplace(std::string(tag), std::vector<GameObject*>{}).first;
    return it->second;
}

void Scene::indexTag(GameObject& object) {
    auto& bucket = tagIndex_[object.tag_];
    object.tagSlot_ = bucket.size();
    bucket.push_back(&object);
}

void Scene::unindexTag(GameObject& object) {
    auto it = tagIndex_.find(object.tag_);
    if (it == tagIndex_.end())
        return;
    auto& bucket = it->second;
    const std::size_t slot = object.tagSlot_;
    if (slot >= bucket.size() || bucket[slot] != &object)
        return;
    bucket[slot] = bucket.back();
    bucket[slot]->tagSlot_ = slot;
    bucket.pop_back();
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end())
        return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = this;
    roots_.push_back(std::move(object));
}

} // namespace engine
