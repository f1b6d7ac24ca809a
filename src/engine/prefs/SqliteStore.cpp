/*
 * Keeps save values in a map that answers every read, backed by a database file that is loaded at
 * construction and updated by commit(). open() turns the database's outcome into a storage mode:
 * use the file, replace it, only read it, or stay in memory, the mode storage_ starts in. Setting
 * a value fills values_ and dirty_ together; commit() empties dirty_ once its keys are written, or
 * at once when no file takes writes.
 */
#include "engine/prefs/SqliteStore.h"

#include "engine/Log.h"
#include "engine/prefs/SaveFileAside.h"
#include "engine/prefs/SaveFilesChanged.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Ends the log line of each path that leaves storage_ at Storage::memory.
constexpr const char* memoryOnly = "; keeping save values in memory only";

// An unset or empty HOME falls back to the user's entry in the password database; the result is
// empty when neither names a folder.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // getpwuid_r puts the strings of `entry` in this buffer, so pw_dir has to be copied into the
    // returned string before the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

} // namespace

SqliteStore::SqliteStore(std::string path, Log& log)
    : path_(std::move(path)), log_(log), database_(log) {
    // Runs after all members are initialised; the failure paths in open() just return and rely on
    // storage_ already being memory.
    open();
}

SqliteStore::~SqliteStore() {
    // No later frame can retry this commit, so it gets the long wait used for opening.
    database_.setLockWait(SaveDatabase::openLockWait);
    commit();
}

std::string SqliteStore::defaultPath() {
    fs::path base;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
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
    if (path_.empty()) {
        log_.write(std::string("Save store: no file path given") + memoryOnly);
        return;
    }
    // A bare name such as `save.db` has an empty parent path and needs no folder.
    if (const fs::path folder = fs::path(path_).parent_path(); !folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            log_.write("Save store: cannot create the folder " + folder.string() + " (" +
                       ec.message() + ")" + memoryOnly);
            return;
        }
    }

    // Loaded into a map of its own, so values_ changes only after the outcome has decided what
    // becomes of the data.
    StoredValues loaded;
    const SaveDatabase::OpenResult opened =
        database_.open(path_, SaveDatabase::Access::readWrite, loaded);
    switch (opened.outcome) {
    case SaveDatabase::Outcome::ok:
        values_ = std::move(loaded);
        storage_ = Storage::file;
        break;
    case SaveDatabase::Outcome::notOurs:
        replaceFile(std::move(loaded), "is not a valid save store (" + opened.reason + ")");
        break;
    case SaveDatabase::Outcome::unwritable:
        replaceFile(std::move(loaded), "cannot be written (" + opened.reason + ")");
        break;
    case SaveDatabase::Outcome::unavailable:
        // Whatever `loaded` holds is dropped here; openReadOnly() reads the file again from the
        // start.
        openReadOnly(opened.reason);
        break;
    }
    // Set only after the switch, so the first commit in replaceFile() is not yet held to the short
    // frame wait.
    database_.setLockWait(frameLockWait);
}

void SqliteStore::replaceFile(StoredValues readable, const std::string& problem) {
    const std::string subject = "Save store: " + path_ + " " + problem;
    // Whatever happens next, what could be read is shown for the rest of the run.
    values_ = std::move(readable);
    std::string reason;
    const std::optional<std::string> movedTo = moveSaveFileAside(path_, reason);
    if (!movedTo) {
        log_.write(subject + " and could not be moved aside (" + reason + ")" + memoryOnly);
        return;
    }
    StoredValues fresh;
    const SaveDatabase::OpenResult reopened =
        database_.open(path_, SaveDatabase::Access::readWrite, fresh);
    if (reopened.outcome != SaveDatabase::Outcome::ok) {
        log_.write(subject + "; moved it aside to " + *movedTo +
                   " but cannot start a fresh store (" + reopened.reason + ")" + memoryOnly);
        return;
    }
    // Must come before the commit below, which throws the dirty keys away in any other mode.
    storage_ = Storage::file;
    // Counted before the merge, so the log line covers only values recovered from the old file.
    const std::size_t kept = values_.size();
    // Marks the recovered keys before the merge, because what the merge adds is already in the new
    // file. Where both have a key, the merge keeps the recovered value and the commit writes that
    // one.
    for (auto& [key, value] : values_)
        dirty_.insert(key);
    // Another process may have started the fresh store first; its values stay beside these.
    values_.merge(fresh);
    log_.write(subject + "; moved it aside to " + *movedTo + " and started a fresh store" +
               (kept ? " with the " + std::to_string(kept) + " values that could still be read"
                     : std::string()));
    // The values read are saved now, not at the end of the first frame.
    commit();
    // Needed even when there was nothing to commit, because moving the old file aside has already
    // changed the folder.
    saveFilesChanged();
}

void SqliteStore::openReadOnly(const std::string& reason) {
    std::error_code ec;
    // A file that is missing, or whose existence cannot be checked, goes straight to memory only.
    if (fs::exists(path_, ec)) {
        // Plain read-only first; a folder that cannot hold SQLite's shared-memory file needs the
        // file opened as unchanging.
        for (const SaveDatabase::Access access :
             {SaveDatabase::Access::readOnly, SaveDatabase::Access::readOnlyImmutable}) {
            // A new map for each attempt, so values from a failed open cannot mix with those of
            // the next.
            StoredValues loaded;
            if (database_.open(path_, access, loaded).outcome != SaveDatabase::Outcome::ok)
                continue;
            // Everything is in memory now; the file is not touched again this run.
            database_.close();
            values_ = std::move(loaded);
            storage_ = Storage::readOnlyFile;
            log_.write("Save store: cannot write to " + path_ + " (" + reason +
                       "); showing the saved progress, but nothing will be saved this run");
            return;
        }
    }
    log_.write("Save store: cannot open " + path_ + " (" + reason + ")" + memoryOnly);
}

// Writes each dirty key with its current value from values_, so a key set three times since the
// last commit is written once, with the last value.
void SqliteStore::commit() {
    if (dirty_.empty())
        return;
    // Nothing can be saved this run; the values stay in the map for every later read.
    if (storage_ != Storage::file) {
        dirty_.clear();
        return;
    }
    std::string error;
    if (database_.write(dirty_, values_, error)) {
        dirty_.clear();
        // Lets the next run of failures log a line of its own.
        commitFailureLogged_ = false;
        saveFilesChanged();
        return;
    }
    // The dirty keys stay, so the next commit tries again; one line per run of failures.
    if (!commitFailureLogged_)
        log_.write("Save store: commit to " + path_ + " failed (" + error +
                   "); will try again at the next commit");
    commitFailureLogged_ = true;
}

} // namespace engine
