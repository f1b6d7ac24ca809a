/*
 * Answers calls made by class and method name, as a native bridge would, by logging and recording
 * them. Names and argument counts are checked before anything is recorded, and a mismatch throws
 * SdkError.
 */
#include "platform/StandInNativePlugin.h"

#include "engine/Log.h"
#include "platform/SdkError.h"

namespace platform {

StandInNativePlugin::StandInNativePlugin(engine::Log& log, std::string className)
    : log_(log), className_(std::move(className)) {}

void StandInNativePlugin::callStatic(const std::string& className, const std::string& method,
                                     const std::vector<std::string>& args) {
    // The empty test matters when no class is configured: an empty name would otherwise match the
    // empty `className_`.
    if (className.empty() || className != className_)
        throw SdkError("native plugin: no class \"" + className + "\"");
    // A toast called with two texts fails with "showToast takes 1 argument(s), got 2".
    auto wantArgs = [&](std::size_t count) {
        if (args.size() != count)
            throw SdkError("native plugin: " + method + " takes " + std::to_string(count) +
                           " argument(s), got " + std::to_string(args.size()));
    };
    if (method == "showExitDialog") {
        wantArgs(0);
        ++exitDialogs_;
        log_.write("Exit dialog shown");
    } else if (method == "showToast") {
        wantArgs(1);
        toasts_.push_back(args[0]);
        log_.write("Toast: " + args[0]);
    } else {
        throw SdkError("native plugin: " + className + " has no method \"" + method + "\"");
    }
}

} // namespace platform
