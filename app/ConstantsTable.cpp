#include "ConstantsTable.h"

#include "state/DurationText.h"
#include "state/GameConstants.h"

#include <functional>
#include <map>

namespace app {
namespace {
std::string text(bool value) {
    return value ? "true" : "false";
}
template <class T> std::string text(T value) {
    return std::to_string(value);
}
} // namespace

std::optional<std::string> constantValue(const std::string& name) {
    using G = GameConstants;
    static const std::map<std::string, std::function<std::string()>> fields = {
        {"currentLevel", [] { return text(G::currentLevel); }},
        {"TotalLevels", [] { return text(G::TotalLevels); }},
        {"PlayLevel", [] { return text(G::PlayLevel); }},
        {"TakeToSs", [] { return text(G::TakeToSs); }},
        {"takeToMm", [] { return text(G::takeToMm); }},
        {"isWatchVideoLevel", [] { return text(G::isWatchVideoLevel); }},
        {"RewardedCheck", [] { return text(G::RewardedCheck); }},
        {"LevelCompleteRewardedCheck", [] { return text(G::LevelCompleteRewardedCheck); }},
        {"levelComplete", [] { return text(G::levelComplete); }},
        {"levelFailed", [] { return text(G::levelFailed); }},
        {"currentRobot", [] { return text(G::currentRobot); }},
        {"reasonOfFailure", [] { return text(G::reasonOfFailure); }},
        {"isShowingWarning", [] { return text(G::isShowingWarning); }},
        {"gameStartTime", [] { return text(G::gameStartTime); }},
        {"difference", [] { return DurationText::format(G::difference); }},
        {"adjustTimer", [] { return text(G::adjustTimer); }},
    };
    auto it = fields.find(name);
    if (it == fields.end())
        return std::nullopt;
    return it->second();
}

} // namespace app
