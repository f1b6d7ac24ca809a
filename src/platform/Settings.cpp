/*
 * Turns JSON text, grouped by topic, into a Settings value that starts at its defaults and is
 * overwritten key by key. A table pairs each group and key with a pointer to the Settings member
 * it fills; the parser walks the file, looks each name up there, and the member's own type decides
 * which JSON values are accepted. Faults in the content are logged rather than thrown, and a bad
 * entry does not stop the ones after it.
 */
#include "platform/Settings.h"

#include "engine/Log.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <variant>

namespace platform {
namespace {

using Member = std::variant<std::string Settings::*, bool Settings::*, double Settings::*,
                            std::optional<std::size_t> Settings::*>;

// To make another member readable from the file, add a row to the table below; if its type is not
// among the alternatives of Member, add it there and give it a branch in assign.
struct Entry {
    const char* group;
    const char* key;
    Member member;
};

// Every key the file may hold, as "group": { "key": value }.
const Entry kEntries[] = {
    {"ads", "bigBannerId", &Settings::bigBannerId},
    {"ads", "nativePluginClass", &Settings::nativePluginClass},
    {"links", "privacyPolicy", &Settings::privacyPolicyUrl},
    {"links", "termsAndConditions", &Settings::termsUrl},
    {"links", "rateUs", &Settings::rateUsUrl},
    {"links", "moreGames", &Settings::moreGamesUrl},
    {"standIns", "rewardedVideoAvailable", &Settings::rewardedVideoAvailable},
    {"standIns", "rewardedVideoSeconds", &Settings::rewardedVideoSeconds},
    {"standIns", "bannerLoads", &Settings::bannerLoads},
    {"engine", "sceneObjectLimit", &Settings::sceneObjectLimit},
};

// Null means the pair is unknown. A key counts only under its own group: "standIns.bannerLoads" is
// found, "links.bannerLoads" is not.
const Entry* findEntry(const std::string& group, const std::string& key) {
    for (const auto& e : kEntries)
        if (group == e.group && key == e.key)
            return &e;
    return nullptr;
}

bool knownGroup(const std::string& group) {
    for (const auto& e : kEntries)
        if (group == e.group)
            return true;
    return false;
}

// Stores the value when it has the member's type; otherwise says which type was wanted.
std::string assign(Settings& settings, const Member& member, const nlohmann::json& value) {
    // The type T of the member pointed to picks one branch at compile time. The last branch takes
    // whatever type is left, now the optional object limit, so a new type needs its own branch
    // ahead of it.
    return std::visit(
        [&](auto pointer) -> std::string {
            using T = std::remove_reference_t<decltype(settings.*pointer)>;
            if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string())
                    return "must be a string";
                settings.*pointer = value.get<std::string>();
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean())
                    return "must be true or false";
                settings.*pointer = value.get<bool>();
            } else if constexpr (std::is_same_v<T, double>) {
                // Whole numbers pass too: 5 is stored as 5.0.
                if (!value.is_number())
                    return "must be a number";
                settings.*pointer = value.get<double>();
            } else {
                // The parser marks only whole numbers without a minus sign as unsigned, so -1 and
                // 2.0 fail the first test and 0 fails the second.
                if (!value.is_number_unsigned() || value.get<std::uint64_t>() == 0)
                    return "must be a whole number above 0";
                settings.*pointer = value.get<std::size_t>();
            }
            return {};
        },
        member);
}

} // namespace

Settings Settings::load(const std::string& path, engine::Log& log) {
    std::ifstream file(path);
    if (!file) {
        log.write("Settings: cannot open " + path + "; using defaults");
        return Settings{};
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parse then reports as invalid JSON.
    text << file.rdbuf();
    return parse(text.str(), path, log);
}

Settings Settings::parse(const std::string& text, const std::string& origin, engine::Log& log) {
    Settings settings;
    // The last argument turns exceptions off: broken text yields a discarded value, tested next,
    // instead of a throw.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        log.write("Settings: " + origin + " is not valid JSON; using defaults");
        return settings;
    }
    if (!root.is_object()) {
        log.write("Settings: " + origin + " must hold one JSON object; using defaults");
        return settings;
    }
    auto fault = [&](const std::string& where, const std::string& what) {
        log.write("Settings: " + origin + ": \"" + where + "\" " + what);
    };
    for (const auto& [group, members] : root.items()) {
        if (group == "controls")
            continue; // the window's key and pad bindings read it themselves
        if (!knownGroup(group)) {
            fault(group, "is not a known group; ignored");
            continue;
        }
        if (!members.is_object()) {
            fault(group, "must be an object; its defaults are used");
            continue;
        }
        for (const auto& [key, value] : members.items()) {
            const std::string where = group + "." + key;
            const Entry* entry = findEntry(group, key);
            if (!entry) {
                fault(where, "is not a known key; ignored");
                continue;
            }
            // When assign returns a message it has left the member untouched, so the default still
            // stands.
            if (auto wrong = assign(settings, entry->member, value); !wrong.empty())
                fault(where, wrong + "; its default is used");
        }
    }
    // Needed after the loop because assign checks only the type: -3 is a number and gets stored,
    // then is put back to 5.0 here. Zero is allowed.
    if (settings.rewardedVideoSeconds < 0) {
        fault("standIns.rewardedVideoSeconds", "must not be negative; its default is used");
        settings.rewardedVideoSeconds = Settings{}.rewardedVideoSeconds;
    }
    return settings;
}

} // namespace platform
