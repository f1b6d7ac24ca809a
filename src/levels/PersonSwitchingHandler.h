#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// Swaps the person lying at a level's pick-up place for the same person in the robot's hand.
// Which pair belongs to which level is the table in the .cpp: the digits in the field names
// do not match the level numbers.
class PersonSwitchingHandler : public engine::Component {
public:
    using GameObjectRef = engine::Ref<engine::GameObject>;

    GameObjectRef level1LyingPerson, level1PersonInHand;
    GameObjectRef level2LyingPerson, level2PersonInHand;
    GameObjectRef level3LyingPerson, level3PersonInHand;
    GameObjectRef level4LyingPerson, level4PersonInHand;
    GameObjectRef level5LyingPerson, level5PersonInHand;
    GameObjectRef level6LyingPerson, level6PersonInHand;
    GameObjectRef level8LyingPerson, level8PersonInHand;
    GameObjectRef level9LyingPerson, level9PersonInHand;
    GameObjectRef level13LyingPerson, level13PersonInHand;
    GameObjectRef level14LyingPerson1, level14LyingPerson2, level14PersonInHand;
    GameObjectRef level15LyingPerson1, level15LyingPerson2, level15PersonInHand;
    GameObjectRef level16LyingPerson1, level16LyingPerson2, level16PersonInHand;
    int currentLevel = 0;

    // Bound in the scene to events of its objects.
    void SwitchPersons();
    void HidePersonInHand();

    static void describe(engine::TypeBuilder<PersonSwitchingHandler>& type);
};
