/*
 * Keeps grown boxes in a binary tree stored in one vector, where nodes refer to each other by
 * index and freed ones are reused. Inserting pairs a leaf with a sibling under a new inner node,
 * and removing lets the sibling take that node's place. Both then walk up to the root, rotating
 * uneven nodes and recomputing boxes and heights. A rebuild discards the inner nodes and splits
 * the same leaves afresh, so leaf indices held by callers stay good.
 */
#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {
Aabb unite(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
// Half the surface area: the chance a random query meets the box.
float perimeter(const Aabb& box) {
    const glm::vec3 d = box.max - box.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}
bool contains(const Aabb& outer, const Aabb& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::greaterThanEqual(outer.max, inner.max));
}
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// With a margin of 0.25, a box spanning 0 to 1 is stored as -0.25 to 1.25: moved to 0.2 to 1.2 it
// still fits, moved to 0.3 to 1.3 it does not.
Aabb grown(const Aabb& box) {
    return {box.min - glm::vec3(AabbTree::kMargin), box.max + glm::vec3(AabbTree::kMargin)};
}
} // namespace

AabbTree::Ray::Ray(const glm::vec3& from, const glm::vec3& direction) : origin(from) {
    for (int axis = 0; axis < 3; ++axis) {
        const float d = direction[axis];
        // An infinite reciprocal sends both bounds of a slab to the same infinity when the origin
        // lies outside it, which misses, and to opposite ones when it lies strictly inside, which
        // limits nothing.
        inverse[axis] = d != 0.0f ? 1.0f / d : std::copysign(kInfinity, d);
    }
}

// Without branches, which a ray through a tree mispredicts more often than not. An axis the
// ray runs along in the plane of a face gives NaN, which the comparisons pass over: inside.
float AabbTree::Ray::enter(const Aabb& box, float maxDistance) const {
    const glm::vec3 a = (box.min - origin) * inverse;
    const glm::vec3 b = (box.max - origin) * inverse;
    const glm::vec3 near = glm::min(a, b);
    const glm::vec3 far = glm::max(a, b);
    // Starting from 0 makes a ray that begins inside the box enter at 0. For a box from x = 2 to 4
    // and a ray from 0 along (1, 0, 0), within the box on the other axes, enter is 2; a
    // maxDistance of 1 makes leave 1, so it misses.
    const float enter = std::max(std::max(std::max(0.0f, near.x), near.y), near.z);
    const float leave = std::min(std::min(std::min(maxDistance, far.x), far.y), far.z);
    return enter <= leave ? enter : kMissed;
}

// May grow nodes_, which invalidates every Node reference, so callers take theirs afterwards or
// work with indices.
int AabbTree::allocate() {
    if (free_ == kNone) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int node = free_;
    // The link to the next free node sits in parent, so it has to be read before the node is
    // reset.
    free_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

void AabbTree::release(int node) {
    nodes_[node] = Node{};
    nodes_[node].parent = free_;
    free_ = node;
}

int AabbTree::insert(const Aabb& box, int item) {
    const int leaf = allocate();
    nodes_[leaf].box = grown(box);
    nodes_[leaf].item = item;
    insertLeaf(leaf);
    ++inserts_;
    ++leaves_;
    return leaf;
}

// Takes an index that insert returned; once released, that index may be handed out again for
// another node.
void AabbTree::remove(int leaf) {
    removeLeaf(leaf);
    release(leaf);
    --leaves_;
}

void AabbTree::rebuild() {
    inserts_ = 0;
    if (root_ == kNone)
        return;
    std::vector<int> leaves;
    leaves.reserve(static_cast<std::size_t>(leaves_));
    std::vector<int> pending{root_};
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const Node& node = nodes_[index];
        if (node.left == kNone) {
            leaves.push_back(index);
        } else {
            pending.push_back(node.left);
            pending.push_back(node.right);
            // The children are queued first because release wipes the links. Leaves are not
            // released, and the n - 1 inner nodes freed here are just as many as build allocates
            // for n leaves.
            release(index);
        }
    }
    root_ = build(leaves.data(), leaves.data() + leaves.size(), kNone);
}

// Needs at least one leaf in [first, last); reorders that range and returns the root of the
// subtree made from it.
int AabbTree::build(int* first, int* last, int parent) {
    if (last - first == 1) {
        nodes_[*first].parent = parent;
        return *first;
    }
    Aabb centres{glm::vec3(kInfinity), glm::vec3(-kInfinity)};
    for (const int* leaf = first; leaf != last; ++leaf) {
        const glm::vec3 c = (nodes_[*leaf].box.min + nodes_[*leaf].box.max) * 0.5f;
        centres = {glm::min(centres.min, c), glm::max(centres.max, c)};
    }
    const glm::vec3 spread = centres.max - centres.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    // With two or more leaves both halves are non-empty, and their counts differ by at most one (5
    // split into 2 and 3), which keeps the heights even.
    int* middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, [&](int x, int y) {
        // Compares min + max, twice the centre, as halving would not change the order.
        return nodes_[x].box.min[axis] + nodes_[x].box.max[axis] <
               nodes_[y].box.min[axis] + nodes_[y].box.max[axis];
    });
    const int node = allocate();
    const int left = build(first, middle, node);
    const int right = build(middle, last, node);
    // Taken only after both recursive calls, whose allocations could have moved the nodes.
    Node& n = nodes_[node];
    n.parent = parent;
    n.left = left;
    n.right = right;
    n.box = unite(nodes_[left].box, nodes_[right].box);
    n.height = 1 + std::max(nodes_[left].height, nodes_[right].height);
    return node;
}

void AabbTree::update(int leaf, const Aabb& box) {
    if (contains(nodes_[leaf].box, box))
        return;
    // The leaf keeps its index through this, and neither the insert count nor the leaf count
    // changes.
    removeLeaf(leaf);
    nodes_[leaf].box = grown(box);
    insertLeaf(leaf);
}

void AabbTree::replaceChild(int parent, int oldChild, int newChild) {
    if (parent == kNone) {
        root_ = newChild;
        return;
    }
    Node& p = nodes_[parent];
    (p.left == oldChild ? p.left : p.right) = newChild;
}

// Down the side whose box grows least, as long as going down is cheaper than pairing here.
void AabbTree::insertLeaf(int leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        nodes_[leaf].parent = kNone;
        return;
    }
    // A copy, since the allocate below may move the node it comes from.
    const Aabb box = nodes_[leaf].box;
    int index = root_;
    while (nodes_[index].left != kNone) {
        const Node& node = nodes_[index];
        const float area = perimeter(node.box);
        const float combined = perimeter(unite(node.box, box));
        // Pairing here costs the new parent's area, and going down costs the growth this node then
        // takes on. If a unit cube (area 3) would grow to 2 x 1 x 1 (area 5), here is 10 and
        // inherited is 4.
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - area);
        auto descend = [&](int child) {
            const Node& c = nodes_[child];
            const float grownArea = perimeter(unite(box, c.box));
            // A leaf child would need a new parent of the full united area, while an inner child
            // only grows.
            return (c.left == kNone ? grownArea : grownArea - perimeter(c.box)) + inherited;
        };
        const float left = descend(node.left);
        const float right = descend(node.right);
        if (here < left && here < right)
            break;
        index = left < right ? node.left : node.right;
    }
    const int sibling = index;
    const int oldParent = nodes_[sibling].parent;
    const int parent = allocate();
    nodes_[parent].parent = oldParent;
    nodes_[parent].box = unite(box, nodes_[sibling].box);
    nodes_[parent].height = nodes_[sibling].height + 1;
    nodes_[parent].left = sibling;
    nodes_[parent].right = leaf;
    replaceChild(oldParent, sibling, parent);
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    refit(parent);
}

// Unlinks the leaf but leaves it allocated, so update can insert it again and remove can release
// it.
void AabbTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    const int parent = nodes_[leaf].parent;
    const int grandParent = nodes_[parent].parent;
    const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    replaceChild(grandParent, parent, sibling);
    nodes_[sibling].parent = grandParent;
    release(parent);
    if (grandParent != kNone)
        refit(grandParent);
}

void AabbTree::refit(int node) {
    for (int index = node; index != kNone;) {
        // Balancing may put another node at this place, so the walk goes on from the one returned.
        index = balance(index);
        Node& n = nodes_[index];
        n.height = 1 + std::max(nodes_[n.left].height, nodes_[n.right].height);
        n.box = unite(nodes_[n.left].box, nodes_[n.right].box);
        index = n.parent;
    }
}

// Lifts the taller grandchild side when the two children differ in height by more than one.
int AabbTree::balance(int a) {
    Node& A = nodes_[a];
    // Below height 2 the children cannot differ by more than one level.
    if (A.left == kNone || A.height < 2)
        return a;
    const int b = A.left;
    const int c = A.right;
    const int lean = nodes_[c].height - nodes_[b].height;
    if (lean > 1 || lean < -1) {
        const bool rightHeavy = lean > 1;
        const int up = rightHeavy ? c : b;    // the child that takes A's place
        const int other = rightHeavy ? b : c; // the child that stays under A
        Node& U = nodes_[up];
        const int f = U.left;
        const int g = U.right;
        // The taller grandchild stays under the lifted node and the shorter moves down to a. With
        // b at height 0 and c at 2 over children of 1 and 0, a drops from 3 to 1 and c stays at 2
        // as the new top.
        const int taller = nodes_[f].height > nodes_[g].height ? f : g;
        const int shorter = taller == f ? g : f;

        U.left = a;
        U.parent = A.parent;
        A.parent = up;
        replaceChild(U.parent, a, up);
        U.right = taller;
        (rightHeavy ? A.right : A.left) = shorter;
        nodes_[shorter].parent = a;
        nodes_[taller].parent = up;

        // The lowered node goes first, because the lifted one's box and height are built from it.
        A.box = unite(nodes_[other].box, nodes_[shorter].box);
        A.height = 1 + std::max(nodes_[other].height, nodes_[shorter].height);
        U.box = unite(A.box, nodes_[taller].box);
        U.height = 1 + std::max(A.height, nodes_[taller].height);
        return up;
    }
    return a;
}

} // namespace engine
