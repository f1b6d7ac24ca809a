/*
 * Pays the welcome coins when the dialog is claimed, with a saved flag to tell later claims from
 * the first.
 */
#include "frontend/welcomebonus.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "state/CoinBalance.h"

ENGINE_COMPONENT(welcomebonus);

namespace {
constexpr const char* claimedKey = "welcomeBonus";
}

void welcomebonus::describe(engine::TypeBuilder<welcomebonus>& t) {
    t.op("Onclaim", &welcomebonus::Onclaim);
}

void welcomebonus::Onclaim() {
    // A key not yet saved reads as 0, so a fresh player counts as unclaimed.
    if (prefs().getInt(claimedKey, 0) == 0)
        state::addCoins(prefs(), bonusCoins);
    gameObject().setActive(false);
    prefs().setInt(claimedKey, 1);
}
