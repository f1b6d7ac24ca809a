/*
 * Runs the prefs child program from a test, collects its output through a pipe and can hold
 * several children back for a common start. A GoSignal's read end is passed to each child as
 * standard input, and closing the write end lets them all go. finish() reads the output and reaps
 * the child, and the helpers at the end search the text it returns.
 */
#pragma once
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace prefs_test {

// Lets several children go at the same moment: each reads it as standard input and starts when
// it ends.
class GoSignal {
public:
    GoSignal() {
        int fds[2];
        // Close-on-exec matters here: a child that inherited the write end would keep the pipe
        // open, and the end of input would never come.
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        readEnd_ = fds[0];
        writeEnd_ = fds[1];
    }
    ~GoSignal() {
        release();
        close(readEnd_);
    }
    GoSignal(const GoSignal&) = delete;
    GoSignal& operator=(const GoSignal&) = delete;

    int readEnd() const { return readEnd_; }
    void release() {
        // A second release() does nothing, so the destructor can call it whether or not the test
        // did.
        if (writeEnd_ >= 0)
            close(writeEnd_);
        writeEnd_ = -1;
    }

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

// One run of tests/support/prefs_child with the given arguments.
class PrefsChild {
public:
    struct Result {
        int status = -1; // the exit status; -1 when it was killed or did not end in time
        std::string output;
    };

    // `input`, when given, becomes the child's standard input.
    explicit PrefsChild(const std::vector<std::string>& args, int input = -1) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made by dup2 does not carry close-on-exec, so it survives into the child while
        // the original ends do not.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (input >= 0)
            posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        std::vector<std::string> words = {IRONSHIFT_PREFS_CHILD};
        words.insert(words.end(), args.begin(), args.end());
        // Points into the strings of `words`, which must not change or go away before the spawn.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Reading reports end of output only when no write end is left open, so the parent has to
        // drop its own.
        close(fds[1]);
        if (rc != 0)
            throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    ~PrefsChild() {
        // Still positive only if finish() has not reaped the child.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(readEnd_);
    }
    PrefsChild(const PrefsChild&) = delete;
    PrefsChild& operator=(const PrefsChild&) = delete;

    // Reads everything the child prints and waits for it to end; kills it after `timeout`.
    Result finish(std::chrono::seconds timeout) {
        Result result;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd wait{readEnd_, POLLIN, 0};
            const int ready = poll(&wait, 1, int(left.count()));
            if (ready < 0 && errno != EINTR)
                break;
            if (ready <= 0)
                continue;
            char chunk[4096];
            const ssize_t got = read(readEnd_, chunk, sizeof chunk);
            // Zero means the child's output has ended; a negative result is a read error and stops
            // the loop as well.
            if (got <= 0)
                break;
            result.output.append(chunk, std::size_t(got));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Keeps the destructor from signalling a process id that the system may have given to
        // another process.
        pid_ = -1;
        if (WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        return result;
    }

private:
    pid_t pid_ = -1;
    int readEnd_ = -1;
};

// The child's lines starting with "log: ", without that prefix.
inline std::vector<std::string> childLogLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only lines ended by a newline count: "log: a\nlog: b" gives just "a".
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        if (output.compare(start, 5, "log: ") == 0)
            lines.push_back(output.substr(start + 5, end - start - 5));
    return lines;
}

inline bool hasLine(const std::string& output, const std::string& line) {
    // The added newlines make it match whole lines, the first one included: "committed 1" is not
    // found in "committed 12\n".
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

} // namespace prefs_test
