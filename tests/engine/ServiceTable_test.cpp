/*
 * Exercises a table that holds at most one pointer per type: set fills or replaces a slot, get
 * reads it and gives null when it is empty, and clear empties it only for the owner it is handed.
 * Since the table stores the caller's addresses, a service has to be cleared before the table
 * ends, and the death tests expect a debug build to stop when one is not.
 */
#include "engine/ServiceTable.h"

#include <gtest/gtest.h>

namespace {

struct Sdk {
    virtual ~Sdk() = default;
};
struct StandInSdk : Sdk {};
struct Config {
    int value = 0;
};

TEST(ServiceTable, EachTypeHasItsOwnSlot) {
    engine::ServiceTable table;
    StandInSdk sdk;
    Config config;
    EXPECT_EQ(table.get<Sdk>(), nullptr);

    table.set<Sdk>(&sdk);
    table.set<const Config>(&config);
    EXPECT_EQ(table.get<Sdk>(), &sdk);
    EXPECT_EQ(table.get<const Config>(), &config);
    // Keyed by the exact type it was set under: not the stand-in's own type, not without const.
    EXPECT_EQ(table.get<StandInSdk>(), nullptr);
    EXPECT_EQ(table.get<Config>(), nullptr);

    table.clear<Sdk>(&sdk);
    table.clear<const Config>(&config);
    EXPECT_EQ(table.get<Sdk>(), nullptr);
    EXPECT_EQ(table.get<const Config>(), nullptr);
}

TEST(ServiceTable, ReplacedOwnerClearsNothingOfItsSuccessor) {
    engine::ServiceTable table;
    StandInSdk first, second;
    table.set<Sdk>(&first);
    table.set<Sdk>(&second);
    EXPECT_EQ(table.get<Sdk>(), &second);

    // The slot already belongs to second, so a late clear by first must leave it alone.
    table.clear<Sdk>(&first);
    EXPECT_EQ(table.get<Sdk>(), &second);
    table.clear<Sdk>(&second);
    EXPECT_EQ(table.get<Sdk>(), nullptr);
    table.clear<Sdk>(&second); // clearing an empty slot does nothing
    EXPECT_EQ(table.get<Sdk>(), nullptr);
}

TEST(ServiceTableDeathTest, ServiceLeftInTheTableAtItsEndIsCaught) {
    // The static sdk is still alive when the table, declared before it, is destroyed.
    EXPECT_DEBUG_DEATH(
        {
            engine::ServiceTable table;
            static StandInSdk sdk;
            table.set<Sdk>(&sdk);
        },
        "outlived the table");
}

TEST(ServiceTableDeathTest, NullIsNotAService) {
    engine::ServiceTable table;
    EXPECT_DEBUG_DEATH(table.set<Sdk>(nullptr), "emptied with clear");
}

} // namespace
