#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A meteor area: a player lingering in its trigger volume gets a shower from `spawnPoint`, and
// another every 10 s for as long as they stay.
class spwanMeteor : public engine::Component {
public:
    engine::TemplateRef meteor; // a meteor-shower effect
    engine::Ref<engine::GameObject> spawnPoint;
    bool isFiringMeteor = false;

    static void describe(engine::TypeBuilder<spwanMeteor>& type);

    void onTriggerStay(engine::Collider& other) override;

private:
    engine::Routine ResetFiring();
};
