/*
 * Checks that frames committed by another process survive when that process is killed. The test
 * starts the child program on a store in a temporary folder, follows its "committed <frame>" lines
 * through a pipe and kills it once a given frame is reported. It then opens the same store itself
 * and compares the values of each frame up to the last one recorded.
 */
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so it needs a buffer it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "ironshift-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        // With an error code, remove_all reports a failed cleanup there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A child writing to the store, its stdout read through a pipe.
class Child {
public:
    explicit Child(const std::string& storePath) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = IRONSHIFT_PREFS_CHILD;
        std::string argument = storePath;
        char* argv[] = {program.data(), argument.data(), nullptr};
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this end, the child's exit would not show as end of output.
        close(fds[1]);
        if (rc != 0)
            throw std::runtime_error("cannot start " + program);
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(readEnd_);
    }

    // Reads lines until "committed <frame>"; false on end of output or after the deadline.
    bool waitForCommit(int frame, std::chrono::seconds timeout) {
        // The newline is part of the text, so "committed 20" does not match the line for frame
        // 200.
        const std::string wanted = "committed " + std::to_string(frame) + "\n";
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            // Uses up complete lines before reading again. An unfinished line, and anything after
            // the match, stays in the buffer for later.
            for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                const bool found = buffer_.compare(0, end + 1, wanted) == 0;
                buffer_.erase(0, end + 1);
                if (found)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{readEnd_, POLLIN, 0};
            // A timeout or an interrupted call goes back to the top, where the deadline decides.
            if (poll(&wait, 1, int(left.count())) <= 0)
                continue;
            char chunk[4096];
            const ssize_t got = read(readEnd_, chunk, sizeof chunk);
            if (got <= 0)
                return false;
            buffer_.append(chunk, std::size_t(got));
        }
    }

    // SIGKILL, then the signal that ended the child (0 when it ended some other way).
    int killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        // The child is reaped, so the destructor must not signal that process id again.
        pid_ = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string buffer_;
};

TEST(SqliteStoreDurability, EveryFrameCommittedBeforeAKillSurvivesWhole) {
    TempDir dir;
    const std::string path = (dir.path / "save.db").string();
    constexpr int reported = 200;
    {
        Child child(path);
        ASSERT_TRUE(child.waitForCommit(reported, std::chrono::seconds(60)))
            << "the child never reported frame " << reported;
        // Any other result would mean that the child ended by itself and the kill tested nothing.
        ASSERT_EQ(child.killNow(), SIGKILL);
    }

    engine::Log log;
    engine::SqliteStore store(path, log);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // The child may have committed a few frames past the report; none may be half there.
    const int last = store.getInt("frame", 0);
    // A smaller number would mean that a frame already reported as committed was lost.
    ASSERT_GE(last, reported);
    for (int frame = 1; frame <= last; ++frame) {
        const std::string suffix = std::string(".").append(std::to_string(frame));
        // Frame 200 must hold int.200 = 1400, float.200 = 50 and text.200 = "frame.200". The
        // defaults differ from these values, so a missing key fails too.
        ASSERT_EQ(store.getInt("int" + suffix, -1), frame * 7) << "frame " << frame;
        ASSERT_EQ(store.getFloat("float" + suffix, -1.0f), frame * 0.25f) << "frame " << frame;
        ASSERT_EQ(store.getString("text" + suffix, ""), "frame" + suffix) << "frame " << frame;
    }
    // Keys of the following frame would show that part of an unfinished commit had reached the
    // store.
    const std::string next = std::string(".").append(std::to_string(last + 1));
    EXPECT_FALSE(store.find("int" + next));
    EXPECT_FALSE(store.find("float" + next));
    EXPECT_FALSE(store.find("text" + next));
}

} // namespace
