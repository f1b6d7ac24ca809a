#pragma once

namespace platform {

// The sounds of NPC combat, played by the game's sound service. The NPC package finds it in the
// engine's service table and stays silent when none is set.
class CombatSounds {
public:
    virtual ~CombatSounds() = default;

    virtual void PlayEnemyFireSound() = 0; // every shot, hit or miss
    virtual void PlayEnemyDieSound() = 0;
};

} // namespace platform
