#pragma once
#include "engine/prefs/StoredValue.h"

#include <chrono>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// One connection to a save file: makes sure the file is one of our stores, reads its values and
// writes batches of them, one transaction each. What to do with a file that cannot be used is the
// store's business; this only says whose fault it is.
class SaveDatabase {
public:
    enum class Access {
        readWrite,
        readOnly,
        // Read-only without the shared-memory file, for a folder where that cannot be made; a
        // -wal beside the file is then not read.
        readOnlyImmutable,
    };
    enum class Outcome {
        ok,
        notOurs,     // not one of our stores, or damaged: to be moved aside
        unwritable,  // one of ours that can be read but refuses every write: to be moved aside
        unavailable, // the folder, disk or system refused; the file itself may be fine
    };
    struct OpenResult {
        Outcome outcome = Outcome::ok;
        std::string reason;
    };

    // How long opening waits for another process that holds the file.
    static constexpr std::chrono::milliseconds openLockWait{5000};

    // `log` must outlive the database.
    explicit SaveDatabase(Log& log) : log_(log) {}
    ~SaveDatabase() { close(); }
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Opens `path` (creating it when writable), sets up an empty file, and reads every value into
    // `values`. When the outcome is not ok the connection is closed and `values` holds what could
    // be read before the problem showed.
    OpenResult open(const std::string& path, Access access, StoredValues& values);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // How long a write waits for another process's lock before it fails.
    void setLockWait(std::chrono::milliseconds wait);
    // Writes the values of `keys` in one transaction; on failure nothing is written and `error`
    // says why.
    bool write(const std::set<std::string>& keys, const StoredValues& values, std::string& error);

private:
    OpenResult connect(Access access, StoredValues& values);
    OpenResult checkLayout(bool& fresh);
    OpenResult load(StoredValues& values);
    OpenResult probeWrite();
    OpenResult useWriteAheadLog();
    OpenResult createLayoutIfMissing(bool& madeByOther);
    OpenResult prepareStatements();
    OpenResult writeRefused(const std::string& what) const;
    bool readSchemaMarks(int& objects, int& id);
    void rollbackIfOpen();
    bool bindValue(const std::string& key, const StoredValue& value);

    Log& log_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace engine
