#pragma once
#include "engine/physics/Shapes.h"

#include <vector>

namespace engine {

// A balanced tree of bounding boxes over integer items. A bounding-volume tree rather than a
// grid: a city mixes 0.3 m lamps with a 1 km ground and may hold something a million metres
// out, and a tree needs no cell size and no memory for empty space.
// Leaves keep their box grown by a margin, so a small move changes nothing; queries are not
// reentrant (they share one traversal stack).
class AabbTree {
public:
    static constexpr float kMargin = 0.25f;

    // The new leaf for `item`, holding `box` grown by the margin.
    int insert(const Aabb& box, int item);
    void remove(int leaf);
    // Moves the leaf when `box` no longer fits in its grown box.
    void update(int leaf, const Aabb& box);

    // Builds the tree again from the top, splitting at the median along the longest side:
    // after many inserts (a scene load) that beats the tree the inserts grew.
    void rebuild();
    // Leaves inserted since the last rebuild, and leaves in all.
    int insertsSinceRebuild() const { return inserts_; }
    int leafCount() const { return leaves_; }

    // Items whose grown box overlaps `box`: visit(item).
    template <class Visit> void query(const Aabb& box, Visit&& visit) const;
    // Items whose grown box the ray from `origin` along `direction` meets within `maxDistance`:
    // visit(item) returns the distance to search within from then on.
    template <class Visit>
    void raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 Visit&& visit) const;

private:
    static constexpr int kNone = -1;
    static constexpr float kMissed = -1.0f;
    struct Node {
        Aabb box;
        int parent = kNone;
        int left = kNone; // kNone: a leaf
        int right = kNone;
        int height = 0; // 0 for a leaf
        int item = kNone;
    };

    int allocate();
    void release(int node);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    int balance(int node);
    void refit(int node); // walks to the root, balancing
    void replaceChild(int parent, int oldChild, int newChild);
    int build(int* first, int* last, int parent);
    // A ray with its reciprocal direction worked out once.
    struct Ray {
        Ray(const glm::vec3& origin, const glm::vec3& direction);
        // Where the ray enters the box, or kMissed when it misses it within `maxDistance`.
        float enter(const Aabb& box, float maxDistance) const;
        glm::vec3 origin;
        glm::vec3 inverse; // infinite along an axis the ray does not move on
    };
    struct Pending {
        int node;
        float enter;
    };

    std::vector<Node> nodes_;
    int root_ = kNone;
    int free_ = kNone; // free nodes, linked through `parent`
    int inserts_ = 0;
    int leaves_ = 0;
    mutable std::vector<int> stack_;
    mutable std::vector<Pending> rayStack_;
};

template <class Visit> void AabbTree::query(const Aabb& box, Visit&& visit) const {
    if (root_ == kNone)
        return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
        const Node& node = nodes_[stack_.back()];
        stack_.pop_back();
        if (glm::any(glm::greaterThan(node.box.min, box.max)) ||
            glm::any(glm::lessThan(node.box.max, box.min)))
            continue;
        if (node.left == kNone) {
            visit(node.item);
        } else {
            stack_.push_back(node.left);
            stack_.push_back(node.right);
        }
    }
}

template <class Visit>
void AabbTree::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       Visit&& visit) const {
    if (root_ == kNone)
        return;
    const Ray ray(origin, direction);
    // Nearer child first, so a visitor that shortens the ray prunes more of what follows.
    rayStack_.clear();
    auto within = [&](float enter) { return enter != kMissed && enter <= maxDistance; };
    if (const float enter = ray.enter(nodes_[root_].box, maxDistance); within(enter))
        rayStack_.push_back({root_, enter});
    while (!rayStack_.empty()) {
        const auto [index, enter] = rayStack_.back();
        rayStack_.pop_back();
        if (!within(enter))
            continue;
        const Node& node = nodes_[index];
        if (node.left == kNone) {
            maxDistance = visit(node.item);
            continue;
        }
        const float left = ray.enter(nodes_[node.left].box, maxDistance);
        const float right = ray.enter(nodes_[node.right].box, maxDistance);
        const bool leftFirst = right == kMissed || (left != kMissed && left <= right);
        const Pending near{leftFirst ? node.left : node.right, leftFirst ? left : right};
        const Pending far{leftFirst ? node.right : node.left, leftFirst ? right : left};
        if (within(far.enter))
            rayStack_.push_back(far);
        if (within(near.enter))
            rayStack_.push_back(near);
    }
}

} // namespace engine
