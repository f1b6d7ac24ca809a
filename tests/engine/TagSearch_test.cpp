/*
 * Checks searches by tag against objects whose active state, tag, parent or scene keeps changing.
 * Each test builds objects through the engine, changes them and compares a new search with an
 * exact list, so both membership and order count. Expected lists follow creation order, with kept
 * objects after those of the active scene, and leave out objects that are inactive themselves or
 * through a parent.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Objects = std::vector<engine::GameObject*>;

class TagSearchTest : public ::testing::Test {
protected:
    engine::Engine engine;

    // Creates the objects as roots in the order of the names, so the returned list doubles as the
    // expected search result.
    Objects make(const std::vector<std::string>& names, const std::string& tag) {
        Objects made;
        for (const auto& name : names) {
            made.push_back(&engine.createObject(name));
            made.back()->setTag(tag);
        }
        return made;
    }
};

TEST_F(TagSearchTest, HeldResultStaysWholeWhileItsObjectsAreDeactivated) {
    const Objects enemies = make({"A", "B", "C", "D"}, "Enemy");
    const auto found = engine.findWithTag("Enemy");
    Objects visited;
    for (engine::GameObject* enemy : found) {
        visited.push_back(enemy);
        // Changes the searched set in mid-loop. A result that shared storage with the engine's own
        // list could skip or repeat objects here.
        enemy->setActive(false);
        // Only B gets a different tag; the others are given the one they have, so both kinds of
        // call are made on a hidden object.
        enemy->setTag(enemy->name() == "B" ? "Untagged" : "Enemy");
    }
    EXPECT_EQ(visited, enemies);
    EXPECT_EQ(found, enemies); // still what it was when handed out
    EXPECT_TRUE(engine.findWithTag("Enemy").empty());
    EXPECT_EQ(engine.findOneWithTag("Enemy"), nullptr);

    enemies[2]->setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy"), (Objects{enemies[2]}));
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(TagSearchTest, ResultsKeepCreationOrderThroughActivationAndTagChanges) {
    const Objects enemies = make({"A", "B", "C", "D"}, "Enemy");
    enemies[1]->setActive(false);
    enemies[0]->setActive(false);
    EXPECT_EQ(engine.findWithTag("Enemy"), (Objects{enemies[2], enemies[3]}));
    enemies[1]->setActive(true); // back in its place, not at the end
    enemies[0]->setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy"), enemies);
    EXPECT_EQ(engine.findOneWithTag("Enemy"), enemies[0]);

    // C leaves the Enemy tag and comes back. It must return to third place, before D, and leave
    // nothing behind under Player.
    enemies[2]->setTag("Player");
    enemies[2]->setTag("Enemy");
    EXPECT_EQ(engine.findWithTag("Enemy"), enemies);
    EXPECT_EQ(engine.findWithTag("Player").size(), 0u);
}

// Hides and shows in runs (in order, backwards, skipping about), with searches between that
// close the holes: the result is always the shown objects in creation order.
TEST_F(TagSearchTest, ResultsFollowAnyOrderOfHidingAndShowing) {
    const Objects enemies = make({"A", "B", "C", "D", "E", "F", "G", "H"}, "Enemy");
    std::vector<bool> shown(enemies.size(), true);
    // The runs build on each other. After run 0 E to H are shown, after run 1 B, C and E to H,
    // after run 2 B, C, E, and after run 3 B, C. Run 4 gives A, B, C, D, F, H, run 5 leaves D, F,
    // H, and run 6 shows all eight again. Run 3 also hides G and A, which are hidden already.
    const std::vector<std::pair<std::vector<int>, bool>> runs = {
        {{0, 1, 2, 3}, false}, {{1, 2}, true},     {{7, 6, 5}, false},      {{4, 6, 0}, false},
        {{0, 3, 5, 7}, true},  {{2, 1, 0}, false}, {{1, 0, 2, 4, 6}, true},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE("run " + std::to_string(r));
        for (int i : runs[r].first) {
            enemies[i]->setActive(runs[r].second);
            shown[i] = runs[r].second;
        }
        Objects expected;
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (shown[i])
                expected.push_back(enemies[i]);
        EXPECT_EQ(engine.findWithTag("Enemy"), expected);
    }
}

TEST_F(TagSearchTest, FollowsTheHierarchyAndTheKeptScene) {
    engine::GameObject& group = engine.createObject("Group");
    engine::GameObject& inner = engine.createObject("Inner", &group);
    // Only the child is tagged, so hiding the group must drop it through the hierarchy, without
    // any change to its own state.
    inner.setTag("Enemy");
    const Objects outer = make({"Outer"}, "Enemy");
    group.setActive(false);
    EXPECT_EQ(engine.findWithTag("Enemy"), outer);
    group.setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy"), (Objects{&inner, outer[0]}));

    // A kept object is searched after the active scene's, and still found once.
    engine.keepAcrossLoads(group);
    EXPECT_EQ(engine.findWithTag("Enemy"), (Objects{outer[0], &inner}));
    inner.destroy();
    EXPECT_EQ(engine.findWithTag("Enemy"), outer);
}

TEST_F(TagSearchTest, UntaggedSearchWalksTheActiveObjects) {
    engine::GameObject& plain = engine.createObject("Plain");
    engine::GameObject& hidden = engine.createObject("Hidden", &plain);
    hidden.setActive(false);
    make({"Tagged"}, "Enemy");
    // New objects carry "Untagged" without a setTag call. The hidden one has that tag too but is
    // inactive, so only plain is found.
    EXPECT_EQ(engine.findWithTag("Untagged"), (Objects{&plain}));
    EXPECT_EQ(hidden.tag(), "Untagged");
    EXPECT_TRUE(hidden.compareTag("Untagged"));
}

} // namespace
