#pragma once
#include "platform/NativePlugin.h"

#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace platform {

// Our native plugin: one class with "showExitDialog" (no arguments) and "showToast" (one text).
// Writes "Exit dialog shown" and "Toast: <text>" and keeps them for checks.
class StandInNativePlugin : public NativePlugin {
public:
    StandInNativePlugin(engine::Log& log, std::string className);

    void callStatic(const std::string& className, const std::string& method,
                    const std::vector<std::string>& args) override;

    int exitDialogs() const { return exitDialogs_; }
    const std::vector<std::string>& toasts() const { return toasts_; }

private:
    engine::Log& log_;
    std::string className_;
    int exitDialogs_ = 0;
    std::vector<std::string> toasts_;
};

} // namespace platform
