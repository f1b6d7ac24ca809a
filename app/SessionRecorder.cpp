/*
 * Keeps the input lines of a session with their frame numbers and turns them into a replay script.
 * create() tests the output path without harming what is there, add() gathers lines in memory, and
 * write() replaces the file with the text script() builds. Lines must be added in the order they
 * were applied, since script() does not sort them. copySave() takes the store's starting state,
 * which the header's replay command then copies from.
 */
#include "SessionRecorder.h"

#include "engine/QuotedInput.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// A path as one word of a shell command line.
std::string quoted(const std::string& text) {
    if (!text.empty() &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789_-./:=+,") == std::string::npos)
        return text;
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

void SessionRecorder::add(long frame, std::string line) {
    lines_.emplace_back(frame, std::move(line));
}

std::string SessionRecorder::clockText(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, not a shared static one as gmtime does.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

std::string SessionRecorder::script(long framesRun, const std::string& scriptPath) const {
    std::ostringstream out;
    std::ostringstream command;
    command << "ironshift --headless --scene " << start_.scene << " --seed " << start_.seed;
    if (start_.screen)
        command << " --screen " << start_.screen->width << "x" << start_.screen->height << "x"
                << start_.screen->dpi;
    if (start_.clock)
        command << " --clock " << clockText(*start_.clock);
    out << "# Recorded session: " << framesRun << " frames, " << lines_.size() << " inputs.\n";
    if (start_.save == ":memory:") {
        out << "# Replay: " << command.str() << " --save :memory: --script " << quoted(scriptPath)
            << "\n";
    } else {
        // The replay writes to its save: each replay starts from a fresh copy.
        out << "# Replay: cp " << quoted(start_.save) << " replay.save && " << command.str()
            << " --save replay.save --script " << quoted(scriptPath) << "\n";
    }
    // A line runs in the input phase of frame `frame + 1`; a wait counts the frame it begins in.
    long at = 0; // frames completed before the next line runs
    // Lines at frames 0, 3 and 3 in a session of 10 frames give the first line, "frames 3", the
    // other two lines, then "frames 7" at the end: the waits add up to 10.
    for (const auto& [frame, line] : lines_) {
        if (frame > at)
            out << "frames " << frame - at << "\n";
        // `at` never goes back, so a line with an earlier frame is written without a wait and the
        // total stays right.
        at = std::max(at, frame);
        out << line << "\n";
    }
    if (lines_.empty()) {
        if (framesRun > 0)
            out << "frames " << framesRun << "\n";
    } else if (framesRun > at) {
        out << "frames " << framesRun - at << "\n";
    }
    return out.str();
}

bool SessionRecorder::write(const std::string& path, long framesRun, std::string& error) const {
    std::ofstream file(path, std::ios::trunc);
    if (file)
        file << script(framesRun, path);
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // caught by the test below.
    file.close();
    if (!file) {
        error = "cannot write the recording " + engine::clippedInput(path);
        return false;
    }
    return true;
}

bool SessionRecorder::create(const std::string& path, bool& created, std::string& error) {
    std::error_code ec;
    // This must be asked before the open, which creates a missing file itself; append mode keeps
    // existing content.
    const bool existed = std::filesystem::exists(path, ec);
    std::ofstream file(path, std::ios::app);
    if (!file) {
        error = "cannot write the recording " + engine::clippedInput(path);
        return false;
    }
    created = !existed;
    return true;
}

void SessionRecorder::remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

bool SessionRecorder::copySave(const std::string& from, const std::string& to, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The target goes first, so that an old log cannot be paired with the new store. `from` and
    // `to` must therefore differ, or the source is deleted here.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(to + suffix, ec);
    for (const char* suffix : {"", "-wal"}) {
        const fs::path source = from + suffix;
        // A missing source is no error: with no store yet, the result is true and no file at `to`.
        if (!fs::exists(source, ec))
            continue;
        if (!fs::copy_file(source, to + suffix, fs::copy_options::overwrite_existing, ec)) {
            error = "cannot copy the save " + engine::clippedInput(source.string()) + " to " +
                    engine::clippedInput(to + suffix) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace app
