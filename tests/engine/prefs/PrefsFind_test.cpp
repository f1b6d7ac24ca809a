/*
 * Checks that a lookup gives back each value with the type it was stored as, and nothing for an
 * absent key. One function fills a store and another checks it; they run on a memory store and on
 * an SQLite file, and the check then runs again on the reopened file.
 */
#include "engine/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"

#include "TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

void setSample(engine::Prefs& prefs) {
    prefs.setInt("coins", 0);
    prefs.setFloat("musicValue", 0.6f);
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.setString("differnce", "");
    // The second set must replace the type along with the value, so the integer may not show
    // through.
    prefs.setInt("retyped", 3);
    prefs.setString("retyped", "now text");
}

// Values equal to a default, an empty text and a NaN are where probing with defaults went wrong.
void expectSample(const engine::Prefs& prefs) {
    EXPECT_FALSE(prefs.find("absent"));
    const auto coins = prefs.find("coins");
    ASSERT_TRUE(coins);
    ASSERT_TRUE(std::holds_alternative<int>(*coins));
    EXPECT_EQ(std::get<int>(*coins), 0);
    const auto music = prefs.find("musicValue");
    ASSERT_TRUE(music && std::holds_alternative<float>(*music));
    EXPECT_EQ(std::get<float>(*music), 0.6f);
    const auto nan = prefs.find("nan");
    ASSERT_TRUE(nan && std::holds_alternative<float>(*nan));
    // A NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(std::get<float>(*nan)));
    const auto text = prefs.find("differnce");
    ASSERT_TRUE(text && std::holds_alternative<std::string>(*text));
    EXPECT_EQ(std::get<std::string>(*text), "");
    const auto retyped = prefs.find("retyped");
    ASSERT_TRUE(retyped && std::holds_alternative<std::string>(*retyped));
    EXPECT_EQ(std::get<std::string>(*retyped), "now text");
}

TEST(PrefsFind, GivesTheValueWithTheTypeItWasStoredAs) {
    {
        SCOPED_TRACE("memory store");
        engine::MemoryStore store;
        setSample(store);
        expectSample(store);
    }
    prefs_test::TempFolder folder;
    const std::string path = (folder.path / "save.db").string();
    engine::Log log;
    {
        SCOPED_TRACE("file store");
        engine::SqliteStore store(path, log);
        setSample(store);
        expectSample(store);
        // The commit and the end of this scope come before the reopening, so the next store has to
        // take its values from the file.
        store.commit();
    }
    SCOPED_TRACE("file store reopened");
    engine::SqliteStore store(path, log);
    expectSample(store);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
