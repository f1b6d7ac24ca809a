#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <string>

// The record of one level, on that level's root under the LevelHandler object.
class LevelModel : public engine::Component {
public:
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    std::string objectiveText;
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::GameObject> pickingPosition;
    int criminalCount = 0;
    bool isDualLevel = false;
    // The object carrying the flight kit's enemy spawner of the level; level data, not read.
    engine::Ref<engine::GameObject> enemySpawner;
    bool check = false; // level data, not read

    static void describe(engine::TypeBuilder<LevelModel>& type);
};
