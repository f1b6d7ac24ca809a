#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
class ParticleSystem;
} // namespace engine
class ShakeCamera;

// One of the robot's miniguns. Late in every frame it tests the line from `startPosition` to its
// muzzle (its object's first child); while the fire request is held, each frame that line touches
// an enemy raises GunBulletsFired with it, and the gun turns to face the last enemy hit.
class MiniGun_FireScript_Handler : public engine::Component {
public:
    engine::RaycastHit hit;                                   // this frame's line test
    engine::Ref<engine::GameObject> miniGun_FrontSideRotator; // first child: the muzzle flash
    engine::Ref<engine::GameObject> emptyShellSpawn_location;
    engine::TemplateRef emptyshells;
    engine::Ref<engine::GameObject> bulletTracer;
    engine::Ref<engine::GameObject> emptyShellSpawn_locationForGun2;
    engine::TemplateRef fireParticle;
    bool firing = false;
    bool stopping = false;
    engine::Ref<engine::ParticleSystem> pst; // the tracer's, read when the gun first runs
    bool gunStartFiring = false;
    bool once = false;
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<ShakeCamera> cam;
    bool gunOne = true;
    engine::Ref<engine::GameObject> newTarget;
    engine::Ref<engine::GameObject> ParentTransform;
    float healthOfEnemy = 1.0f;

    using BulletsFired = engine::Channel<engine::GameObject*>;
    static inline BulletsFired GunBulletsFired{"MiniGun_FireScript_Handler.GunBulletsFired"};
    using ChangeYAxis = engine::Channel<int, int>;
    static inline ChangeYAxis SetYAxis{"MiniGun_FireScript_Handler.SetYAxis"};

    void fireButton_State(bool temp);
    void ApplyDamage(engine::GameObject* enemyObject);
    // A copy of fireParticle at `pos` with `obj`'s rotation, removed 1 s later.
    void spawnParticle(const engine::GameObject& obj, const glm::vec3& pos);

    // False when a child the gun needs was missing at creation: the gun then does nothing.
    bool ready() const { return ready_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<MiniGun_FireScript_Handler>& type);

private:
    void testLine();
    void stopFiring();
    void keepFiring();
    void setTracer(bool on);
    engine::Routine shellLoop();

    engine::Ref<engine::GameObject> muzzle_;
    engine::Ref<engine::MeshRenderer> muzzleFlash_;
    bool ready_ = false;
};
