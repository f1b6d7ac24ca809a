#pragma once
#include "state/DurationText.h"

#include <cstdint>

// The run's shared state: plain fields set once when the process starts, never reset by the game,
// and kept across every load of the gameplay scene.
struct GameConstants {
    static inline std::int32_t currentLevel = 0;
    // The last simple level; numbers above it are the contract levels.
    static inline std::int32_t TotalLevels = 11;

    // Where the next entry of the gameplay scene goes.
    static inline bool PlayLevel = false;
    static inline bool TakeToSs = false;
    static inline bool takeToMm = false;
    static inline bool isWatchVideoLevel = false;

    // Pending rewarded-video requests.
    static inline bool RewardedCheck = false;
    static inline bool LevelCompleteRewardedCheck = false;

    static inline bool levelComplete = false;
    static inline bool levelFailed = false;
    static inline std::int32_t currentRobot = 0;
    // 0 the level timer ran out, 1 the player's form was destroyed.
    static inline std::int32_t reasonOfFailure = 0;
    static inline bool isShowingWarning = false;

    // Daily reward clock: the packed date-time of its first start in this process.
    static inline std::int64_t gameStartTime = 0;
    static inline Duration difference{};
    static inline bool adjustTimer = false;
};
