#pragma once
#include <string>
#include <vector>

namespace platform {

// The maker's native utility plugin: static methods called by name on a named class.
// Throws SdkError when the class or method does not exist or the arguments do not fit.
class NativePlugin {
public:
    virtual ~NativePlugin() = default;

    // The shared instance the game talks to; null while no platform services run.
    static NativePlugin* instance() { return shared_; }
    static void setInstance(NativePlugin* plugin) { shared_ = plugin; }

    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::vector<std::string>& args) = 0;

private:
    static inline NativePlugin* shared_ = nullptr;
};

} // namespace platform
