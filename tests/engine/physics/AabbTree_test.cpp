/*
 * Checks the box tree against a plain map of the same boxes, so that an answer can be judged by
 * looking at each box in turn. Random boxes go into both, and a later move or removal has to reach
 * both as well, or the comparison means nothing. Answers are held to two bounds: what truly
 * overlaps must come back, and what lies beyond the margin must not. Rays are judged by points
 * sampled along them.
 */
#include "engine/physics/AabbTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {
using engine::Aabb;
using engine::AabbTree;

// Boxes the tree holds beside the tree, so every query can be checked by looking at all.
class AabbTreeTest : public ::testing::Test {
protected:
    std::mt19937 random{11};
    AabbTree tree;
    // The leaf that insert returned is what update and remove are called with. It is not refreshed
    // after an update, so an item must keep its leaf when it moves.
    std::map<int, std::pair<int, Aabb>> live; // item -> leaf, box

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    Aabb randomBox(float spread) {
        const glm::vec3 c{uniform(-spread, spread), uniform(-spread, spread),
                          uniform(-spread, spread)};
        // Half sizes: a box is between 0.2 and 8 wide on each axis, and min always stays below
        // max.
        const glm::vec3 h{uniform(0.1f, 4.0f), uniform(0.1f, 4.0f), uniform(0.1f, 4.0f)};
        return {c - h, c + h};
    }

    std::vector<int> queried(const Aabb& box) const {
        std::vector<int> items;
        tree.query(box, [&](int item) { items.push_back(item); });
        // The order of the tree's visits is not under test. Sorting puts doubles side by side and
        // allows the binary search.
        std::sort(items.begin(), items.end());
        return items;
    }
    // Every live box overlapping must come back; what comes back is at most margin away.
    void expectQueryFindsEveryOverlap(const Aabb& box) const {
        const std::vector<int> items = queried(box);
        EXPECT_TRUE(std::adjacent_find(items.begin(), items.end()) == items.end())
            << "an item came back twice";
        for (const auto& [item, entry] : live) {
            const bool found = std::binary_search(items.begin(), items.end(), item);
            // A box that misses the query by less than the margin may come back or not; neither
            // branch judges it.
            if (entry.second.overlaps(box, 0.0f)) {
                EXPECT_TRUE(found) << "item " << item << " missed";
            } else if (!entry.second.overlaps(box, AabbTree::kMargin)) {
                EXPECT_FALSE(found) << "item " << item << " far from the query came back";
            }
        }
    }
};

// Each round adds 20 boxes and removes 8, so the tree grows by 12 a round and ends with 720.
TEST_F(AabbTreeTest, QueriesFindEveryOverlapThroughInsertsMovesAndRemovals) {
    int nextItem = 0;
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 20; ++i) {
            const Aabb box = randomBox(100.0f);
            live[nextItem] = {tree.insert(box, nextItem), box};
            ++nextItem;
        }
        // Move some a little (inside the margin) and some far; remove a few.
        for (auto& [item, entry] : live) {
            const float roll = uniform(0.0f, 1.0f);
            if (roll < 0.2f) {
                const glm::vec3 nudge{uniform(-0.2f, 0.2f), 0.0f, uniform(-0.2f, 0.2f)};
                // Half of a nudge of up to 0.2 shifts the box by at most 0.1 along x and z.
                entry.second = {entry.second.min + nudge * 0.5f, entry.second.max + nudge * 0.5f};
                tree.update(entry.first, entry.second);
            } else if (roll < 0.3f) {
                entry.second = randomBox(100.0f);
                tree.update(entry.first, entry.second);
            }
        }
        for (int i = 0; i < 8 && !live.empty(); ++i) {
            auto it = live.begin();
            std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) -
                                                                       1)(random));
            tree.remove(it->second.first);
            live.erase(it);
        }
        for (int q = 0; q < 10; ++q)
            expectQueryFindsEveryOverlap(randomBox(110.0f));
    }
}

TEST_F(AabbTreeTest, RaysVisitEveryBoxTheyCrossWithinTheirLength) {
    for (int i = 0; i < 400; ++i) {
        const Aabb box = randomBox(60.0f);
        live[i] = {tree.insert(box, i), box};
    }
    // A far one and a huge one change nothing for the rest.
    const Aabb far{glm::vec3(1e6f), glm::vec3(1e6f + 2.0f)};
    live[400] = {tree.insert(far, 400), far};
    const Aabb huge{glm::vec3(-500.0f, -1.0f, -500.0f), glm::vec3(500.0f, 0.0f, 500.0f)};
    live[401] = {tree.insert(huge, 401), huge};

    for (int q = 0; q < 100; ++q) {
        const glm::vec3 origin{uniform(-70, 70), uniform(-70, 70), uniform(-70, 70)};
        // Every tenth ray has two components of zero, the case in which dividing by the direction
        // gives infinities or NaN.
        glm::vec3 direction = q % 10 == 0
                                  ? glm::vec3(0.0f, 0.0f, 1.0f) // an axis-aligned ray
                                  : glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        direction = glm::normalize(direction);
        const float length = q % 7 == 0 ? std::numeric_limits<float>::infinity() : 40.0f;
        std::vector<int> visited;
        // The visitor hands back the full length, so the ray is never cut short and each box on it
        // is still due a visit.
        tree.raycast(origin, direction, length, [&](int item) {
            visited.push_back(item);
            return length;
        });
        std::sort(visited.begin(), visited.end());
        // Sample the segment densely: a box a sample lies in must have been visited.
        const float reach = std::isinf(length) ? 200.0f : length;
        // Steps of 0.25 make 161 points on a ray of 40. A box touched only between two points goes
        // unchecked, and extra visits are not counted against the tree.
        for (float t = 0.0f; t <= reach; t += 0.25f) {
            const glm::vec3 p = origin + direction * t;
            for (const auto& [item, entry] : live)
                if (entry.second.overlaps({p, p}, 0.0f)) {
                    ASSERT_TRUE(std::binary_search(visited.begin(), visited.end(), item))
                        << "ray " << q << " crossed item " << item << " at " << t;
                }
        }
    }
}

TEST_F(AabbTreeTest, ARayStopsLookingBeyondTheDistanceItsVisitorReturns) {
    // A row of boxes along +x at x = 10, 20, ... 100.
    for (int i = 0; i < 10; ++i) {
        const float x = 10.0f * static_cast<float>(i + 1);
        // Box i is centred at 10 * (i + 1) and reaches 1 to either side: box 1 covers 19 to 21,
        // while box 2 begins at 29, beyond the 25 the visitor returns.
        const Aabb box{{x - 1.0f, -1.0f, -1.0f}, {x + 1.0f, 1.0f, 1.0f}};
        live[i] = {tree.insert(box, i), box};
    }
    std::vector<int> visited;
    tree.raycast({0, 0, 0}, {1, 0, 0}, 1000.0f, [&](int item) {
        visited.push_back(item);
        return 25.0f; // as if something were hit at 25 m
    });
    // Whatever came first, after it nothing lying wholly beyond 25 m is looked at.
    ASSERT_FALSE(visited.empty());
    // Starts at the second visit: the first comes before any distance has been returned, so it may
    // be any box.
    for (std::size_t i = 1; i < visited.size(); ++i)
        EXPECT_LE(visited[i], 1) << "box " << visited[i] << " lies wholly beyond 25 m";
    // These begin at 9 and 19, both short of 25, so cutting the ray must not lose them.
    for (int near : {0, 1})
        EXPECT_NE(std::find(visited.begin(), visited.end(), near), visited.end());
}

} // namespace
