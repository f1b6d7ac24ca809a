/*
 * Keeps a world shape, its bounds and its owning body for each registered collider, and a tree
 * over those bounds for queries. Changes mostly leave marks: add and bodyChanged put slots on the
 * stale list, while moved only notes the object. refresh turns the noted moves into stale marks,
 * then rebuild recomputes each marked slot and corrects its leaf in the tree. refreshAll does this
 * too, then compares each collider with the values recorded at its last rebuild, which catches
 * fields written directly. entries_ and sources_ run in parallel, so a slot number indexes both.
 */
#include "engine/physics/ColliderIndex.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
bool finite(const glm::vec3& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}
// Compares exactly, without a tolerance, so the smallest change counts. A NaN in the pose never
// equals itself, so such a collider is rebuilt at each refreshAll.
bool samePose(const Transform& t, const glm::vec3& position, const glm::quat& rotation,
              const glm::vec3& scale) {
    return t.localPosition == position && t.localRotation == rotation && t.localScale == scale;
}
} // namespace

void ColliderIndex::add(Collider& collider, std::uint64_t serial) {
    int slot;
    if (freeSlots_.empty()) {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        sources_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    collider.physicsSlot_ = slot;
    // The shape and bounds are placeholders until the first rebuild. With no leaf in the tree yet,
    // a tree query cannot come across them.
    entries_[slot] = Entry{&collider, serial, Shape{}, Aabb{}, nullptr};
    Source& source = sources_[slot];
    source.chain.clear();
    source.leaf = -1;
    source.stale = false;
    source.bodyStale = true;
    // A reused slot may still be on the stale list from its former collider and is then listed
    // twice. The first visit in refresh clears the mark, so the second does nothing.
    markStale(slot);
}

void ColliderIndex::remove(Collider& collider) {
    const int slot = collider.physicsSlot_;
    // A negative slot means not registered, so a second remove does nothing. Otherwise the slot
    // would be freed twice and later handed to two colliders.
    if (slot < 0)
        return;
    collider.physicsSlot_ = -1;
    Source& source = sources_[slot];
    if (source.leaf >= 0)
        tree_.remove(source.leaf);
    source.leaf = -1;
    source.chain.clear();
    entries_[slot] = Entry{};
    // Left on the stale list, if it is there: rebuilding skips free slots.
    freeSlots_.push_back(slot);
}

void ColliderIndex::moved(GameObject& object) {
    if (!moved_.empty() && moved_.back() == &object)
        return; // a position and a rotation set together
    moved_.emplace_back(&object);
    // A paused game may move things for long without a step or a query.
    if (moved_.size() >= kMovedBatch)
        refresh();
}

// Marks at once rather than at the next refresh. The parent chain may be unchanged, so the flag is
// what makes rebuild look up the body again.
void ColliderIndex::bodyChanged(GameObject& object) {
    markSubtree(object, true);
}

void ColliderIndex::markStale(int slot) {
    Source& source = sources_[slot];
    if (source.stale)
        return;
    source.stale = true;
    staleSlots_.push_back(slot);
}

// Only down the children that lead to a collider: the rest never concern the physics.
void ColliderIndex::markSubtree(GameObject& object, bool bodies) {
    pending_.assign(1, &object);
    while (!pending_.empty()) {
        GameObject* current = pending_.back();
        pending_.pop_back();
        for (const auto& component : current->components())
            if (auto* collider = dynamic_cast<Collider*>(component.get());
                collider && collider->physicsSlot_ >= 0) {
                markStale(collider->physicsSlot_);
                // Or-ed in, so a later plain move cannot wipe out a body change still waiting for
                // its rebuild.
                sources_[collider->physicsSlot_].bodyStale |= bodies;
            }
        // rebuild sets poseWatched_ on the collider's object and everything above it. A collider
        // not rebuilt yet may sit below an unwatched child, but add has already marked it stale.
        for (const auto& child : current->children())
            if (child->transform().poseWatched_)
                pending_.push_back(child.get());
    }
}

void ColliderIndex::refresh() {
    for (const Ref<GameObject>& ref : moved_)
        if (GameObject* object = ref.get())
            markSubtree(*object, false);
    moved_.clear();
    // A rebuild never marks more, so the list holds still while it is walked.
    for (int slot : staleSlots_)
        if (sources_[slot].stale)
            rebuild(slot);
    staleSlots_.clear();
    // Both conditions must hold: with 100 leaves 65 inserts are enough (130 > 100), with 1000
    // leaves it takes 501.
    if (tree_.insertsSinceRebuild() > kRebuildAfter &&
        tree_.insertsSinceRebuild() * 2 > tree_.leafCount())
        tree_.rebuild();
}

void ColliderIndex::refreshAll() {
    refresh();
    for (std::size_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].collider && differs(static_cast<int>(slot)))
            rebuild(static_cast<int>(slot));
}

bool ColliderIndex::differs(int slot) const {
    const Collider& collider = *entries_[slot].collider;
    const Source& source = sources_[slot];
    if (collider.center != source.center || collider.shapeFields() != source.fields)
        return true;
    std::size_t link = 0;
    // Walks up beside the recorded chain. A new ancestor shows as a link too many or another
    // object, a lost one as links left over: a chain of two whose object now has no parent ends at
    // link 1, and 1 != 2.
    for (const GameObject* object = &collider.gameObject(); object; object = object->parent()) {
        if (link == source.chain.size())
            return true;
        const PoseLink& was = source.chain[link++];
        if (was.object != object ||
            !samePose(object->transform(), was.position, was.rotation, was.scale))
            return true;
    }
    return link != source.chain.size();
}

void ColliderIndex::rebuild(int slot) {
    Entry& entry = entries_[slot];
    Source& source = sources_[slot];
    source.stale = false;
    if (!entry.collider)
        return;
    const Collider& collider = *entry.collider;

    // The body depends on which objects are above the collider, not on their poses, so a plain
    // move keeps entry.body without a new lookup.
    bool sameParents = true;
    std::size_t link = 0;
    for (GameObject* object = &collider.gameObject(); object; object = object->parent()) {
        Transform& t = object->transform();
        const PoseLink now{object, t.localPosition, t.localRotation, t.localScale};
        if (link < source.chain.size()) {
            sameParents = sameParents && source.chain[link].object == object;
            source.chain[link] = now;
        } else {
            sameParents = false;
            source.chain.push_back(now);
        }
        ++link;
        // Its moves now matter to the physics. Never cleared: a stale mark costs one look.
        t.poseWatched_ = true;
    }
    // Catches a chain that got shorter. It has to come before the resize, after which the lengths
    // always agree.
    sameParents = sameParents && link == source.chain.size();
    source.chain.resize(link);
    source.center = collider.center;
    source.fields = collider.shapeFields();
    if (source.bodyStale || !sameParents) {
        entry.body = collider.attachedRigidbody();
        source.bodyStale = false;
    }

    entry.shape = collider.worldShape();
    entry.bounds = bounds(entry.shape);
    // A shape with a NaN or infinite bound meets nothing, and in the tree it would spoil the
    // boxes of everything it shares a branch with.
    if (!finite(entry.bounds.min) || !finite(entry.bounds.max)) {
        // The slot stays registered without a leaf, so once its bounds are finite again a later
        // rebuild inserts it anew.
        if (source.leaf >= 0)
            tree_.remove(source.leaf);
        source.leaf = -1;
    } else if (source.leaf < 0) {
        source.leaf = tree_.insert(entry.bounds, slot);
    } else {
        tree_.update(source.leaf, entry.bounds);
    }
}

} // namespace engine
