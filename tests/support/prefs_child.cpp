// A second process on a save store, for tests that need one.
//
// `prefs_child PATH` writes save values frame by frame until it is killed: each frame sets
// "frame" and three values named after it, commits, then prints "committed N" on stdout, so the
// parent knows what must survive a kill.
//
// `prefs_child [--wait-for-go] [--unprivileged] PATH ACTION...` opens the store, runs the actions
// in order, closes the store and prints one line per finding, then "storage=file|read-only|memory"
// and every log line as "log: LINE". Options:
//   --wait-for-go   open the store only once standard input reaches its end, so the parent can
//                   start several children at the same moment
//   --unprivileged  when running as root, become the unprivileged user "nobody" first, so file
//                   permissions bite (exit status 77 when that is not possible)
// Actions:
//   set KEY INT                  set an integer
//   fill PREFIX COUNT SIZE       set COUNT texts of SIZE bytes, PREFIX.0 on, committing each
//   expect-filled PREFIX COUNT SIZE   print "PREFIX kept N of COUNT": how many read back whole
//   get KEY                      print "KEY=INT", or "KEY absent"
//   commit                       the end-of-frame commit
//   limit-file-size BYTES        from now on no file of this process may grow past BYTES
#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int cannotDropPrivileges = 77;
constexpr uid_t nobody = 65534;

int frameLoop(const char* path) {
    engine::Log log;
    log.addSink(engine::Log::stderrSink());
    engine::SqliteStore store(path, log);
    if (!store.persistent())
        return 3;
    // Bounded so a child whose parent vanished does not write forever.
    for (int frame = 1; frame <= 1'000'000; ++frame) {
        const std::string suffix = "." + std::to_string(frame);
        store.setInt("frame", frame);
        store.setInt("int" + suffix, frame * 7);
        store.setFloat("float" + suffix, frame * 0.25f);
        store.setString("text" + suffix, "frame" + suffix);
        store.commit();
        if (std::printf("committed %d\n", frame) < 0 || std::fflush(stdout) != 0)
            return 4;
    }
    return 0;
}

bool waitForEndOfInput() {
    char chunk[64];
    while (true) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

bool becomeUnprivileged() {
    if (geteuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

std::string filledText(const std::string& prefix, int index, int size) {
    std::string text(std::size_t(size), char('a' + index % 26));
    text.replace(0, std::min(text.size(), prefix.size()), prefix.substr(0, text.size()));
    return text;
}

const char* storageName(engine::SqliteStore::Storage storage) {
    switch (storage) {
    case engine::SqliteStore::Storage::file:
        return "file";
    case engine::SqliteStore::Storage::readOnlyFile:
        return "read-only";
    case engine::SqliteStore::Storage::memory:
        break;
    }
    return "memory";
}

// Runs the actions from args[next] on; false on a malformed action.
bool runActions(engine::SqliteStore& store, const std::vector<std::string>& args, std::size_t next,
                std::vector<std::string>& findings) {
    auto number = [&](std::size_t at) { return std::atoi(args[at].c_str()); };
    while (next < args.size()) {
        const std::string& action = args[next];
        const std::size_t left = args.size() - next - 1;
        if (action == "set" && left >= 2) {
            store.setInt(args[next + 1], number(next + 2));
            next += 3;
        } else if (action == "fill" && left >= 3) {
            for (int i = 0; i < number(next + 2); ++i) {
                const std::string& prefix = args[next + 1];
                store.setString(prefix + "." + std::to_string(i),
                                filledText(prefix, i, number(next + 3)));
                store.commit();
            }
            next += 4;
        } else if (action == "expect-filled" && left >= 3) {
            const std::string& prefix = args[next + 1];
            const int count = number(next + 2);
            int kept = 0;
            for (int i = 0; i < count; ++i)
                kept += store.getString(prefix + "." + std::to_string(i), "") ==
                        filledText(prefix, i, number(next + 3));
            findings.push_back(prefix + " kept " + std::to_string(kept) + " of " +
                               std::to_string(count));
            next += 4;
        } else if (action == "get" && left >= 1) {
            const std::string& key = args[next + 1];
            const std::optional<engine::StoredValue> value = store.find(key);
            const int* stored = value ? std::get_if<int>(&*value) : nullptr;
            findings.push_back(stored ? key + "=" + std::to_string(*stored) : key + " absent");
            next += 2;
        } else if (action == "commit") {
            store.commit();
            next += 1;
        } else if (action == "limit-file-size" && left >= 1) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t bytes = rlim_t(std::strtoull(args[next + 1].c_str(), nullptr, 10));
            const rlimit limit{bytes, bytes};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            next += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return frameLoop(argv[1]);

    const std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t next = 0;
    bool waitForGo = false, unprivileged = false;
    for (; next < args.size() && args[next].rfind("--", 0) == 0; ++next) {
        if (args[next] == "--wait-for-go")
            waitForGo = true;
        else if (args[next] == "--unprivileged")
            unprivileged = true;
        else
            break;
    }
    if (next >= args.size()) {
        std::fprintf(stderr,
                     "usage: prefs_child [--wait-for-go] [--unprivileged] PATH ACTION...\n");
        return 2;
    }
    if (unprivileged && !becomeUnprivileged())
        return cannotDropPrivileges;
    if (waitForGo && !waitForEndOfInput())
        return 5;

    engine::Log log;
    std::vector<std::string> findings;
    engine::SqliteStore::Storage storage = engine::SqliteStore::Storage::memory;
    bool wellFormed = true;
    {
        engine::SqliteStore store(args[next], log);
        storage = store.storage();
        wellFormed = runActions(store, args, next + 1, findings);
    }
    if (!wellFormed) {
        std::fprintf(stderr, "prefs_child: malformed or failed action\n");
        return 2;
    }
    for (const std::string& finding : findings)
        std::printf("%s\n", finding.c_str());
    std::printf("storage=%s\n", storageName(storage));
    for (const std::string& line : log.lines())
        std::printf("log: %s\n", line.c_str());
    return std::fflush(stdout) == 0 ? 0 : 4;
}
