#pragma once
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveDatabase.h"
#include "engine/prefs/StoredValue.h"

#include <chrono>
#include <set>
#include <string>

namespace engine {

class Log;

// Prefs kept in one SQLite file. Reads come from a map loaded at open; a set updates the map and
// marks the key dirty; commit() writes the dirty keys in one transaction. The file runs in WAL
// mode with synchronous=NORMAL, so a commit survives the process being killed.
//
// Opening never fails, and every value set is seen by later reads whatever happens to the file:
// - a file that is not one of our stores, or one of ours that refuses writes, is moved aside to
//   `<path>.corrupt-YYYYMMDD-HHMMSS` (with its -wal and -shm) and a fresh store takes its place,
//   holding whatever values could still be read from it;
// - a file that cannot be written where it lies (a read-only folder) is read and left alone, and
//   nothing is saved this run;
// - when no file can be used at all the store keeps values in memory only.
// Each of these writes one line to the log.
class SqliteStore : public Prefs {
public:
    enum class Storage { file, readOnlyFile, memory };

    // `log` must outlive the store.
    SqliteStore(std::string path, Log& log);
    // Commits what is still dirty, waiting for another process's lock longer than a frame does.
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
    std::optional<StoredValue> find(const std::string& key) const override {
        return findStored(values_, key);
    }
    void commit() override;

    const std::string& path() const { return path_; }
    Storage storage() const { return storage_; }
    // True when values set reach the file.
    bool persistent() const { return storage_ == Storage::file; }

private:
    // A frame's commit waits this long for another process's lock, then tries again next frame.
    static constexpr std::chrono::milliseconds frameLockWait{25};

    void open();
    void replaceFile(StoredValues readable, const std::string& problem);
    void openReadOnly(const std::string& reason);

    template <class T> void set(const std::string& key, T value) {
        values_[key] = std::move(value);
        dirty_.insert(key);
    }
    template <class T> T get(const std::string& key, const T& defaultValue) const {
        return storedOr(values_, key, defaultValue);
    }

    std::string path_;
    Log& log_;
    SaveDatabase database_;
    StoredValues values_;
    std::set<std::string> dirty_;
    Storage storage_ = Storage::memory;
    bool commitFailureLogged_ = false;
};

} // namespace engine
