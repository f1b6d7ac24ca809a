#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
    double rewardedVideoSeconds = 5.0; // real-time seconds a rewarded video plays, 0..3600
    bool bannerLoads = true;           // false: every banner load fails
    // Objects one scene load may lay out (1..10,000,000); empty: the scene library's own limit.
    std::optional<std::size_t> sceneObjectLimit;
    // Megabytes one scene load may take (16..65,536).
    std::size_t sceneMemoryBudgetMB = 1024;
    // The budget in bytes, as large as a std::size_t holds where that is 32 bits.
    std::size_t sceneMemoryBudgetBytes() const;
    // The "controls" section as the file held it, for the window's key and pad bindings: a null
    // value when the file has none; no tree at all when the file itself was refused (its one
    // line is written already).
    std::shared_ptr<const nlohmann::ordered_json> controls;

    // Reads the file; on any fault writes one line naming the file and what is wrong to `log`
    // and keeps the defaults (for a bad value: that value's default). Text nested deeper than a
    // scene file may be is refused before it is parsed.
    static Settings load(const std::string& path, engine::Log& log);
    // The same from text; `origin` names it in error lines.
    static Settings parse(const std::string& text, const std::string& origin, engine::Log& log);
};

} // namespace platform
