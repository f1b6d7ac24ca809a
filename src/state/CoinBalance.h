#pragma once

namespace engine {
class Prefs;
}

namespace state {

// The coin balance is a 32-bit signed number; additions and the double-coins reward saturate at
// its largest value instead of wrapping to a negative balance.
int addCoins(engine::Prefs& prefs, int amount);
int doubleCoins(engine::Prefs& prefs);

} // namespace state
