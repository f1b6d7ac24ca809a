#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace platform {
class StandInAdMediation;
}

namespace app {

// One logic frame of a window session. While a full-screen ad is up the game is suspended
// behind it, as a phone suspends it: `frame` (one engine frame) still runs, so the ad, its panel
// and real time go on, but with the game's clock suspended, so no level time passes. The game's
// own time scale is left alone. The result is `frame`'s.
bool logicFrameBehindAds(engine::Engine& engine, const platform::StandInAdMediation& ads,
                         const std::function<bool()>& frame);

} // namespace app
