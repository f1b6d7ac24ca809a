#pragma once
#include <string>

namespace platform {

// The analytics SDK: named events without parameters. Throws SdkError when it cannot record one.
class Analytics {
public:
    virtual ~Analytics() = default;

    // The shared instance the game talks to; null while no platform services run.
    static Analytics* instance() { return shared_; }
    static void setInstance(Analytics* sdk) { shared_ = sdk; }

    virtual void logEvent(const std::string& name) = 0;

private:
    static inline Analytics* shared_ = nullptr;
};

} // namespace platform
