/*
 * Opening goes through a gate, a launch and a clean-up. The constructor copies the settings'
 * addresses, open() refuses what allowed() does not find among them, and posix_spawnp starts the
 * program with the address. The process ids kept in running_ tie the rest together: a started
 * child stays listed until a waitpid call has collected it.
 */
#include "platform/SystemUrlOpener.h"

#include "engine/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

// Handed to the child, so the opener runs with this process's environment.
extern char** environ;

namespace platform {
namespace {

// An address goes into log lines; control bytes are shown escaped.
std::string printable(const std::string& text) {
    std::string out;
    // Unsigned, so bytes from 0x80 up do not compare as negative and UTF-8 text passes unchanged.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // Four characters and the terminating null: a line feed becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

SystemUrlOpener::SystemUrlOpener(engine::Log& log, const Settings& settings, std::string program)
    : log_(log), program_(std::move(program)) {
    // Unset addresses are skipped. The rest are copied, so a later change to the settings does not
    // reach this list.
    for (const std::string* address : {&settings.rateUsUrl, &settings.moreGamesUrl,
                                       &settings.privacyPolicyUrl, &settings.termsUrl})
        if (!address->empty())
            addresses_.push_back(*address);
}

// Does not wait: an opener still running is left to go on.
SystemUrlOpener::~SystemUrlOpener() {
    reapFinished();
}

bool SystemUrlOpener::allowed(const std::string& address, std::string& why) const {
    if (address.empty()) {
        why = "the address is empty (see content/settings.json)";
        return false;
    }
    if (address.rfind("https://", 0) != 0 || address.size() == 8) {
        why = "only https: addresses are opened";
        return false;
    }
    // Control bytes have no place in an address and would break the log line naming it.
    const bool plain = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!plain) {
        why = "the address holds control characters";
        return false;
    }
    // The whole string must match; one more trailing slash is enough to be refused.
    if (std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end()) {
        why = "the address is not one of content/settings.json";
        return false;
    }
    return true;
}

void SystemUrlOpener::open(const std::string& address) {
    reapFinished();
    std::string why;
    if (!allowed(address, why)) {
        log_.write("Opening URL refused: " + why + ": " + printable(address));
        return;
    }
    // argv as the program sees it: its name and the address, one argument, no shell between.
    std::vector<char> programArg(program_.begin(), program_.end());
    // posix_spawnp wants writable, null-terminated strings, hence the copies.
    programArg.push_back('\0');
    std::vector<char> addressArg(address.begin(), address.end());
    addressArg.push_back('\0');
    char* argv[] = {programArg.data(), addressArg.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    // The error number is the return value; errno is not the place to look.
    if (error != 0) {
        log_.write("Opening URL failed: cannot start " + program_ + ": " + std::strerror(error));
        return;
    }
    running_.push_back(pid);
    // Written unescaped, as allowed() has already turned away control bytes.
    log_.write("Opening URL: " + address);
}

void SystemUrlOpener::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which keeps it listed. ECHILD means there is
        // no such child left to collect, so the entry is dropped too.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void SystemUrlOpener::waitForOpeners() {
    for (pid_t pid : running_) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error moves on to the
        // next child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

} // namespace platform
