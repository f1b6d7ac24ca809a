/*
 * Owns a tree of objects through its roots and keeps, per tag, a list of the active ones for
 * searches. Both createObject forms end in place, which numbers the object and hangs it on its
 * parent or the roots; listTagged is what puts it on its tag's list. That list and its serials run
 * in parallel by index, and the serials stay sorted, so a place can be found by number. A search
 * shares the list, and listTagged goes through writable first, so results already handed out stay
 * as they were.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <utility>

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    freeObjects(); // objects first: they point into the tag entries
}

void Scene::freeObjects() {
    pool::closeArena(std::exchange(arena_, nullptr));
    pool::closeArena(std::exchange(flags_, nullptr));
    while (!roots_.empty()) // last first, as objects free their children
        roots_.pop_back();
}

const std::string& Scene::untagged() {
    static const std::string name = "Untagged";
    return name;
}

GameObject& Scene::createObject(std::string name, GameObject* parent, std::string_view tag) {
    return place(std::make_unique<GameObject>(*this, name), parent, tagEntry(tag));
}

GameObject& Scene::createObject(std::string_view name, GameObject* parent, TagEntry* tag) {
    return place(std::make_unique<GameObject>(*this, name), parent, tag);
}

GameObject& Scene::place(std::unique_ptr<GameObject> object, GameObject* parent, TagEntry* tag) {
    GameObject& ref = *object;
    ref.tag_ = tag;
    ref.serial_ = engine_.nextOrder();
    ++objectCount_;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

// For "A/B/C" the first root named "A" is asked for "B/C". Later roots of the same name are not
// tried, even when that one has no such child.
GameObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->name() == rootName)
            return slash == std::string_view::npos ? root.get()
                                                   : root->find(path.substr(slash + 1));
    return nullptr;
}

TaggedObjects Scene::activeWithTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end())
        return {};
    TagEntry& entry = *it->second;
    if (entry.holes > 0) {
        // Holes are only made in a list nobody else holds, so it is closed in place.
        auto& list = *entry.active;
        // Closing [a, null, c] with serials [3, 5, 9] leaves [a, c] with [3, 9]; both must shrink
        // together or the indexes no longer match.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]) {
                list[kept] = list[i];
                entry.serials[kept] = entry.serials[i];
                ++kept;
            }
        list.resize(kept);
        entry.serials.resize(kept);
        entry.holes = 0;
    }
    // An empty list is not shared, so a caller keeping the empty result does not force a copy on
    // the next change.
    if (entry.active->empty())
        return {};
    return TaggedObjects(entry.active);
}

TagEntry* Scene::tagEntry(std::string_view tag) {
    if (tag == untagged())
        return nullptr;
    for (TagEntry* recent : recentTags_)
        if (recent && recent->tag == tag)
            return recent;
    auto it = tags_.find(tag);
    if (it == tags_.end()) {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = std::string(tag);
        it = tags_.emplace(entry->tag, std::move(entry)).first;
    }
    // Only a tag found in neither slot gets here. After A and then B the slots are [B, A], and
    // further turns between the two need no map lookup.
    recentTags_[1] = recentTags_[0];
    recentTags_[0] = it->second.get();
    return it->second.get();
}

void Scene::reserveTag(std::string_view tag, std::size_t count) {
    TagEntry* entry = tagEntry(tag);
    if (!entry)
        return;
    // Taken first, since a fresh copy has a capacity of its own.
    auto& list = writable(*entry);
    const std::size_t needed = list.size() + count;
    if (needed > list.capacity()) {
        // At least doubling keeps many small reservations from reallocating each time: with 8 of 8
        // used and 3 more wanted, room becomes 16, not 11.
        const std::size_t room = std::max(needed, 2 * list.capacity());
        list.reserve(room);
        entry->serials.reserve(room);
    }
}

std::vector<GameObject*>& Scene::writable(TagEntry& entry) {
    if (entry.active.use_count() > 1)
        entry.active = std::make_shared<std::vector<GameObject*>>(*entry.active);
    return *entry.active;
}

void Scene::listTagged(GameObject& object, bool active) {
    TagEntry* entry = object.tag_;
    if (!entry || object.tagListed_ == active)
        return;
    object.tagListed_ = active;
    auto& list = writable(*entry);
    auto& serials = entry->serials;
    if (active && (serials.empty() || serials.back() < object.serial_)) {
        // Activations mostly come in creation order.
        serials.push_back(object.serial_);
        list.push_back(&object);
        return;
    }
    // A walk over a tree meets its tagged objects in creation order, each next to the last.
    std::size_t index = entry->nextSeen;
    // The remembered place is only a guess, possibly past the end after holes were closed, so it
    // counts only if the serial there matches.
    if (index >= serials.size() || serials[index] != object.serial_)
        index = static_cast<std::size_t>(
            std::lower_bound(serials.begin(), serials.end(), object.serial_) - serials.begin());
    entry->nextSeen = index + 1;
    if (!active) {
        list[index] = nullptr; // its own serial is there: it was listed
        ++entry->holes;
    } else if (index < serials.size() && serials[index] == object.serial_) {
        list[index] = &object; // back into the hole it left
        --entry->holes;
    } else {
        // With serials [3, 5, 9], object 7 lands at index 2 in both vectors, giving [3, 5, 7, 9].
        serials.insert(serials.begin() + static_cast<std::ptrdiff_t>(index), object.serial_);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), &object);
    }
}

// Gives up ownership and keeps the other roots in order; null if the object is not a root here.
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
