#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

// A flying rocket: late in every frame it turns to the aim point tagged "Target" and moves
// `velocity` units forward (per frame). On striking a solid body it stops following, raises
// RocketFired for an enemy and explodes; it is removed 5 s later, or at once by the damage.
class HomingMissile_Launcher : public engine::Component {
public:
    static constexpr double kRemoveAfterStrike = 5.0;

    engine::TemplateRef explosion;
    engine::Ref<engine::GameObject> target; // the object tagged "Target", looked up at creation
    float velocity = 1.0f;                  // units per frame
    bool followTarget = true;

    using RocketLauncherFired = engine::Channel<engine::GameObject*, HomingMissile_Launcher*>;
    static inline RocketLauncherFired RocketFired{"HomingMissile_Launcher.RocketFired"};

    void ApplyDamage(engine::GameObject* enemy);
    void CreateExplosion();
    // Removes the rocket at once; again after that, nothing.
    void DestroyGameobject();
    // Hides the rocket's mesh (a damage volume does so before removing it).
    void hideMesh();

    bool struck() const { return struck_; }
    bool ready() const { return ready_; }

    void onCreate() override;
    void onLateFrame() override;
    void onCollisionEnter(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<HomingMissile_Launcher>& type);

private:
    engine::Ref<engine::GameObject> trail_; // first child
    bool ready_ = false;
    bool struck_ = false;
};
