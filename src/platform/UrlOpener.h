#pragma once
#include <string>

namespace platform {

// Hands an outside address to the system browser or store. Never throws.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual void open(const std::string& address) = 0;
};

} // namespace platform
