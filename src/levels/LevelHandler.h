#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"
#include "levels/LevelModel.h"

#include <string>

// Starts the current level: finds its record among this object's children (child n is the root
// of level n), announces type, pick-up point and kill target at 2 s, shows the weapons and
// brings the level root to life at 5 s plus one frame, places the player one frame later and
// announces the objective at 10 s. All waits are game time.
class LevelHandler : public engine::Component {
public:
    engine::Ref<LevelModel> levelModel;            // set when the level root is activated
    engine::Ref<LevelModel> robotBattleLevelModel; // scene data, not read
    int currentLevel = 0;
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    bool isDualLevel = false;
    std::string objectiveText;
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::GameObject> pickUpPosition; // the pick-up point last announced
    int criminalsToKill = 0;                        // the kill target last announced

    // Scene points travel as the object; it is valid for the duration of the raise.
    using LevelType = engine::Channel<int>;
    using LevelObjectiveText = engine::Channel<std::string>;
    using RobotWeapons = engine::Channel<>;
    using StartPosition = engine::Channel<engine::GameObject*>;
    using PickingUpPosition = engine::Channel<engine::GameObject*>;
    using EnemiesToKill = engine::Channel<int>;

    static inline LevelType SetLevelType{"LevelHandler.SetLevelType"};
    static inline LevelObjectiveText SetLevelObjectiveText{"LevelHandler.SetLevelObjectiveText"};
    static inline RobotWeapons ShowWeaponary{"LevelHandler.ShowWeaponary"};
    static inline StartPosition SetStartPosition{"LevelHandler.SetStartPosition"};
    static inline PickingUpPosition SetPickUpPosition{"LevelHandler.SetPickUpPosition"};
    static inline EnemiesToKill SetEnemiesToKill{"LevelHandler.SetEnemiesToKill"};

    // Raises SetLevelObjectiveText(objectiveText); the 10 s timer and missions call it.
    void SetObjectiveText();
    // The pick-up and kill announcement; a rescue level announces only its pick-up point.
    void SetPickingPosition();
    void SpawnAtStartPosition();

    void onActivate() override;

    static void describe(engine::TypeBuilder<LevelHandler>& type);

private:
    // The record on the root of `currentLevel`, or nullptr when the scene lacks it.
    LevelModel* currentRecord() const;

    engine::Routine AddDelay();
    engine::Routine ObjectiveTimer();
    engine::Routine StartGamePlay();
    engine::Routine SetGame();
    engine::Routine spawn();
};
