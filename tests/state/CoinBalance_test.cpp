/*
 * Runs addCoins and doubleCoins against an in-memory store and checks both the returned balance
 * and the stored one. Each case may start from a stored balance or from none, and results beyond
 * the int range must stop at its nearest end instead of wrapping.
 */
#include "state/CoinBalance.h"

#include "engine/prefs/MemoryStore.h"
#include "state/MySaveKeys.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct CoinCase {
    const char* name;
    std::optional<int> stored; // none: a first start
    std::optional<int> added;  // none: doubled
    int expected;
};

// Lets a failing case be printed by its name.
std::ostream& operator<<(std::ostream& out, const CoinCase& c) {
    return out << c.name;
}

class CoinBalance : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinBalance, StoresAndReturnsTheNewBalance) {
    const CoinCase& c = GetParam();
    engine::MemoryStore prefs;
    if (c.stored)
        prefs.setInt(MySaveKeys::coins, *c.stored);
    const int balance = c.added ? state::addCoins(prefs, *c.added) : state::doubleCoins(prefs);
    EXPECT_EQ(balance, c.expected);
    // The default of -1 matches no expected balance, so a result that was returned but not stored
    // fails. Doubling an absent balance must therefore write 0.
    EXPECT_EQ(prefs.getInt(MySaveKeys::coins, -1), c.expected);
}

// With a 32-bit int, kMax / 2 is 1073741823, which doubles to kMax - 1; one coin more would give
// 2147483648, so it is held at kMax. The names also become test names and must stay unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Balances, CoinBalance,
    ::testing::Values(CoinCase{"FirstReward", std::nullopt, 50, 50},
                      CoinCase{"Reward", 120, 50, 170}, CoinCase{"Purchase", 500, -300, 200},
                      CoinCase{"RewardReachesTheLimit", kMax - 50, 50, kMax},
                      CoinCase{"RewardPastTheLimit", kMax - 20, 50, kMax},
                      CoinCase{"RewardAtTheLimit", kMax, 50, kMax},
                      CoinCase{"SpendingPastTheBottom", kMin + 10, -50, kMin},
                      CoinCase{"DoubleNothing", std::nullopt, std::nullopt, 0},
                      CoinCase{"Double", 170, std::nullopt, 340},
                      CoinCase{"DoubleJustBelowTheLimit", kMax / 2, std::nullopt, kMax - 1},
                      CoinCase{"DoublePastTheLimit", kMax / 2 + 1, std::nullopt, kMax},
                      CoinCase{"DoubleAtTheLimit", kMax, std::nullopt, kMax}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
