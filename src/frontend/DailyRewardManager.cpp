#include "frontend/DailyRewardManager.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "platform/WallClock.h"
#include "state/GameConstants.h"
#include "state/PackedDateTime.h"

#include <string>

ENGINE_COMPONENT(DailyRewardManager);

namespace {

constexpr const char* sysStringKey = "sysString";
constexpr const char* differenceKey = "differnce";

// Packed date-times of the device's clock end with 9999-12-31; a stored text past that is no
// time the game wrote, and would stop the clock for millennia.
constexpr std::int64_t pastLastDateTicks = 3'155'378'976'000'000'000;

// Neither part is negative; a sum beyond the range stops at its top instead of wrapping.
Duration saturatingSum(Duration a, Duration b) {
    return b > Duration::max() - a ? Duration::max() : a + b;
}

Duration notNegative(Duration value) {
    return value < Duration::zero() ? Duration::zero() : value;
}

} // namespace

void DailyRewardManager::describe(engine::TypeBuilder<DailyRewardManager>& t) {
    t.field("mainMenu", &DailyRewardManager::mainMenu)
        .required()
        .field("dailyAward", &DailyRewardManager::dailyAward)
        .required();
}

bool DailyRewardManager::rewardDue() {
    return GameConstants::difference >= rewardPeriod;
}

bool DailyRewardManager::readClock() {
    const auto* clock = engine().services().get<platform::WallClock>();
    if (!clock) {
        log().write("Daily reward clock: no wall clock, so no time is counted");
        return false;
    }
    currentDate = PackedDateTime::encode(clock->now());
    return true;
}

// Counted on UTC ticks: the local times on either side of a daylight-saving change would add or
// lose an hour that did not pass.
Duration DailyRewardManager::elapsed() {
    const std::int64_t from = PackedDateTime::decode(oldDate).utcTicks;
    const std::int64_t to = PackedDateTime::decode(currentDate).utcTicks;
    if (to >= from)
        return Duration{to - from};
    log().write("Daily reward clock: the time now is " + DurationText::format(Duration{from - to}) +
                " earlier than the time it has counted to; counting none until it gets there");
    return Duration::zero();
}

// The mark only moves forward: time the clock was set back over is counted once, when the
// clock passes the mark again, so setting it back and forth cannot pay an award twice.
void DailyRewardManager::catchUp() {
    oldDate = GameConstants::gameStartTime;
    const Duration more = elapsed();
    GameConstants::difference = saturatingSum(GameConstants::difference, more);
    if (more > Duration::zero())
        GameConstants::gameStartTime = currentDate;
}

std::int64_t DailyRewardManager::lastQuit() {
    const std::int64_t stored = PackedDateTime::read(prefs(), log(), sysStringKey, currentDate);
    if (PackedDateTime::decode(stored).utcTicks < pastLastDateTicks)
        return stored;
    log().write("Save key \"" + std::string(sysStringKey) + "\" holds \"" +
                PackedDateTime::format(stored) +
                "\", which is past the last date a clock shows; using the default date-time");
    return currentDate;
}

void DailyRewardManager::onCreate() {
    if (!readClock())
        return;
    const bool wasDue = GameConstants::adjustTimer && rewardDue();
    if (!GameConstants::adjustTimer) {
        // An absent or unreadable "sysString" means no time since a last quit; an absent or
        // unreadable "differnce" means the time since that quit is all there is, not counted
        // a second time on top of itself.
        GameConstants::adjustTimer = true;
        GameConstants::gameStartTime = lastQuit();
        GameConstants::difference =
            notNegative(DurationText::read(prefs(), log(), differenceKey, Duration::zero()));
    }
    catchUp();
    logHours(wasDue);
}

void DailyRewardManager::logHours(bool wasDue) {
    constexpr std::int64_t ticksPerHour = 3600 * PackedDateTime::ticksPerSecond;
    const std::int64_t hours = GameConstants::difference.count() / ticksPerHour % 24;
    log().write("Daily reward clock: " + std::to_string(hours) + " h");
    if (rewardDue() && !wasDue)
        log().write("Claim Reward");
}

void DailyRewardManager::onStart() {
    if (!rewardDue())
        return;
    auto* menu = mainMenu.get();
    auto* award = dailyAward.get();
    if (menu && award && menu->activeInHierarchy())
        award->setActive(true);
}

void DailyRewardManager::onQuit() {
    if (!GameConstants::adjustTimer || !readClock())
        return;
    catchUp();
    log().write("Daily reward time: " + DurationText::format(GameConstants::difference));
    store();
}

void DailyRewardManager::RestartClock() {
    if (!GameConstants::adjustTimer || !readClock())
        return;
    catchUp(); // brings the mark up to now, unless the clock is behind it
    GameConstants::difference = Duration::zero();
    log().write("Daily reward clock started again");
    store();
}

void DailyRewardManager::store() {
    prefs().setString(sysStringKey, PackedDateTime::format(GameConstants::gameStartTime));
    prefs().setString(differenceKey, DurationText::format(GameConstants::difference));
}
