/*
 * Turns one SQLite file into a map of values and writes batches of changed values back. Opening
 * runs connect(), which identifies the file with read-only checks and loads it; a writable
 * connection then tests writing, sets the journal mode, creates the table in an empty file and
 * prepares the statements write() needs. The first step that is not ok ends the opening, and
 * open() then closes the connection. SQLite's error codes are sorted into faults of the file and
 * faults of its surroundings, because the two call for different handling by the caller.
 */
#include "engine/prefs/SaveDatabase.h"

#include "engine/Log.h"
#include "engine/prefs/SaveFileAside.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {

// An int travels through sqlite3_bind_int and sqlite3_column_int, which carry 32 bits; a float is
// widened to a double and narrowed back, which loses nothing.
static_assert(sizeof(int) == 4 && sizeof(float) == 4, "save values are 32-bit");

namespace {

namespace fs = std::filesystem;

// Marks a file as one of our stores ("IRNS"), so a foreign database is never taken for one.
constexpr int applicationId = 0x49524E53;
// Stored as the file's user_version when the table is created; opening judges the layout by its
// columns, not by this number.
constexpr int layoutVersion = 1;
constexpr const char* tableName = "prefs";

// These numbers are stored in the kind column and repeated in the table's CHECK, so renumbering
// them would make existing files read back with the wrong types.
enum Kind { intKind = 0, floatKind = 1, stringKind = 2 };

using Outcome = SaveDatabase::Outcome;
using OpenResult = SaveDatabase::OpenResult;

// Finalizes its statement on every way out of a scope; finalizing a null handle does nothing, so a
// failed prepare needs no special case. A copy would finalize the same statement twice, hence none
// is allowed.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// Errors that come from what is in the file rather than from where it lies. A plain SQL error is
// one of them: our statements are fixed, so it means the file's schema cannot be used (an
// unsupported schema format byte, say).
bool isFileFault(int code) {
    // The low byte is the primary code: the extended code 779 (SQLITE_CORRUPT_INDEX) is 3 * 256 +
    // 11, and 11 is SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT ||
           code == SQLITE_ERROR;
}

bool isBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The pointer is null for NULL and for a zero-length value, and both become an empty string.
    // Using the byte count instead of a terminator keeps zero bytes inside a text.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Whether the system lets this process write the file, its folder and the sidecars there are.
bool systemAllowsWriting(const std::string& path) {
    // A bare name such as save.db has an empty parent path, which stands for the current
    // directory. The folder counts too because SQLite creates its sidecars there.
    const fs::path folder = fs::path(path).parent_path();
    if (access(path.c_str(), W_OK) != 0 || access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
        return false;
    for (const char* suffix : saveFileSidecars) {
        const std::string sidecar = path + suffix;
        if (access(sidecar.c_str(), F_OK) == 0 && access(sidecar.c_str(), W_OK) != 0)
            return false;
    }
    return true;
}

// In a URI, ? starts the parameters, # the fragment and % an escape, so these three are escaped in
// the path: /a/50%?.db becomes file:/a/50%25%3F.db?immutable=1.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X",
                          unsigned(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

OpenResult failure(Outcome outcome, std::string reason) {
    return {outcome, std::move(reason)};
}

} // namespace

SaveDatabase::OpenResult SaveDatabase::open(const std::string& path, Access access,
                                            StoredValues& values) {
    close();
    values.clear();
    path_ = path;
    OpenResult result = connect(access, values);
    // A failed connect() can leave a live handle and some prepared statements behind; close()
    // releases them, while the rows read so far stay in the caller's map.
    if (result.outcome != Outcome::ok)
        close();
    return result;
}

SaveDatabase::OpenResult SaveDatabase::connect(Access access, StoredValues& values) {
    const bool writable = access == Access::readWrite;
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = path_;
    if (access == Access::readOnlyImmutable) {
        flags |= SQLITE_OPEN_URI;
        name = immutableUri(path_);
    }
    if (const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr); rc != SQLITE_OK)
        return failure(Outcome::unavailable, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    setLockWait(openLockWait);
    // Until the file is known to be ours, closing must leave it and its -wal exactly as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    if (OpenResult checked = checkLayout(fresh); checked.outcome != Outcome::ok)
        return checked;
    // Read before any write is tried, so a file that refuses writes still gives up its values.
    if (!fresh)
        if (OpenResult loaded = load(values); loaded.outcome != Outcome::ok)
            return loaded;

    // The order matters: SQLite refuses to change the journal mode or the synchronous level inside
    // a transaction, so both come before createLayoutIfMissing() opens one. Only an existing file
    // is probed; a fresh one is written to anyway while it is set up.
    if (writable) {
        if (!fresh)
            if (OpenResult probed = probeWrite(); probed.outcome != Outcome::ok)
                return probed;
        if (OpenResult mode = useWriteAheadLog(); mode.outcome != Outcome::ok)
            return mode;
        if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return writeRefused("cannot set synchronous mode");
        if (fresh) {
            bool madeByOther = false;
            if (OpenResult made = createLayoutIfMissing(madeByOther); made.outcome != Outcome::ok)
                return made;
            if (madeByOther) {
                if (OpenResult checked = checkLayout(fresh); checked.outcome != Outcome::ok)
                    return checked;
                if (OpenResult loaded = load(values); loaded.outcome != Outcome::ok)
                    return loaded;
            }
        }
        if (OpenResult prepared = prepareStatements(); prepared.outcome != Outcome::ok)
            return prepared;
    }
    // Reached only by an accepted file: from now on, closing the last connection may copy the -wal
    // into the file and remove it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

SaveDatabase::OpenResult SaveDatabase::checkLayout(bool& fresh) {
    // Reads only: nothing here may change a file that turns out not to be ours.
    fresh = false;
    // Must run before another SQLite call on db_ replaces the error; the Statement in scope is
    // finalized only after the result has been built.
    auto sqliteFailure = [&](const char* what) {
        const int code = sqlite3_errcode(db_);
        std::string reason = (code & 0xff) == SQLITE_NOTADB
                                 ? std::string("not an SQLite database")
                                 : std::string(what) + ": " + sqlite3_errmsg(db_);
        return failure(isFileFault(code) ? Outcome::notOurs : Outcome::unavailable,
                       std::move(reason));
    };

    {
        Statement check;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK)
            return sqliteFailure("integrity check failed");
        if (sqlite3_step(check.handle) != SQLITE_ROW)
            return sqliteFailure("integrity check failed");
        if (const std::string verdict = columnText(check.handle, 0); verdict != "ok")
            return failure(Outcome::notOurs, "integrity check failed: " + verdict);
    }

    int objects = 0, id = 0;
    if (!readSchemaMarks(objects, id))
        return sqliteFailure("cannot read the schema");
    // A new or zero-byte file has no schema objects and an application id of 0. Both must be zero:
    // tables with id 0 are rejected just below, and our id without the table fails the column
    // comparison.
    if (objects == 0 && id == 0) {
        fresh = true;
        return {};
    }
    if (id != applicationId)
        return failure(Outcome::notOurs, "an SQLite database of another application");

    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    // Must agree with the CREATE TABLE in createLayoutIfMissing() in order, types and flags: key
    // is NOT NULL and the primary key, and value has no declared type. One extra or missing column
    // makes the vectors differ.
    const std::vector<Column> expected = {
        {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    std::vector<Column> found;
    Statement info;
    if (sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1,
                           &info.handle, nullptr) != SQLITE_OK)
        return sqliteFailure("cannot read the table layout");
    sqlite3_bind_text(info.handle, 1, tableName, -1, SQLITE_STATIC);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(info.handle)) == SQLITE_ROW)
        found.push_back({columnText(info.handle, 0), columnText(info.handle, 1),
                         sqlite3_column_int(info.handle, 2), sqlite3_column_int(info.handle, 3)});
    // The loop also ends on an error, which would otherwise pass for a shorter column list and
    // mark the file as not ours.
    if (rc != SQLITE_DONE)
        return sqliteFailure("cannot read the table layout");
    if (found != expected)
        return failure(Outcome::notOurs, "its tables have another layout");
    return {};
}

bool SaveDatabase::readSchemaMarks(int& objects, int& id) {
    Statement count, pragma;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &count.handle, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(count.handle) != SQLITE_ROW)
        return false;
    objects = sqlite3_column_int(count.handle, 0);
    if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &pragma.handle, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(pragma.handle) != SQLITE_ROW)
        return false;
    id = sqlite3_column_int(pragma.handle, 0);
    return true;
}

// Rows go into the map one at a time, so an error halfway leaves the earlier ones for the caller
// to rescue.
SaveDatabase::OpenResult SaveDatabase::load(StoredValues& values) {
    auto readFailure = [&] {
        const int code = sqlite3_errcode(db_);
        return failure(isFileFault(code) ? Outcome::notOurs : Outcome::unavailable,
                       std::string("cannot read the values: ") + sqlite3_errmsg(db_));
    };
    Statement select;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select.handle,
                           nullptr) != SQLITE_OK)
        return readFailure();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        std::string key = columnText(select.handle, 0);
        switch (sqlite3_column_int(select.handle, 1)) {
        case intKind:
            values[std::move(key)] = sqlite3_column_int(select.handle, 2);
            break;
        case floatKind:
            // SQLite keeps a NaN as NULL.
            values[std::move(key)] =
                sqlite3_column_type(select.handle, 2) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(select.handle, 2));
            break;
        default:
            values[std::move(key)] = columnText(select.handle, 2);
            break;
        }
    }
    if (rc != SQLITE_DONE)
        return readFailure();
    return {};
}

SaveDatabase::OpenResult SaveDatabase::probeWrite() {
    // A write that is rolled back leaves the file as it was, but a file that refuses writes (a
    // damaged write-version byte makes SQLite treat it as read-only) shows it now, not at the
    // first commit.
    const std::string probe =
        "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(layoutVersion) + "; ROLLBACK;";
    // sqlite3_exec stops at the first statement that fails, so the script's own ROLLBACK may not
    // run; rollbackIfOpen() makes up for it on both failure paths.
    if (sqlite3_exec(db_, probe.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return {};
    // Another process holding the lock says nothing about the file; commits try again later.
    if (isBusy(sqlite3_errcode(db_))) {
        rollbackIfOpen();
        return {};
    }
    OpenResult refused = writeRefused("cannot write");
    rollbackIfOpen();
    return refused;
}

SaveDatabase::OpenResult SaveDatabase::useWriteAheadLog() {
    // Another process setting up the same new file may hold it for a moment, and SQLite does not
    // always wait for it here.
    const auto deadline = std::chrono::steady_clock::now() + openLockWait;
    // The loop ends with a result row, an error other than a lock, or the first busy answer after
    // the deadline.
    while (true) {
        Statement mode;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(mode.handle);
        if (rc == SQLITE_ROW) {
            if (const std::string got = columnText(mode.handle, 0); got != "wal")
                log_.write("Save store: " + path_ + " runs in journal mode \"" + got +
                           "\" instead of WAL; commits may not survive a crash");
            return {};
        }
        if (!isBusy(rc) || std::chrono::steady_clock::now() >= deadline)
            return writeRefused("cannot set the journal mode");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SaveDatabase::OpenResult SaveDatabase::createLayoutIfMissing(bool& madeByOther) {
    // Another process may be creating the same new file: take the write lock first, waiting for
    // theirs, then look again before creating anything.
    madeByOther = false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return writeRefused("cannot create the table");
    int objects = 0, id = 0;
    if (!readSchemaMarks(objects, id)) {
        OpenResult refused = writeRefused("cannot create the table");
        rollbackIfOpen();
        return refused;
    }
    // Nothing has been written yet, so the rollback just gives up the lock before connect() checks
    // and loads what the other process made.
    if (objects != 0 || id != 0) {
        madeByOther = true;
        rollbackIfOpen();
        return {};
    }
    // Table and application id are committed together. Were the id set afterwards, another process
    // could see a table with id 0 in between and reject the file as another application's.
    const std::string script = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                               " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value);"
                               "PRAGMA application_id = " +
                               std::to_string(applicationId) +
                               ";PRAGMA user_version = " + std::to_string(layoutVersion) +
                               ";COMMIT;";
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return {};
    OpenResult refused = writeRefused("cannot create the table");
    rollbackIfOpen();
    return refused;
}

SaveDatabase::OpenResult SaveDatabase::prepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        // IMMEDIATE takes the write lock at once, waiting for another process's commit, instead
        // of failing halfway through the transaction.
        {&begin_, "BEGIN IMMEDIATE"},
        {&end_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
    };
    for (const auto& [handle, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, handle, nullptr) !=
            SQLITE_OK)
            return failure(Outcome::unavailable,
                           std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db_));
    return {};
}

// Call this before any rollback, which would replace the error code and message it reads. The
// extended code is compared whole: plain SQLITE_READONLY can mean unwritable, while a variant such
// as SQLITE_READONLY_DIRECTORY (1544 = 6 * 256 + 8) names a cause around the file and ends as
// unavailable.
SaveDatabase::OpenResult SaveDatabase::writeRefused(const std::string& what) const {
    const int code = sqlite3_extended_errcode(db_);
    std::string reason = what + ": " + sqlite3_errmsg(db_);
    // SQLite refusing a write that the system would allow: the file itself says it must not be
    // written.
    if (code == SQLITE_READONLY && systemAllowsWriting(path_))
        return failure(Outcome::unwritable, std::move(reason));
    return failure(isFileFault(code) ? Outcome::notOurs : Outcome::unavailable, std::move(reason));
}

void SaveDatabase::rollbackIfOpen() {
    // Autocommit is off exactly while a transaction is open; a ROLLBACK without one would be an
    // error.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SaveDatabase::close() {
    // sqlite3_close() fails and keeps the connection while statements remain, so they go first. On
    // null pointers these calls do nothing, which lets close() run twice.
    for (sqlite3_stmt** statement : {&begin_, &end_, &rollback_, &upsert_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SaveDatabase::setLockWait(std::chrono::milliseconds wait) {
    if (db_)
        sqlite3_busy_timeout(db_, int(wait.count()));
}

bool SaveDatabase::bindValue(const std::string& key, const StoredValue& value) {
    // Both texts live in the caller's containers until the statement is reset.
    int rc = sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        rc |= sqlite3_bind_int(upsert_, 2, intKind);
        rc |= sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        rc |= sqlite3_bind_int(upsert_, 2, floatKind);
        rc |= sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        rc |= sqlite3_bind_int(upsert_, 2, stringKind);
        rc |= sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_STATIC);
    }
    return rc == SQLITE_OK;
}

bool SaveDatabase::write(const std::set<std::string>& keys, const StoredValues& values,
                         std::string& error) {
    // Only a read-write opening prepares upsert_, so a closed or read-only database ends here.
    if (!upsert_) {
        error = "the save file is not open for writing";
        return false;
    }
    // Resetting even after a failure ends the statement, so that it can be bound and run again.
    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    // The first failure skips the remaining steps. Each key must be present in the values, as at()
    // throws for a missing one.
    bool ok = run(begin_);
    for (auto key = keys.begin(); ok && key != keys.end(); ++key)
        ok = bindValue(*key, values.at(*key)) && run(upsert_);
    // The bindings point into the caller's strings, which may change or vanish once this returns.
    sqlite3_clear_bindings(upsert_);
    ok = ok && run(end_);
    if (ok)
        return true;
    // The message is copied before the rollback replaces it. A failed BEGIN leaves no transaction
    // and SQLite ends some itself after serious errors, so ROLLBACK runs only if one is still
    // open, as after a COMMIT that met a lock.
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_))
        run(rollback_);
    return false;
}

} // namespace engine
