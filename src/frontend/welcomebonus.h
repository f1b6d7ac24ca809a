#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The one-time welcome bonus dialog, offered on the main menu until "welcomeBonus" is 1.
class welcomebonus : public engine::Component {
public:
    static constexpr int bonusCoins = 1000;

    // Pays the bonus, hides the dialog and marks the bonus claimed. A dialog shown again after
    // the claim pays nothing.
    void Onclaim();

    static void describe(engine::TypeBuilder<welcomebonus>& type);
};
