#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class AudioSource;
}

// The flight kit's guns on the player's jet. While the trigger is held, every `fireInterval`
// seconds each muzzle shoots along the jet's heading, or at the nearest enemy aircraft inside
// the aiming cone; a line test that reaches an aircraft tagged "Enemy" damages its record.
class JetWeapons : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> muzzles; // none: the jet itself
    float damage = 10.0f;                                 // per hit
    float fireInterval = 0.1f;                            // seconds between shots of each muzzle
    float range = 300.0f;
    float aimCone = 12.0f; // degrees off the heading an enemy is aimed at
    engine::Ref<engine::AudioSource> fireSound;
    // Shown only while the trigger is held: the muzzle flashes and tracer streams.
    std::vector<engine::Ref<engine::GameObject>> firingEffects;
    engine::TemplateRef impact; // a copy at each point a shot strikes
    float impactLifetime = 0.5f;

    void FireDown();
    void FireUp();
    bool firing() const { return firing_; }
    int shotsFired() const { return shots_; }

    static void describe(engine::TypeBuilder<JetWeapons>& type);

    void onDeactivate() override;
    void onFrame() override;

private:
    void shoot(engine::GameObject& muzzle);
    void showFiringEffects(bool on);
    engine::GameObject* aimTarget(const glm::vec3& from, const glm::vec3& heading) const;

    bool firing_ = false;
    float cooldown_ = 0.0f;
    int shots_ = 0;
};
