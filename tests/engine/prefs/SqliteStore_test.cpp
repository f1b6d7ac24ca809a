/*
 * Checks the key-value store within one process: defaults, exact round trips, commit timing, value
 * types, the fallback to memory and the default location. The usual pattern is to write through
 * one store, then open another on the same path, since a new store can know just what the file
 * holds. Stores in a test mostly share the fixture's log, so a single check that it is empty
 * covers them together. Where a store should complain, the test counts the lines as well as
 * reading them.
 */
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include "fixtures/ScopedEnv.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test a new folder and a path in it where no file exists yet. Stores are locals of the
// test bodies, so they are closed before the folder is removed.
class SqliteStoreTest : public ::testing::Test {
protected:
    SqliteStoreTest() {
        std::string pattern = (fs::temp_directory_path() / "ironshift-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer; pattern then holds the real folder name.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        path = (dir / "save.db").string();
    }
    ~SqliteStoreTest() override {
        // The error_code form does not throw on a failed removal, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::string path;
    engine::Log log;
};

TEST_F(SqliteStoreTest, FreshStoreReadsDefaultsAndSeesEverySetAtOnce) {
    engine::SqliteStore store(path, log);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(store.find("coins"));
    EXPECT_EQ(store.getInt("coins", 0), 0);
    EXPECT_EQ(store.getInt("RateIt", 1), 1);
    EXPECT_FLOAT_EQ(store.getFloat("musicValue", 0.6f), 0.6f);
    EXPECT_EQ(store.getString("sysString", "none"), "none");

    // No commit follows in this test: sets must be visible to the same store straight away.
    store.setInt("coins", 50);
    store.setFloat("fxValue", 0.25f);
    store.setString("differnce", "01:00:00");
    EXPECT_TRUE(store.find("coins"));
    EXPECT_EQ(store.getInt("coins", 0), 50);
    // Exact comparison is fair here because 0.25 has an exact binary form.
    EXPECT_EQ(store.getFloat("fxValue", 0.8f), 0.25f);
    EXPECT_EQ(store.getString("differnce", ""), "01:00:00");
    store.setInt("coins", 100);
    EXPECT_EQ(store.getInt("coins", 0), 100);
}

TEST_F(SqliteStoreTest, ReopenSeesCommittedValuesExactly) {
    // The NUL is added as a char because a literal turned into a std::string would stop at it. A
    // store that treats text as NUL-terminated would give back just "nul".
    const std::string text = std::string("nul") + '\0' + "inside, \xc3\xa9 and 'quotes'";
    {
        engine::SqliteStore store(path, log);
        store.setInt("max", std::numeric_limits<int>::max());
        store.setInt("min", std::numeric_limits<int>::min());
        // The smallest normal float, followed by a third, which has no exact binary or short
        // decimal form; both would show a lossy conversion.
        store.setFloat("small", 1.17549435e-38f);
        store.setFloat("third", 1.0f / 3.0f);
        store.setFloat("negativeZero", -0.0f);
        // SQLite turns a NaN bound as a plain double into NULL, so this value needs care from the
        // store to come back as NaN.
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setString("text", text);
        store.setString("empty", "");
        store.setString("key with 'quote\"", "x");
        store.commit();
    }
    engine::SqliteStore store(path, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.getInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getFloat("small", 0), 1.17549435e-38f);
    EXPECT_EQ(store.getFloat("third", 0), 1.0f / 3.0f);
    // -0.0 equals 0.0 in a comparison, so the sign bit is tested. The default 1.0 is positive, so
    // a missing value fails too.
    EXPECT_TRUE(std::signbit(store.getFloat("negativeZero", 1.0f)));
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 0)));
    EXPECT_EQ(store.getString("text", ""), text);
    // An empty string is a stored value, not a missing one: find must see it and the default must
    // not replace it.
    EXPECT_TRUE(store.find("empty"));
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("key with 'quote\"", ""), "x");
}

TEST_F(SqliteStoreTest, ValuesReachTheFileOnlyAtCommit) {
    engine::SqliteStore writer(path, log);
    writer.setInt("coins", 50);
    writer.commit();
    // From here the writer holds 150 and a new key in memory while the file still has coins=50.
    writer.setInt("coins", 150);
    writer.setString("sysString", "-8584343812854775808");

    // A second store on the same file reads what is on disk.
    {
        // The writer stays open, so this reader sees the last commit: the old 50, and no sysString
        // at all.
        engine::SqliteStore reader(path, log);
        EXPECT_EQ(reader.getInt("coins", 0), 50);
        EXPECT_FALSE(reader.find("sysString"));
    }
    writer.commit();
    {
        engine::SqliteStore reader(path, log);
        EXPECT_EQ(reader.getInt("coins", 0), 150);
        EXPECT_EQ(reader.getString("sysString", ""), "-8584343812854775808");
    }
    EXPECT_TRUE(log.lines().empty());
}

// Getters do not convert: the int 7 is not read as 7.0, nor the text "12" as 12. A value of
// another type counts as missing and gives the default.
TEST_F(SqliteStoreTest, ReadingAnotherTypeGivesTheDefaultBeforeAndAfterReopen) {
    {
        engine::SqliteStore store(path, log);
        store.setInt("asInt", 7);
        store.setFloat("asFloat", 2.5f);
        store.setString("asString", "12");
        store.setInt("retyped", 3);
        // The later set replaces the type along with the value, so getInt must give -1 and not the
        // earlier 3.
        store.setString("retyped", "now text");
        store.commit();
    }
    // The first pass reads what the block above saved and ends by writing asInt again; the second
    // pass reads the file after that rewrite.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "reopened" : "after writing again");
        engine::SqliteStore store(path, log);
        EXPECT_EQ(store.getFloat("asInt", -1.0f), -1.0f);
        EXPECT_EQ(store.getString("asInt", "d"), "d");
        EXPECT_EQ(store.getInt("asFloat", -1), -1);
        EXPECT_EQ(store.getString("asFloat", "d"), "d");
        EXPECT_EQ(store.getInt("asString", -1), -1);
        EXPECT_EQ(store.getFloat("asString", -1.0f), -1.0f);
        EXPECT_EQ(store.getInt("retyped", -1), -1);
        EXPECT_EQ(store.getString("retyped", ""), "now text");
        EXPECT_EQ(store.getInt("asInt", 0), 7);
        store.setInt("asInt", 7); // rewriting keeps the type
        store.commit();
    }
}

TEST_F(SqliteStoreTest, UnusablePathFallsBackToMemoryWithOneLine) {
    struct Case {
        const char* name;
        std::string path;
    };
    // The temporary stream closes at the end of the statement, so the file is there before a store
    // tries the path.
    std::ofstream(dir / "plainfile") << "x";
    fs::create_directory(dir / "folder");
    // The first path needs a folder where a plain file stands, the second names a folder where the
    // database file should be.
    const Case cases[] = {
        {"folder cannot be created", (dir / "plainfile" / "save.db").string()},
        {"path is a folder", (dir / "folder").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log caseLog;
        {
            engine::SqliteStore store(c.path, caseLog);
            EXPECT_FALSE(store.persistent());
            ASSERT_EQ(caseLog.lines().size(), 1u);
            EXPECT_NE(caseLog.lines()[0].find("memory only"), std::string::npos)
                << caseLog.lines()[0];
            store.setInt("coins", 5);
            EXPECT_EQ(store.getInt("coins", 0), 5);
            // A commit with nowhere to save must keep the value and stay silent.
            store.commit();
            EXPECT_EQ(store.getInt("coins", 0), 5);
        }
        // Counted again after the store is destroyed, so closing it may not log a second line
        // either.
        EXPECT_EQ(caseLog.lines().size(), 1u);
    }
    // The failed attempts must leave what was in the way as it was, with no stray file inside the
    // folder.
    EXPECT_TRUE(fs::is_regular_file(dir / "plainfile"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST_F(SqliteStoreTest, MissingFoldersOfThePathAreCreated) {
    // Neither a nor b exists yet, so two levels have to be made.
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    {
        engine::SqliteStore store(nested, log);
        EXPECT_TRUE(store.persistent());
        store.setInt("coins", 9);
    } // closing commits what is still dirty
    engine::SqliteStore store(nested, log);
    EXPECT_EQ(store.getInt("coins", 0), 9);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreTest, DefaultPathIsInTheUsersDataFolder) {
    const std::string home = (dir / "home").string();
    const std::string data = (dir / "data").string();
    struct Case {
        const char* name;
        // Null stands for a variable that is not set.
        const char* xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", data.c_str(), dir / "data" / "ironshift" / "save.db"},
        {"XDG_DATA_HOME unset", nullptr,
         dir / "home" / ".local" / "share" / "ironshift" / "save.db"},
        {"XDG_DATA_HOME relative is ignored", "relative/data",
         dir / "home" / ".local" / "share" / "ironshift" / "save.db"},
    };
    // Points the home folder into the test's own one, because defaultPath() creates folders as
    // well as naming them, and the fallback cases would otherwise do so in the real home.
    fixtures::ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::SqliteStore::defaultPath(), c.expected.string());
        EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
    }
    // The relative value must not have made a folder in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

} // namespace
