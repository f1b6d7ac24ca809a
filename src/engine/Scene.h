#pragma once
#include "engine/BlockPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A tag of a scene and the objects carrying it that are active in the hierarchy, in creation
// order. The list is copy-on-write: a search hands it out without copying, and a change made
// while someone still reads it goes to a fresh copy. A deactivated object leaves a hole that
// the next search closes, so a mass deactivation costs no shifting.
struct TagEntry {
    std::string tag;
    std::shared_ptr<std::vector<GameObject*>> active = std::make_shared<std::vector<GameObject*>>();
    std::vector<std::uint64_t> serials; // of the objects in `active`, holes included: sorted
    std::size_t holes = 0;
    std::size_t nextSeen = 0; // just past the last place changed: walks change places in order
};

// Active objects with one tag, as a search found them. Holding it costs no copy, and it does
// not change while held: objects deactivated meanwhile stay in it.
class TaggedObjects {
public:
    using value_type = GameObject*;
    using const_iterator = GameObject* const*;
    using iterator = const_iterator;

    TaggedObjects() = default;
    explicit TaggedObjects(std::shared_ptr<const std::vector<GameObject*>> list)
        : list_(std::move(list)) {}

    const_iterator begin() const { return list_ ? list_->data() : nullptr; }
    const_iterator end() const { return begin() + size(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    GameObject* operator[](std::size_t index) const { return begin()[index]; }
    GameObject* front() const { return *begin(); }

    operator std::vector<GameObject*>() const { return {begin(), end()}; }
    bool operator==(const std::vector<GameObject*>& other) const {
        return std::vector<GameObject*>(*this) == other;
    }

private:
    std::shared_ptr<const std::vector<GameObject*>> list_;
};

// One loaded set of root objects. The engine holds the active scene and a scene of objects
// kept across loads.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    // Objects of a scene that is not live are never active; a load makes it live at the end.
    bool live() const { return live_; }

    // A new object at the end of its parent's children (or of the roots).
    GameObject& createObject(std::string name, GameObject* parent = nullptr,
                             std::string_view tag = "Untagged");
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;

    // Objects with the tag that are active in the hierarchy, in creation order.
    TaggedObjects activeWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objectCount_; }
    // Some thousands of objects no longer fit a core's own cache: walks over such a scene fetch
    // the memory ahead of them, which for a smaller one only costs time.
    static constexpr std::size_t kFetchAheadFrom = 4096;
    bool walksFetchAhead() const { return objectCount_ >= kFetchAheadFrom; }

    static const std::string& untagged();

private:
    friend class Engine;
    friend class GameObject;
    friend class TreeBuilder;

    // The scene's entry for a tag, made if missing; nullptr for "Untagged", which is not listed.
    TagEntry* tagEntry(std::string_view tag);
    // A builder's object: its name is copied once from the tree, its tag's entry found already.
    GameObject& createObject(std::string_view name, GameObject* parent, TagEntry* tag);
    GameObject& place(std::unique_ptr<GameObject> object, GameObject* parent, TagEntry* tag);
    // Room on the tag's list for `count` more active objects.
    void reserveTag(std::string_view tag, std::size_t count);
    // Puts the object on, or takes it off, its tag's list of active objects.
    void listTagged(GameObject& object, bool active);
    // `entry.active`, first copied if a search result still holds it.
    static std::vector<GameObject*>& writable(TagEntry& entry);
    std::unique_ptr<GameObject> takeRoot(GameObject& object);
    void adoptRoot(std::unique_ptr<GameObject> object);
    // Frees every object; the arena they were built in closes first, so its chunks go back
    // whole as they empty instead of filling free lists nobody will use.
    void freeObjects();

    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    Engine& engine_;
    std::string name_;
    bool live_ = false;
    bool destroyHooks_ = false; // some component ever placed in it may act in onDestroy
    std::size_t objectCount_ = 0;
    pool::Arena* arena_ = pool::openArena(); // what its builds allocate from; null once closed
    pool::Arena* flags_ = pool::openArena(); // the liveness flags of what its builds make
    // Entries live as long as the scene: objects point at them. Declared before the roots, so
    // the objects go first.
    std::unordered_map<std::string, std::unique_ptr<TagEntry>, TagHash, std::equal_to<>> tags_;
    TagEntry* recentTags_[2] = {nullptr, nullptr}; // most builds alternate between a few tags
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
