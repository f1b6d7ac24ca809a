#pragma once
#include <string>

namespace platform {

// The analytics SDK: named events without parameters. Throws SdkError when it cannot record one.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void logEvent(const std::string& name) = 0;
};

} // namespace platform
