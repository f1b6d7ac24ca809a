/*
 * Puts the store in front of a file it cannot write, in three ways: permissions, a size limit and
 * a lock held by another connection. The fixture first saves coins=50, which later shows whether
 * the old content survived. The permission and size cases run the store in a child process and
 * judge it by exit status, printed lines and log lines. The lock case runs in this process, with a
 * second SQLite connection as the rival. In each case reads must still give the latest sets, and
 * repeated failed commits must log a single line.
 */
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include "PrefsChild.h"
#include "TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using prefs_test::childLogLines;
using prefs_test::hasLine;
using prefs_test::PrefsChild;

// Exit status with which the child reports that it could not give up root; it must match the
// number the child uses.
constexpr int cannotDropPrivileges = 77;
const std::chrono::seconds timeout(60);

class SqliteStoreUnwritableTest : public ::testing::Test {
protected:
    // The store is a local, so it is gone before a child opens the same file.
    SqliteStoreUnwritableTest() : path((folder.path / "save.db").string()) {
        engine::Log quiet;
        engine::SqliteStore store(path, quiet);
        store.setInt("coins", 50);
        store.commit();
    }

    // Opens the file afresh, so the answer comes from disk and not from another store's memory.
    // The default -1 tells a lost value from the saved 50. front() is evaluated only when the
    // check fails, so it never runs on an empty list.
    int storedCoins() {
        engine::Log quiet;
        engine::SqliteStore store(path, quiet);
        EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
        return store.getInt("coins", -1);
    }

    // Must stay above path: members are initialised in declaration order, and path is built from
    // folder.path.
    prefs_test::TempFolder folder;
    std::string path;
};

// Tests run as root, where permissions do not bite, so the child gives up root first.
TEST_F(SqliteStoreUnwritableTest, ReadOnlyPlaceShowsTheProgressKeepsSetsInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        fs::perms folderMode, fileMode;
    };
    // SQLite needs a journal file beside the database to write it, so a folder with mode 0555
    // blocks saving whatever the file's own mode is. In the second case the journal could be
    // created but the database file itself refuses.
    const Case cases[] = {
        {"read-only folder", fs::perms(0555), fs::perms(0644)},
        {"read-only file in a writable folder", fs::perms(0777), fs::perms(0444)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(path, c.fileMode);
        fs::permissions(folder.path, c.folderMode);
        PrefsChild child({"--unprivileged", path, "get", "coins", "set", "coins", "999", "commit",
                          "get", "coins", "set", "coins", "1000", "commit", "get", "coins"});
        const PrefsChild::Result result = child.finish(timeout);
        // Restored before the checks, because a failed ASSERT or a skip leaves the function at
        // once, and because storedCoins() and the next case need normal modes again.
        fs::permissions(folder.path, fs::perms(0755));
        fs::permissions(path, fs::perms(0644));
        // Skipping returns from the whole test, so the second case is not tried either.
        if (result.status == cannotDropPrivileges)
            GTEST_SKIP() << "running as root and cannot become an unprivileged user";
        ASSERT_EQ(result.status, 0) << result.output;

        EXPECT_TRUE(hasLine(result.output, "storage=read-only")) << result.output;
        // One text across three lines: the file's 50, then each set read back although its commit
        // could not save.
        EXPECT_TRUE(hasLine(result.output, "coins=50\ncoins=999\ncoins=1000")) << result.output;
        const auto lines = childLogLines(result.output);
        // Two commits failed, yet one line is allowed. ASSERT guards the lines[0] below.
        ASSERT_EQ(lines.size(), 1u) << result.output;
        EXPECT_NE(lines[0].find("cannot write to " + path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nothing will be saved"), std::string::npos) << lines[0];

        // Neither 999 nor 1000 may have reached the file.
        EXPECT_EQ(storedCoins(), 50);
        // A file that merely cannot be written must not be treated as a damaged one.
        for (const auto& entry : fs::directory_iterator(folder.path))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << entry.path();
    }
}

TEST_F(SqliteStoreUnwritableTest, FullDiskKeepsEverySetForLaterReadsAndLeavesTheFileSound) {
    // Past this size no file of the child may grow, as on a full disk.
    PrefsChild child({path, "limit-file-size", "65536", "fill", "big", "100", "2000",
                      "expect-filled", "big", "100", "2000", "get", "coins"});
    const PrefsChild::Result result = child.finish(timeout);
    ASSERT_EQ(result.status, 0) << result.output;

    // Counted inside the limited child, so values whose commit failed must still be readable
    // there.
    EXPECT_TRUE(hasLine(result.output, "big kept 100 of 100")) << result.output;
    EXPECT_TRUE(hasLine(result.output, "coins=50")) << result.output;
    // A full disk does not switch the store to read-only; it goes on trying the file.
    EXPECT_TRUE(hasLine(result.output, "storage=file")) << result.output;
    // The disk did fill up: one line for the whole run of failed commits.
    const auto lines = childLogLines(result.output);
    ASSERT_EQ(lines.size(), 1u) << result.output;
    EXPECT_NE(lines[0].find("will try again"), std::string::npos) << lines[0];

    // Commits that made it are whole, the rest absent.
    PrefsChild reader({path, "expect-filled", "big", "100", "2000"});
    // A new process without the limit, so it sees what the file really holds. It exits with 0 even
    // though some values are missing.
    const PrefsChild::Result read = reader.finish(timeout);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_TRUE(childLogLines(read.output).empty()) << read.output;
    EXPECT_EQ(storedCoins(), 50);
    engine::Log quiet;
    engine::SqliteStore store(path, quiet);
    int present = 0;
    // Counts the keys big.0 to big.99 that exist, adding 1 for each. Fewer than 100 proves the
    // limit was hit; without that the test would pass without testing anything.
    for (int i = 0; i < 100; ++i)
        present += store.find("big." + std::to_string(i)).has_value();
    EXPECT_LT(present, 100) << "the file size limit was never reached";
    EXPECT_TRUE(hasLine(read.output, "big kept " + std::to_string(present) + " of 100"))
        << read.output;
}

TEST_F(SqliteStoreUnwritableTest, CommitBlockedByAnotherProcessKeepsValuesAndSavesThemLater) {
    engine::Log log;
    engine::SqliteStore store(path, log);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing, so the store's commits
    // fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("coins", 100);
    store.commit();
    store.setInt("robot1", 1);
    store.commit();
    EXPECT_EQ(store.getInt("coins", 0), 100);
    EXPECT_EQ(store.getInt("robot1", 0), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("will try again"), std::string::npos) << log.lines()[0];

    // Frees the lock. The next commit has to write robot2 and also coins and robot1, left over
    // from the two failed ones.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.setInt("robot2", 1);
    store.commit();
    EXPECT_EQ(log.lines().size(), 1u);

    engine::Log readerLog;
    // Opened while store is still alive, so the values must come from its last commit and not from
    // closing it.
    engine::SqliteStore reader(path, readerLog);
    EXPECT_EQ(reader.getInt("coins", 0), 100);
    EXPECT_EQ(reader.getInt("robot1", 0), 1);
    EXPECT_EQ(reader.getInt("robot2", 0), 1);
}

} // namespace
