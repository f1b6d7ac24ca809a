#pragma once
#include "engine/Ref.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The registered colliders with their world shapes kept between moves, and a tree over their
// bounds, so a query looks only at what is near it.
//
// A shape is rebuilt when the collider is new, when its object or an ancestor is moved through
// the transform's setters (seen at the next query), and at each step when anything it is built
// from differs from what it was built with: pose, parent or size fields written directly, or a
// new parent (seen at the next step).
class ColliderIndex {
public:
    struct Entry {
        Collider* collider = nullptr; // nullptr: a free slot
        std::uint64_t serial = 0;     // activation order
        Shape shape;
        Aabb bounds;
        Rigidbody* body = nullptr; // as of the last rebuild
    };

    ColliderIndex() = default;
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    void add(Collider& collider, std::uint64_t serial);
    void remove(Collider& collider);
    // The object or something above it moved through its transform.
    void moved(GameObject& object);
    // A body came or went on `object`: the colliders at and below it may belong elsewhere now.
    void bodyChanged(GameObject& object);

    // Before a query: rebuilds what was moved or added since.
    void refresh();
    // Before a step's pair finding: also compares every collider with what it was built from.
    void refreshAll();

    const Entry& entry(int slot) const { return entries_[slot]; }
    std::size_t slotCount() const { return entries_.size(); }
    const AabbTree& tree() const { return tree_; }

private:
    // What a shape was built from, one link per object from the collider's up to its root.
    struct PoseLink {
        const GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Source {
        glm::vec3 center{0.0f};
        glm::vec4 fields{0.0f};
        std::vector<PoseLink> chain;
        int leaf = -1;
        bool stale = true;
        bool bodyStale = true;
    };

    static constexpr std::size_t kMovedBatch = 512;
    // Inserts past which, when they are half the tree, it is built again from the top.
    static constexpr int kRebuildAfter = 64;

    void markStale(int slot);
    void markSubtree(GameObject& object, bool bodies);
    void rebuild(int slot);
    bool differs(int slot) const;

    std::vector<Entry> entries_;
    std::vector<Source> sources_; // by slot, beside the entries the queries read
    std::vector<int> freeSlots_;
    std::vector<int> staleSlots_;
    std::vector<Ref<GameObject>> moved_;
    std::vector<GameObject*> pending_; // the walk of markSubtree
    AabbTree tree_;
};

} // namespace engine
