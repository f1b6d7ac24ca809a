/*
 * Checks what happens when the file at the store's path cannot be used as it is: it must be moved
 * aside unchanged, and a fresh store must take its place. The tests make foreign, damaged or
 * unwritable files, open a store on them, and then compare the moved file's bytes and the log
 * line. They also check that the new store works and keeps its data.
 */
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database of its own, leaving any -wal in place when asked to.
void runSql(const fs::path& path, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally copies the -wal into the database and deletes it. This
    // setting leaves the rows in the -wal.
    if (keepWal)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message stays null when the SQL succeeds, so it is tested before being printed.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int countRows(const fs::path& path, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when the database cannot be read or the table is missing, so a failure differs from
    // an empty table.
    int rows = -1;
    const std::string sql = std::string("SELECT count(*) FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

bool isMovedAsideName(const std::string& name) {
    const std::string prefix = "save.db.corrupt-";
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    auto digits = [&](std::size_t from, std::size_t count) {
        // Checked before any character is read, so a short name gives false instead of reading
        // past its end.
        if (from + count > rest.size())
            return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (rest[i] < '0' || rest[i] > '9')
                return false;
        return true;
    };
    // The stamp takes 15 characters: eight digits, a dash at index 8 and six digits from index 9.
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6))
        return false;
    if (rest.size() == 15)
        return true;
    // Accepts a counter such as "-2" after the stamp. A moved "-wal" file is turned down because
    // 'w' is not a digit, so it does not count as a second moved store.
    return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

class SqliteStoreRecoveryTest : public ::testing::Test {
protected:
    SqliteStoreRecoveryTest() {
        std::string pattern = (fs::temp_directory_path() / "ironshift-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        path = dir / "save.db";
    }
    ~SqliteStoreRecoveryTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Files in the folder named save.db.corrupt-YYYYMMDD-HHMMSS, maybe with a -N to keep apart.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (isMovedAsideName(entry.path().filename().string()))
                found.push_back(entry.path());
        return found;
    }

    // The store opened at `path` works from scratch and keeps what it commits.
    void expectFreshWorkingStore() {
        {
            // This store is closed before the next one opens, so the 42 read below comes from the
            // file.
            engine::Log quiet;
            engine::SqliteStore store(path.string(), quiet);
            ASSERT_TRUE(store.persistent());
            EXPECT_FALSE(store.find("coins"));
            store.setInt("coins", 42);
            store.commit();
        }
        engine::Log quiet;
        engine::SqliteStore store(path.string(), quiet);
        EXPECT_EQ(store.getInt("coins", 0), 42);
        // An empty log shows that the new file was accepted as it is and not moved aside in turn.
        EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
    }

    fs::path dir;
    fs::path path;
    engine::Log log;
};

// Builds a save store of ours and damages one page in the middle of it.
void damagedStore(const fs::path& path) {
    {
        engine::Log quiet;
        engine::SqliteStore store(path.string(), quiet);
        // 400 texts of 100 characters make at least 40,000 bytes, so the file reaches well past
        // the bytes damaged below.
        for (int i = 0; i < 400; ++i)
            store.setString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
        store.commit();
    }
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 4096u * 4);
    // Overwrites bytes 8192 to 8255. The start of the file stays intact, so it still looks like an
    // SQLite database and the fault has to be found by the integrity check.
    for (std::size_t i = 4096 * 2; i < 4096 * 2 + 64; ++i)
        bytes[i] = '\xff';
    writeBytes(path, bytes);
}

TEST_F(SqliteStoreRecoveryTest, FileThatIsNotOurStoreIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason; // part of the log line
    };
    const Case cases[] = {
        {"not SQLite at all",
         [](const fs::path& p) { writeBytes(p, std::string(5000, 'g') + "garbage"); },
         "not an SQLite database"},
        {"SQLite of another layout",
         [](const fs::path& p) {
             runSql(p, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);");
         },
         "another application"},
        {"our id but other columns",
         [](const fs::path& p) {
             // The application id is set so that this file gets past the check for another
             // application and is turned down for its columns.
             runSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                       "PRAGMA application_id = 1230130771;");
         },
         "another layout"},
        {"damaged pages", damagedStore, "integrity check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so the single moved file counted below belongs to
        // this case.
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.make(path);
        // Taken before the store opens the file, to show later that moving it changed nothing.
        const std::string original = readBytes(path);
        ASSERT_FALSE(original.empty());

        engine::Log caseLog;
        {
            engine::SqliteStore store(path.string(), caseLog);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.find("coins"));
        }
        const auto moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);

        // One line has to tell it all: the path, the reason, the new name and that a fresh store
        // is used.
        ASSERT_EQ(caseLog.lines().size(), 1u);
        const std::string& line = caseLog.lines()[0];
        EXPECT_NE(line.find(path.string() + " is not a valid save store"), std::string::npos)
            << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("moved it aside to " + moved[0].string()), std::string::npos) << line;
        EXPECT_NE(line.find("fresh store"), std::string::npos) << line;

        expectFreshWorkingStore();
    }
}

TEST_F(SqliteStoreRecoveryTest, DamagedHeaderByteMovesTheFileAsideKeepingWhatCanBeReadAndSavesOn) {
    struct Case {
        const char* name;
        // Counted from 0. Bytes 18 and 19 hold SQLite's write and read versions, and 47 is the low
        // byte of the four-byte schema format number.
        std::size_t offset; // of the header byte damaged
        char value;
        bool readable;      // whether SQLite can still read the values
        const char* reason; // part of the log line
    };
    const Case cases[] = {
        {"write version too new: read-only", 18, 3, true, "cannot be written"},
        {"read version too new", 19, 3, false, "not an SQLite database"},
        {"unsupported schema format", 47, 5, false, "unsupported file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        {
            // Makes a sound store with two values and closes it, so the changed header byte is the
            // only damage.
            engine::Log quiet;
            engine::SqliteStore store(path.string(), quiet);
            store.setInt("coins", 50);
            store.setString("sysString", "-8584343812854775808");
            store.commit();
        }
        std::string bytes = readBytes(path);
        ASSERT_GT(bytes.size(), 100u);
        bytes[c.offset] = c.value;
        writeBytes(path, bytes);

        engine::Log caseLog;
        {
            engine::SqliteStore store(path.string(), caseLog);
            EXPECT_TRUE(store.persistent());
            // Readable values must already be in the fresh store when it opens; otherwise the
            // default 0 comes back.
            EXPECT_EQ(store.getInt("coins", 0), c.readable ? 50 : 0);
            // Not followed by a commit here, yet expected after reopening, so closing the store
            // has to save it.
            store.setInt("robot1", 1);
        }
        const auto moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        // The moved file must match the damaged bytes, not the sound ones: nothing is repaired on
        // the way.
        EXPECT_EQ(readBytes(moved[0]), bytes);
        ASSERT_EQ(caseLog.lines().size(), 1u);
        const std::string& line = caseLog.lines()[0];
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("moved it aside to " + moved[0].string()), std::string::npos) << line;
        // The two values are coins and sysString. Comparing with `readable` also requires that the
        // phrase is absent when nothing could be read.
        EXPECT_EQ(line.find("2 values that could still be read") != std::string::npos, c.readable)
            << line;

        // The fresh store holds what was read and what was set after.
        engine::Log reopenLog;
        engine::SqliteStore store(path.string(), reopenLog);
        EXPECT_TRUE(reopenLog.lines().empty()) << reopenLog.lines().front();
        EXPECT_EQ(store.getInt("coins", 0), c.readable ? 50 : 0);
        EXPECT_EQ(store.getString("sysString", ""), c.readable ? "-8584343812854775808" : "");
        EXPECT_EQ(store.getInt("robot1", 0), 1);
    }
}

TEST_F(SqliteStoreRecoveryTest, WriteAheadLogTravelsWithTheMovedFile) {
    // A foreign database whose rows are still only in its -wal.
    runSql(path,
           "PRAGMA journal_mode=WAL; CREATE TABLE scores (x);"
           "INSERT INTO scores VALUES (1), (2), (3);",
           true);
    // Without a -wal at this point the rest of the test would prove nothing.
    ASSERT_TRUE(fs::exists(path.string() + "-wal"));
    const std::string original = readBytes(path);
    const std::string originalWal = readBytes(path.string() + "-wal");

    {
        engine::SqliteStore store(path.string(), log);
        EXPECT_TRUE(store.persistent());
    }
    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), original);
    // SQLite looks for the log under the database's own name plus "-wal", so it has to take on the
    // new name as well.
    EXPECT_EQ(readBytes(moved[0].string() + "-wal"), originalWal);
    // The three rows can be counted only if the moved pair still works together. It comes after
    // the byte checks, as opening the database may touch the files beside it.
    EXPECT_EQ(countRows(moved[0], "scores"), 3);
    expectFreshWorkingStore();
}

TEST_F(SqliteStoreRecoveryTest, MovingAsideNeverReplacesAnEarlierMovedFile) {
    // Take the names of the next few seconds, so the store has to pick another.
    std::vector<std::pair<fs::path, std::string>> taken;
    const std::time_t now = std::time(nullptr);
    // Covers the current second and the four after it, so a store opened within that time finds
    // its first choice of name taken.
    for (int second = 0; second < 5; ++second) {
        const std::time_t at = now + second;
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const fs::path name = path.string() + ".corrupt-" + stamp;
        // Each file has its own text, so a replaced or swapped one would show.
        taken.emplace_back(name, "earlier " + std::to_string(second));
        writeBytes(name, taken.back().second);
    }
    writeBytes(path, "not a database, but long enough to have a header at all........");

    engine::SqliteStore store(path.string(), log);
    EXPECT_TRUE(store.persistent());
    for (const auto& [name, bytes] : taken)
        EXPECT_EQ(readBytes(name), bytes) << name;
    const auto moved = movedAside();
    // The five earlier files plus the one just moved make six, so the store found a free name.
    EXPECT_EQ(moved.size(), taken.size() + 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(".corrupt-"), std::string::npos);
}

} // namespace
