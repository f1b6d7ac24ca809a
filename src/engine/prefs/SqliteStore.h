#pragma once
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValue.h"

#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// Prefs kept in one SQLite file. Reads come from a map loaded at open; a set updates the map and
// marks the key dirty; commit() writes the dirty keys in one transaction. The file runs in WAL
// mode with synchronous=NORMAL, so a commit survives the process being killed.
//
// Opening never fails: a file that is not one of our stores is moved aside to
// `<path>.corrupt-YYYYMMDD-HHMMSS` (with its -wal and -shm) and a fresh store takes its place;
// when no file can be used at all the store keeps values in memory only. Either way one line goes
// to the log.
class SqliteStore : public Prefs {
public:
    using Value = StoredValue;

    // `log` must outlive the store.
    SqliteStore(std::string path, Log& log);
    // Commits what is still dirty.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // $XDG_DATA_HOME/ironshift/save.db, or ~/.local/share/ironshift/save.db; creates the folder
    // when it can (the store reports it at open when it cannot). Empty when no home is known.
    static std::string defaultPath();

    int getInt(const std::string& key, int defaultValue) const override;
    void setInt(const std::string& key, int value) override { set(key, value); }
    float getFloat(const std::string& key, float defaultValue) const override;
    void setFloat(const std::string& key, float value) override { set(key, value); }
    std::string getString(const std::string& key, const std::string& defaultValue) const override;
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void commit() override;

    const std::string& path() const { return path_; }
    // False when the store fell back to memory only.
    bool persistent() const { return db_ != nullptr; }

private:
    enum class OpenResult { ok, notOurs, failed };

    void open();
    OpenResult tryOpen(std::string& reason);
    OpenResult checkLayout(bool& fresh, std::string& reason);
    bool createLayout(std::string& reason);
    bool prepareStatements(std::string& reason);
    bool load(std::string& reason);
    bool moveAside(std::string& movedTo, std::string& reason);
    void close();
    bool bindValue(const std::string& key, const Value& value);

    template <class T> void set(const std::string& key, T value) {
        values_[key] = std::move(value);
        dirty_.insert(key);
    }
    template <class T> T get(const std::string& key, const T& defaultValue) const {
        return storedOr(values_, key, defaultValue);
    }

    std::string path_;
    Log& log_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool commitFailureLogged_ = false;
};

} // namespace engine
