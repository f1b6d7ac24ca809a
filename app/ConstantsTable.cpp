/*
 * Lets scripts read and write the GameConstants fields by name. A table maps each name to a Field,
 * whose three closures fieldOf builds for the C++ type of that field; the public functions look
 * the name up and call one of them. Parsing and storing are separate steps, so a text can be
 * checked and converted without touching the game, and a ConstantValue carries the result from one
 * to the other.
 */
#include "ConstantsTable.h"

#include "engine/QuotedInput.h"
#include "state/GameConstants.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <type_traits>

namespace app {
namespace {

// For a bool this overload is preferred to the template, which would give "1" or "0".
std::string text(bool value) {
    return value ? "true" : "false";
}
template <class T> std::string text(T value) {
    return std::to_string(value);
}

// One field: how a script reads it, how it is parsed and how it is stored.
struct Field {
    std::function<std::string()> read;
    std::function<std::optional<ConstantValue>(const std::string&, std::string&)> parse;
    std::function<bool(const ConstantValue&)> store;
};

// read and store keep a reference to `field`, so it must live as long as the table; the fields
// passed below are static members. parse captures nothing and cannot change the game.
template <class T> Field fieldOf(T& field) {
    Field f;
    f.read = [&field] {
        if constexpr (std::is_same_v<T, Duration>)
            return DurationText::format(field);
        else
            return text(field);
    };
    f.parse = [](const std::string& value, std::string& error) -> std::optional<ConstantValue> {
        if constexpr (std::is_same_v<T, bool>) {
            if (value == "true" || value == "false")
                return ConstantValue(value == "true");
            error = "takes true or false";
        } else if constexpr (std::is_same_v<T, Duration>) {
            if (auto duration = DurationText::parse(value))
                return ConstantValue(*duration);
            error = "takes a duration [-][d.]hh:mm:ss[.fffffff]";
        } else {
            // Read as 64 bits first, so a number too large for T is compared with T's limits
            // instead of being cut down to fit.
            std::int64_t number = 0;
            const auto* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, number);
            // from_chars stops at the first character it cannot use, so ptr == end is what refuses
            // "12x". It also takes no leading space or plus sign.
            if (ec == std::errc() && ptr == end && number >= std::numeric_limits<T>::min() &&
                number <= std::numeric_limits<T>::max())
                return ConstantValue(number);
            error = "takes a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                    " to " + std::to_string(std::numeric_limits<T>::max());
        }
        return std::nullopt;
    };
    f.store = [&field](const ConstantValue& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, Duration>) {
            if (const auto* held = std::get_if<T>(&value)) {
                field = *held;
                return true;
            }
        } else if (const auto* held = std::get_if<std::int64_t>(&value)) {
            // Tested again because the variant holds a plain 64-bit number and no longer tells
            // which field it was parsed for. The field is left unchanged on refusal.
            if (*held < std::numeric_limits<T>::min() || *held > std::numeric_limits<T>::max())
                return false;
            field = static_cast<T>(*held);
            return true;
        }
        return false;
    };
    return f;
}

const std::map<std::string, Field>& fields() {
    using G = GameConstants;
    // Built once, on the first call. The keys are matched exactly, capitals included.
    static const std::map<std::string, Field> table = {
        {"currentLevel", fieldOf(G::currentLevel)},
        {"TotalLevels", fieldOf(G::TotalLevels)},
        {"PlayLevel", fieldOf(G::PlayLevel)},
        {"TakeToSs", fieldOf(G::TakeToSs)},
        {"takeToMm", fieldOf(G::takeToMm)},
        {"isWatchVideoLevel", fieldOf(G::isWatchVideoLevel)},
        {"RewardedCheck", fieldOf(G::RewardedCheck)},
        {"LevelCompleteRewardedCheck", fieldOf(G::LevelCompleteRewardedCheck)},
        {"levelComplete", fieldOf(G::levelComplete)},
        {"levelFailed", fieldOf(G::levelFailed)},
        {"currentRobot", fieldOf(G::currentRobot)},
        {"reasonOfFailure", fieldOf(G::reasonOfFailure)},
        {"isShowingWarning", fieldOf(G::isShowingWarning)},
        {"gameStartTime", fieldOf(G::gameStartTime)},
        {"difference", fieldOf(G::difference)},
        {"adjustTimer", fieldOf(G::adjustTimer)},
    };
    return table;
}

} // namespace

std::optional<std::string> constantValue(const std::string& name) {
    auto it = fields().find(name);
    if (it == fields().end())
        return std::nullopt;
    return it->second.read();
}

std::optional<ConstantValue> parseConstant(const std::string& name, const std::string& text,
                                           std::string& error) {
    auto it = fields().find(name);
    if (it == fields().end()) {
        error = "no GameConstants field " + engine::quotedInput(name);
        return std::nullopt;
    }
    std::string problem;
    auto value = it->second.parse(text, problem);
    // The field's parser supplies only the middle of the message; the name and the refused text
    // are put around it here.
    if (!value)
        error = "GameConstants." + name + " " + problem + ", not " + engine::quotedInput(text);
    return value;
}

bool setConstant(const std::string& name, const ConstantValue& value) {
    auto it = fields().find(name);
    // The end test comes first, so store is never reached through a missing entry.
    return it != fields().end() && it->second.store(value);
}

} // namespace app
