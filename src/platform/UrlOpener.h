#pragma once
#include <string>

namespace platform {

// Hands an outside address to the system browser or store. Never throws.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // The shared instance the game talks to; null while no platform services run.
    static UrlOpener* instance() { return shared_; }
    static void setInstance(UrlOpener* opener) { shared_ = opener; }

    virtual void open(const std::string& address) = 0;

private:
    static inline UrlOpener* shared_ = nullptr;
};

} // namespace platform
