#pragma once
#include "platform/UrlOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {
class Log;
}

namespace platform {

struct Settings;

// Opens an outside address on a desktop: starts the system's opener program (`xdg-open`) with
// the address as its one argument, never through a shell. Only the `https:` addresses of the
// settings are opened; anything else is refused with a log line. The opener runs on its own;
// finished ones are reaped at the next open and when this is destroyed.
class SystemUrlOpener : public UrlOpener {
public:
    SystemUrlOpener(engine::Log& log, const Settings& settings, std::string program = "xdg-open");
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    void open(const std::string& address) override;

    // Blocks until every opener started has ended; for shutdown paths that may wait.
    void waitForOpeners();

private:
    bool allowed(const std::string& address, std::string& why) const;
    void reapFinished();

    engine::Log& log_;
    std::vector<std::string> addresses_; // the settings' outside addresses
    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace platform
