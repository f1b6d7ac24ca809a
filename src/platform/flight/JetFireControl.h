#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

class JetWeapons;

// The flight kit's own fire control, on a HUD button of the jet's control set: the button's
// press and release are bound to FireDown and FireUp. It works the guns of the active player
// jet (or of `weapons` when set), not a HUD channel.
class JetFireControl : public engine::Component {
public:
    engine::Ref<JetWeapons> weapons; // optional; none: the active jet's guns

    void FireDown();
    void FireUp();

    static void describe(engine::TypeBuilder<JetFireControl>& type);

private:
    JetWeapons* guns();
    engine::Ref<JetWeapons> held_; // the guns a press started, released on FireUp
};
