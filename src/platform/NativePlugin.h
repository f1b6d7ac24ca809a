#pragma once
#include <string>
#include <vector>

namespace platform {

// The maker's native utility plugin: static methods called by name on a named class.
// Throws SdkError when the class or method does not exist or the arguments do not fit.
class NativePlugin {
public:
    virtual ~NativePlugin() = default;

    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::vector<std::string>& args) = 0;
};

} // namespace platform
