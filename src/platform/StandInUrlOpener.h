#pragma once
#include "platform/UrlOpener.h"

#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace platform {

// Opens nothing: writes "Opening URL: <address>" and keeps the address. An empty address is
// refused with a log line.
class StandInUrlOpener : public UrlOpener {
public:
    explicit StandInUrlOpener(engine::Log& log) : log_(log) {}

    void open(const std::string& address) override;

    const std::vector<std::string>& opened() const { return opened_; }

private:
    engine::Log& log_;
    std::vector<std::string> opened_;
};

} // namespace platform
