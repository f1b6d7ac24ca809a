#pragma once
#include <string>

// Save keys used by more than one screen; each field holds its own name as the key text.
struct MySaveKeys {
    static inline const std::string musicValue = "musicValue";
    static inline const std::string fxValue = "fxValue";
    static inline const std::string LevelsUnlocked = "LevelsUnlocked";
    static inline const std::string coins = "coins";
    static inline const std::string RobotSelectionFirstTime = "RobotSelectionFirstTime";
    static inline const std::string robot1 = "robot1";
    static inline const std::string robot2 = "robot2";
    static inline const std::string robot3 = "robot3";
};
