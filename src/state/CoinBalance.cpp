/*
 * Changes the stored coin balance in 64-bit arithmetic, clamps it to the int range, stores it and
 * returns the stored value.
 */
#include "state/CoinBalance.h"

#include "engine/prefs/Prefs.h"
#include "state/MySaveKeys.h"

#include <cstdint>
#include <limits>

namespace state {
namespace {
// Clamps at both ends, so a large negative amount stops at the smallest int.
int saturate(std::int64_t value) {
    constexpr std::int64_t top = std::numeric_limits<int>::max();
    constexpr std::int64_t bottom = std::numeric_limits<int>::min();
    return static_cast<int>(value > top ? top : value < bottom ? bottom : value);
}
int store(engine::Prefs& prefs, std::int64_t value) {
    const int balance = saturate(value);
    prefs.setInt(MySaveKeys::coins, balance);
    return balance;
}
} // namespace

int addCoins(engine::Prefs& prefs, int amount) {
    // Widened before adding: 2147483647 plus 1 is stored as 2147483647.
    return store(prefs, std::int64_t{prefs.getInt(MySaveKeys::coins, 0)} + amount);
}

int doubleCoins(engine::Prefs& prefs) {
    return store(prefs, std::int64_t{prefs.getInt(MySaveKeys::coins, 0)} * 2);
}

} // namespace state
