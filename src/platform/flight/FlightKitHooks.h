#pragma once

namespace platform {

// What the flight kit's damage records report to the game, in the order given below for one
// destruction. The game's gameplay controller sets itself in the engine's service table; with
// none set the kit reports nothing.
class FlightKitHooks {
public:
    virtual ~FlightKitHooks() = default;

    // After each hit on the player's jet (the aircraft carrying a FlightController).
    virtual void playerJetHit() = 0;
    // Any aircraft destroyed, the player's or an enemy's.
    virtual void aircraftDestroyed() = 0;
    // An aircraft tagged "Enemy" destroyed: one kill.
    virtual void enemyAircraftDestroyed() = 0;
    // The player's jet destroyed, while its wreck still stands; the game must not keep the
    // jet's controller after this.
    virtual void playerJetDestroyed() = 0;
};

} // namespace platform
