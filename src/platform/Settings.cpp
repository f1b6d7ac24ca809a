/*
 * Turns the settings JSON into a Settings value, starting from the defaults and overwriting only
 * what proves valid. One table ties each group and key to a member and its bounds, and parsing
 * looks every entry up there and stores it by the member's type. Text that cannot be read as one
 * JSON object gives the defaults as a whole, while a bad entry costs only itself. Faults go to the
 * log and are not thrown to the caller.
 */
#include "platform/Settings.h"

#include "engine/Log.h"
#include "engine/QuotedInput.h"
#include "engine/scene/JsonTextCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace platform {
namespace {

using Json = nlohmann::ordered_json; // file order, so the controls keep the order written

using Member = std::variant<std::string Settings::*, bool Settings::*, double Settings::*,
                            std::size_t Settings::*, std::optional<std::size_t> Settings::*>;

// One row of the table: where the value stands in the file, which member takes it and what range
// it may have. A new setting needs a row here, or its key is reported as unknown.
struct Entry {
    const char* group;
    const char* key;
    Member member;
    // Bounds of a number, both included.
    double min = 0.0;
    // Strings and booleans ignore the bounds. A number's row must give them, since the defaults of
    // 0 and 0 would accept only 0.
    double max = 0.0;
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
    {"standIns", "rewardedVideoSeconds", &Settings::rewardedVideoSeconds, 0.0, 3600.0},
    {"standIns", "bannerLoads", &Settings::bannerLoads},
    {"engine", "sceneObjectLimit", &Settings::sceneObjectLimit, 1.0, 10'000'000.0},
    {"engine", "sceneMemoryBudgetMB", &Settings::sceneMemoryBudgetMB, 16.0, 65'536.0},
};

// Returns a pointer into the static table, valid for the whole run, or null when no row has both
// names.
const Entry* findEntry(const std::string& group, const std::string& key) {
    for (const auto& e : kEntries)
        if (group == e.group && key == e.key)
            return &e;
    return nullptr;
}

// Lets parse report an unknown group once instead of once for each key in it.
bool knownGroup(const std::string& group) {
    for (const auto& e : kEntries)
        if (group == e.group)
            return true;
    return false;
}

// The casts drop the decimals, so the text reads "16 to 65536" and not "16.000000 to
// 65536.000000"; a fractional bound would be cut short.
std::string range(const Entry& entry) {
    return std::to_string(static_cast<long long>(entry.min)) + " to " +
           std::to_string(static_cast<long long>(entry.max));
}

// Stores the value when it has the member's type and lies in its range; otherwise says what
// was wanted.
std::string assign(Settings& settings, const Entry& entry, const Json& value) {
    // The variant picks the member pointer, and its type picks the branch at compile time. An
    // empty result means the value was stored; otherwise the settings are untouched and the text
    // says what was wanted.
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
                // Written so that NaN fails too.
                if (!value.is_number() ||
                    !(value.get<double>() >= entry.min && value.get<double>() <= entry.max))
                    return "must be a number from " + range(entry);
                settings.*pointer = value.get<double>();
            } else {
                // Negative whole numbers are not unsigned; compared as doubles, the largest
                // 64-bit value is still far above any bound.
                if (!value.is_number_unsigned() ||
                    static_cast<double>(value.get<std::uint64_t>()) < entry.min ||
                    static_cast<double>(value.get<std::uint64_t>()) > entry.max)
                    return "must be a whole number from " + range(entry);
                // This branch serves both std::size_t and its optional, which becomes set by the
                // assignment. A value written as 1024.0 is a floating-point number to the JSON
                // library and is refused above.
                settings.*pointer = static_cast<std::size_t>(value.get<std::uint64_t>());
            }
            return {};
        },
        entry.member);
}

} // namespace

std::size_t Settings::sceneMemoryBudgetBytes() const {
    // Widened before the shift, so that it cannot overflow where std::size_t has 32 bits: 65,536
    // MB is 68,719,476,736 bytes, which is then cut to the largest value that fits.
    const std::uint64_t bytes = std::uint64_t{sceneMemoryBudgetMB} << 20;
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes, std::numeric_limits<std::size_t>::max()));
}

Settings Settings::load(const std::string& path, engine::Log& log) {
    std::ifstream file(path);
    if (!file) {
        log.write("Settings: cannot open " + engine::clippedInput(path) + "; using defaults");
        return Settings{};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, log);
}

Settings Settings::parse(const std::string& text, const std::string& origin, engine::Log& log) {
    Settings settings;
    const std::string file = engine::clippedInput(origin);
    // The JSON reader recurses into nested values, and so does every copy of the tree: a file
    // nested too deep is refused before either happens.
    try {
        engine::checkJsonText(text);
    } catch (const std::runtime_error& e) {
        log.write("Settings: " + file + ": " + e.what() + "; using defaults");
        return settings;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    auto root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        log.write("Settings: " + file + " is not valid JSON; using defaults");
        return settings;
    }
    if (!root.is_object()) {
        log.write("Settings: " + file + " must hold one JSON object; using defaults");
        return settings;
    }
    // A file of a million bad keys gets a page of lines, not a million.
    constexpr std::size_t kListedFaults = 20;
    std::size_t faults = 0;
    // Counts every fault but writes only the first 20: with 25 faults, the closing line reports 5
    // more.
    auto fault = [&](const std::string& where, const std::string& what) {
        if (++faults <= kListedFaults)
            log.write("Settings: " + file + ": \"" + engine::clippedInput(where) + "\" " + what);
    };
    for (const auto& [group, members] : root.items()) {
        // Must come before the group test, because the table has no "controls" row and the section
        // would be reported as unknown.
        if (group == "controls")
            continue; // the window's key and pad bindings read it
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
            // A refused value leaves the default from the start of parse in place. For example,
            // 4000 for rewardedVideoSeconds is reported as not being a number from 0 to 3600, and
            // 5.0 stays.
            if (auto wrong = assign(settings, *entry, value); !wrong.empty())
                fault(where, wrong + ", not " + engine::clippedInput(value.dump()) +
                                 "; its default is used");
        }
    }
    if (faults > kListedFaults)
        log.write("Settings: " + file + ": " + std::to_string(faults - kListedFaults) +
                  " more faults like these, not listed");
    const auto controls = root.find("controls");
    // The section is moved out of the tree instead of copied, which is fine only because the loop
    // is done and root is not read again.
    settings.controls =
        std::make_shared<const Json>(controls != root.end() ? std::move(*controls) : Json());
    return settings;
}

} // namespace platform
