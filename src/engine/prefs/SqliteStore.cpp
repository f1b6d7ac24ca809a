#include "engine/prefs/SqliteStore.h"

#include "engine/Log.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "save values are 32-bit");

namespace {

namespace fs = std::filesystem;

// Marks a file as one of our stores ("IRNS"), so a foreign database is never taken for one.
constexpr int applicationId = 0x49524E53;
constexpr int layoutVersion = 1;
constexpr const char* tableName = "prefs";

enum Kind { intKind = 0, floatKind = 1, stringKind = 2 };

// Files SQLite keeps beside the database; they travel with it when it is moved aside.
constexpr const char* sidecars[] = {"-wal", "-shm", "-journal"};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

bool isCorruption(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool anyExists(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec)))
        return true;
    for (const char* suffix : sidecars)
        if (fs::exists(fs::symlink_status(name + suffix, ec)))
            return true;
    return false;
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

} // namespace

SqliteStore::SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    open();
}

SqliteStore::~SqliteStore() {
    commit();
    close();
}

std::string SqliteStore::defaultPath() {
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        base = data;
    else if (const std::string home = homeFolder(); !home.empty())
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    const fs::path folder = base / "ironshift";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / "save.db").string();
}

int SqliteStore::getInt(const std::string& key, int defaultValue) const {
    return get(key, defaultValue);
}

float SqliteStore::getFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

void SqliteStore::open() {
    const std::string memoryOnly = "; keeping save values in memory only";
    if (path_.empty()) {
        log_.write("Save store: no file path given" + memoryOnly);
        return;
    }
    if (const fs::path folder = fs::path(path_).parent_path(); !folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            log_.write("Save store: cannot create the folder " + folder.string() + " (" +
                       ec.message() + ")" + memoryOnly);
            return;
        }
    }

    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::notOurs) {
        close();
        std::string movedTo, moveError;
        if (!moveAside(movedTo, moveError)) {
            log_.write("Save store: " + path_ + " is not a valid save store (" + reason +
                       ") and could not be moved aside (" + moveError + ")" + memoryOnly);
            return;
        }
        log_.write("Save store: " + path_ + " is not a valid save store (" + reason +
                   "); moved it aside to " + movedTo + " and started a fresh store");
        result = tryOpen(reason);
    }
    if (result != OpenResult::ok) {
        close();
        values_.clear();
        log_.write("Save store: cannot open " + path_ + " (" + reason + ")" + memoryOnly);
    }
}

SqliteStore::OpenResult SqliteStore::tryOpen(std::string& reason) {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::failed;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must leave it and its -wal exactly as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    if (const OpenResult checked = checkLayout(fresh, reason); checked != OpenResult::ok)
        return checked;

    {
        Statement mode;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr) !=
                SQLITE_OK ||
            sqlite3_step(mode.handle) != SQLITE_ROW) {
            reason = std::string("cannot set the journal mode: ") + sqlite3_errmsg(db_);
            return OpenResult::failed;
        }
        if (const std::string got = columnText(mode.handle, 0); got != "wal")
            log_.write("Save store: " + path_ + " runs in journal mode \"" + got +
                       "\" instead of WAL; commits may not survive a crash");
    }
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = std::string("cannot set synchronous mode: ") + sqlite3_errmsg(db_);
        return OpenResult::failed;
    }
    if (fresh && !createLayout(reason))
        return OpenResult::failed;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (!prepareStatements(reason))
        return OpenResult::failed;
    if (!load(reason))
        return isCorruption(sqlite3_errcode(db_)) ? OpenResult::notOurs : OpenResult::failed;
    return OpenResult::ok;
}

SqliteStore::OpenResult SqliteStore::checkLayout(bool& fresh, std::string& reason) {
    // Reads only: nothing here may change a file that turns out not to be ours.
    auto sqliteFailure = [&](const char* what) {
        const int code = sqlite3_errcode(db_) & 0xff;
        reason = code == SQLITE_NOTADB ? std::string("not an SQLite database")
                                       : std::string(what) + ": " + sqlite3_errmsg(db_);
        return isCorruption(code) ? OpenResult::notOurs : OpenResult::failed;
    };

    {
        Statement check;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK)
            return sqliteFailure("integrity check failed");
        int rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW)
            return sqliteFailure("integrity check failed");
        if (const std::string verdict = columnText(check.handle, 0); verdict != "ok") {
            reason = "integrity check failed: " + verdict;
            return OpenResult::notOurs;
        }
    }

    int objects = 0, id = 0;
    {
        Statement count;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &count.handle,
                               nullptr) != SQLITE_OK ||
            sqlite3_step(count.handle) != SQLITE_ROW)
            return sqliteFailure("cannot read the schema");
        objects = sqlite3_column_int(count.handle, 0);
    }
    {
        Statement pragma;
        if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &pragma.handle, nullptr) !=
                SQLITE_OK ||
            sqlite3_step(pragma.handle) != SQLITE_ROW)
            return sqliteFailure("cannot read the application id");
        id = sqlite3_column_int(pragma.handle, 0);
    }
    if (objects == 0 && id == 0) {
        fresh = true;
        return OpenResult::ok;
    }
    if (id != applicationId) {
        reason = "an SQLite database of another application";
        return OpenResult::notOurs;
    }

    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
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
    if (rc != SQLITE_DONE)
        return sqliteFailure("cannot read the table layout");
    if (found != expected) {
        reason = "its tables have another layout";
        return OpenResult::notOurs;
    }
    return OpenResult::ok;
}

bool SqliteStore::createLayout(std::string& reason) {
    const std::string script = "BEGIN;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                               " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value);"
                               "PRAGMA application_id = " +
                               std::to_string(applicationId) +
                               ";PRAGMA user_version = " + std::to_string(layoutVersion) +
                               ";COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    reason = std::string("cannot create the table: ") + (error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

bool SqliteStore::prepareStatements(std::string& reason) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN"},
        {&end_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
    };
    for (const auto& [handle, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, handle, nullptr) !=
            SQLITE_OK) {
            reason = std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db_);
            return false;
        }
    return true;
}

bool SqliteStore::load(std::string& reason) {
    Statement select;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select.handle,
                           nullptr) != SQLITE_OK) {
        reason = std::string("cannot read the values: ") + sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        std::string key = columnText(select.handle, 0);
        switch (sqlite3_column_int(select.handle, 1)) {
        case intKind:
            values_[std::move(key)] = sqlite3_column_int(select.handle, 2);
            break;
        case floatKind:
            // SQLite keeps a NaN as NULL.
            values_[std::move(key)] =
                sqlite3_column_type(select.handle, 2) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(select.handle, 2));
            break;
        default:
            values_[std::move(key)] = columnText(select.handle, 2);
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = std::string("cannot read the values: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteStore::moveAside(std::string& movedTo, std::string& reason) {
    const std::string base = path_ + ".corrupt-" + localStamp();
    std::string target = base;
    for (int n = 2; anyExists(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        reason = "cannot rename it to " + target + ": " + ec.message();
        return false;
    }
    for (const char* suffix : sidecars) {
        const std::string sidecar = path_ + suffix;
        if (!fs::exists(fs::symlink_status(sidecar, ec)))
            continue;
        fs::rename(sidecar, target + suffix, ec);
        if (ec) {
            reason = "cannot rename " + sidecar + " to " + target + suffix + ": " + ec.message();
            return false;
        }
    }
    movedTo = target;
    return true;
}

void SqliteStore::close() {
    for (sqlite3_stmt** statement : {&begin_, &end_, &rollback_, &upsert_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::bindValue(const std::string& key, const Value& value) {
    // Both texts live in the store's own containers until the statement is reset.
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

void SqliteStore::commit() {
    if (dirty_.empty())
        return;
    if (!db_) {
        dirty_.clear();
        return;
    }

    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    bool ok = run(begin_);
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key)
        ok = bindValue(*key, values_.at(*key)) && run(upsert_);
    sqlite3_clear_bindings(upsert_);
    ok = ok && run(end_);
    if (ok) {
        dirty_.clear();
        commitFailureLogged_ = false;
        return;
    }

    const std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_))
        run(rollback_);
    // The dirty keys stay, so the next commit tries again; one line per run of failures.
    if (!commitFailureLogged_)
        log_.write("Save store: commit to " + path_ + " failed (" + error +
                   "); will try again at the next commit");
    commitFailureLogged_ = true;
}

} // namespace engine
