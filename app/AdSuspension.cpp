#include "AdSuspension.h"

#include "engine/Engine.h"
#include "platform/StandInAdMediation.h"

namespace app {

bool logicFrameBehindAds(engine::Engine& engine, const platform::StandInAdMediation& ads,
                         const std::function<bool()>& frame) {
    if (!ads.fullScreenAdUp())
        return frame();
    engine::Time& time = engine.time();
    const double scale = time.scale;
    time.scale = 0.0;
    const bool more = frame();
    if (time.scale == 0.0)
        time.scale = scale;
    return more;
}

} // namespace app
