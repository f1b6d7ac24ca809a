/*
 * Sets the clock's suspension anew from the ad state before each frame, so it ends with the ad.
 */
#include "AdSuspension.h"

#include "engine/Engine.h"
#include "platform/StandInAdMediation.h"

namespace app {

bool logicFrameBehindAds(engine::Engine& engine, const platform::StandInAdMediation& ads,
                         const std::function<bool()>& frame) {
    engine.time().suspended = ads.fullScreenAdUp();
    return frame();
}

} // namespace app
