#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class Log;
}

namespace platform {

// Configuration of the outside services, read from content/settings.json.
struct Settings {
    std::string bigBannerId; // ad network unit of the big banner
    std::string privacyPolicyUrl;
    std::string termsUrl;
    std::string rateUsUrl;
    std::string moreGamesUrl;
    std::string nativePluginClass; // class whose static methods the native plugin offers
    // Stand-in behaviour.
    bool rewardedVideoAvailable = true;
    double rewardedVideoSeconds = 5.0; // real-time seconds a rewarded video plays
    bool bannerLoads = true;           // false: every banner load fails
    // Objects one scene load may lay out; empty: the scene library's own limit.
    std::optional<std::size_t> sceneObjectLimit;

    // Reads the file; on any fault writes one line naming the file and what is wrong to `log`
    // and keeps the defaults (for a bad value: that value's default).
    static Settings load(const std::string& path, engine::Log& log);
    // The same from text; `origin` names it in error lines.
    static Settings parse(const std::string& text, const std::string& origin, engine::Log& log);
};

} // namespace platform
