/*
 * Checks that a name keeps its text whatever its length, on creation and when assigned again. The
 * sample lengths lie on both sides of the in-place limit, so both kinds of storage are used.
 */
#include "engine/ObjectName.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ObjectName;

// Around the 15 characters a name keeps in place.
const std::string kNames[] = {"", "R0", std::string(15, 'a'), std::string(16, 'b'),
                              "Enemy soldier with a long generated name " + std::string(300, 'c')};

TEST(ObjectNameTest, HoldsNamesOfEverySize) {
    for (const std::string& text : kNames) {
        SCOPED_TRACE(text.size());
        const ObjectName name(text);
        EXPECT_EQ(name.view(), text);
    }
    EXPECT_EQ(ObjectName().view(), "");
}

TEST(ObjectNameTest, AssignMovesBetweenInPlaceAndOwnBlock) {
    // Five names give 25 pairs, including each name onto its own length.
    for (const std::string& from : kNames)
        for (const std::string& to : kNames) {
            SCOPED_TRACE(std::to_string(from.size()) + " -> " + std::to_string(to.size()));
            ObjectName name(from);
            name.assign(to);
            EXPECT_EQ(name.view(), to);
        }
}

TEST(ObjectNameTest, AssignFromAPartOfItselfKeepsTheText) {
    for (const std::string& text : kNames) {
        // substr(2) throws on a text of fewer than two characters, so the shortest samples are
        // left out.
        if (text.size() < 4)
            continue;
        SCOPED_TRACE(text.size());
        ObjectName name(text);
        // The source lies inside the storage being written. Sixteen characters become fourteen,
        // which also crosses the in-place limit.
        name.assign(name.view().substr(2)); // overlapping, ahead of the start
        EXPECT_EQ(name.view(), text.substr(2));
        ObjectName again(text);
        again.assign(again.view()); // the whole of itself
        EXPECT_EQ(again.view(), text);
    }
}

} // namespace
