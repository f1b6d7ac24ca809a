/*
 * Checks a list that owns its items: it keeps their order while its storage grows, hands single
 * items over, and frees the rest from the back. Items write their id and the list's size to the
 * fixture's journals when they are destroyed, which shows both the order of freeing and whether an
 * item had already left the list. The journals therefore have to outlive every item.
 */
#include "engine/OwnedList.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using List = engine::OwnedList<struct Item>;

// Records its own freeing, and what its list held at that moment.
struct Item {
    int id;
    const List* list;
    std::vector<int>* freed;
    std::vector<std::size_t>* sizesAtFree;
    // Reads the list while it is being changed, so the list has to be in a usable state whenever
    // it frees an item.
    ~Item() {
        freed->push_back(id);
        sizesAtFree->push_back(list->size());
    }
};

std::vector<int> ids(const List& list) {
    std::vector<int> out;
    for (const auto& item : list)
        out.push_back(item->id);
    return out;
}

class OwnedListTest : public ::testing::Test {
protected:
    void add(int id) { list.push_back(std::unique_ptr<Item>(new Item{id, &list, &freed, &sizes})); }
    const Item* at(std::size_t index) const { return list[index].get(); }

    std::vector<int> freed;
    std::vector<std::size_t> sizes;
    List list; // last: freed first, while the journals above still exist
};

TEST_F(OwnedListTest, KeepsOrderFromInPlaceThroughPooledToHeapBlocks) {
    // One in place, then pooled blocks, then past the largest pooled block (64 owners).
    std::vector<int> expected;
    for (int id = 0; id < 100; ++id) {
        add(id);
        expected.push_back(id);
        // Compared after every addition, so a failure names the size at which growth lost or moved
        // an item.
        ASSERT_EQ(ids(list), expected) << "after adding " << id;
    }
    EXPECT_TRUE(freed.empty());
}

TEST_F(OwnedListTest, TakeRemovesOneAndKeepsTheOthersInOrder) {
    struct Case {
        int count;
        int taken; // index
        std::vector<int> left;
    };
    const Case cases[] = {
        {1, 0, {}},           // the one held in place
        {2, 0, {1}},          // first of a block
        {5, 2, {0, 1, 3, 4}}, // middle
        {5, 4, {0, 1, 2, 3}}, // last
        {3, -1, {0, 1, 2}},   // not on the list
    };
    // Also writes to the journals when it goes at the end of the test, like an item that was on
    // the list.
    const Item stranger{-1, &list, &freed, &sizes};
    for (const Case& c : cases) {
        // Reads as count and index: 52 is index 2 of five items, while the stranger's case shows
        // as 29.
        SCOPED_TRACE(c.count * 10 + c.taken);
        // Clearing the list frees what the last case left and writes to freed, so freed is emptied
        // second.
        list.clear();
        freed.clear();
        for (int id = 0; id < c.count; ++id)
            add(id);
        const Item* target = c.taken < 0 ? &stranger : at(static_cast<std::size_t>(c.taken));
        std::unique_ptr<Item> taken = list.take(target);
        EXPECT_EQ(taken.get(), c.taken < 0 ? nullptr : target);
        EXPECT_TRUE(freed.empty()) << "take hands the item over instead of freeing it";
        EXPECT_EQ(ids(list), c.left);
    }
}

TEST_F(OwnedListTest, FreesLastFirstWithEachItemOffTheListBeforeItGoes) {
    for (const int count : {1, 4}) {
        SCOPED_TRACE(count);
        for (int id = 0; id < count; ++id)
            add(id);
        freed.clear();
        sizes.clear();
        list.clear();
        std::vector<int> lastFirst;
        std::vector<std::size_t> shrinking;
        for (int id = count - 1; id >= 0; --id) {
            lastFirst.push_back(id);
            shrinking.push_back(static_cast<std::size_t>(id));
        }
        EXPECT_EQ(freed, lastFirst);
        // With four items, both journals read 3, 2, 1, 0: when item 3 is destroyed, the list
        // already holds only three.
        EXPECT_EQ(sizes, shrinking);
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(OwnedListTest, ReserveGrowsOnceAndKeepsWhatIsHeld) {
    add(7);
    list.reserve(10);
    EXPECT_GE(list.capacity(), 10u);
    const auto* slots = list.begin();
    // Ids 8 to 16 are nine more items, which with the first make exactly the ten reserved.
    for (int id = 8; id < 17; ++id)
        add(id);
    EXPECT_EQ(list.begin(), slots) << "no regrowth within the reserved room";
    EXPECT_EQ(ids(list), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

} // namespace
