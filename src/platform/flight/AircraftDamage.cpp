#include "platform/flight/AircraftDamage.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/flight/FlightController.h"
#include "platform/flight/FlightKitHooks.h"

void AircraftDamage::ApplyDamage(float damage) {
    // Destroyed once: its removal waits for the frame's end, and later hits must not count again.
    if (destroyed_ || hitPoints < 0.0f)
        return;
    playHitSound();
    hitPoints -= damage;
    const bool playerJet = getComponent<FlightController>() != nullptr;
    if (auto* game = hooks(); game && playerJet)
        game->playerJetHit();
    if (hitPoints <= 0.0f)
        destroyAircraft();
}

void AircraftDamage::playHitSound() {
    std::vector<engine::AudioSource*> sounds;
    for (const auto& sound : hitSounds)
        if (sound)
            sounds.push_back(sound.get());
    if (sounds.empty())
        return;
    const int pick = random().range(0, static_cast<int>(sounds.size()));
    sounds[static_cast<std::size_t>(pick)]->playOneShot();
}

void AircraftDamage::destroyAircraft() {
    destroyed_ = true;
    if (auto* game = hooks())
        game->aircraftDestroyed();
    const engine::Ref<engine::GameObject> aircraft(&gameObject());
    const bool playerJet = getComponent<FlightController>() != nullptr;
    log().write(aircraft->path() + ": aircraft destroyed");
    if (auto* game = hooks(); game && aircraft->compareTag("Enemy"))
        game->enemyAircraftDestroyed();
    // The game is told while the wreck still stands, so it can put the death scene where the
    // jet was.
    if (auto* game = hooks(); game && playerJet)
        game->playerJetDestroyed();
    // Outside a frame a removal is immediate, so this record may be gone once it returns.
    if (engine::GameObject* wreck = aircraft.get())
        wreck->destroy();
}

// Looked up at each report, as a report may take the game's side away.
platform::FlightKitHooks* AircraftDamage::hooks() const {
    return engine().services().get<platform::FlightKitHooks>();
}

AircraftDamage* AircraftDamage::find(engine::GameObject& object) {
    for (engine::GameObject* at = &object; at; at = at->parent())
        if (auto* record = at->getComponent<AircraftDamage>())
            return record;
    return nullptr;
}

void AircraftDamage::describe(engine::TypeBuilder<AircraftDamage>& type) {
    type.field("hitPoints", &AircraftDamage::hitPoints)
        .field("hitSounds", &AircraftDamage::hitSounds);
}

ENGINE_COMPONENT(AircraftDamage);
