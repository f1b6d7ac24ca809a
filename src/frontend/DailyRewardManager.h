#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"
#include "state/DurationText.h"

#include <chrono>
#include <cstdint>

// The daily reward's accumulated-time clock, kept across runs in "sysString" (the time of the
// last quit, packed) and "differnce" (the time accumulated by then). It counts wall-clock time,
// time away from the game included. Once 24 hours have gathered the daily award is due: the
// award dialog opens on each main-menu entry until it is claimed, and the claim starts the
// clock again from zero.
//
// The stored pair is read once per process (the first creation, GameConstants::adjustTimer);
// every later creation, the claim and the quit add only the time since the latest instant
// already counted, which GameConstants::gameStartTime marks, so no stretch of a run is counted
// twice however often the gameplay scene reloads. While the device's clock reads earlier than
// that mark (set back) no time is counted and the mark stays, so the accumulated time never
// falls and setting the clock back and forth cannot pay one day's award twice.
class DailyRewardManager : public engine::Component {
public:
    static constexpr Duration rewardPeriod = std::chrono::hours{24};

    // Scratch values of the last reckoning, packed date-times: the present and the time it
    // counted from.
    std::int64_t currentDate = 0;
    std::int64_t oldDate = 0;
    // The main menu's root (the award is offered when this load opens it) and the award dialog.
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> dailyAward;

    // 24 hours have accumulated since the clock last started.
    static bool rewardDue();
    // Zero accumulated from now on, stored at once: a run that ends without its quit step must
    // not find the claimed award due again.
    void RestartClock();

    void onCreate() override;
    void onStart() override;
    void onQuit() override;
    static void describe(engine::TypeBuilder<DailyRewardManager>& type);

private:
    // Sets currentDate to the clock's present; false (with a log line) when there is no clock.
    bool readClock();
    // The stored time of the last quit; the present when it is absent or unreadable.
    std::int64_t lastQuit();
    // The time from oldDate to currentDate; none, with a log line, when it runs backwards.
    Duration elapsed();
    // Adds the time since gameStartTime and moves that mark to the present, never back.
    void catchUp();
    void logHours(bool wasDue);
    void store();
};
