#pragma once
#include "platform/UrlOpener.h"

#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace platform {
struct Settings;
}

namespace window {

// Opens an outside address from a page: a new tab with no link back to the game's page
// (`noopener`). Only the `https:` addresses of the settings are opened; anything else is
// refused with a log line.
class BrowserUrlOpener final : public platform::UrlOpener {
public:
    BrowserUrlOpener(engine::Log& log, const platform::Settings& settings);
    void open(const std::string& address) override;

private:
    engine::Log& log_;
    std::vector<std::string> addresses_;
};

} // namespace window
