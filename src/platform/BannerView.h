#pragma once
#include "engine/Channel.h"
#include "platform/AdRequest.h"

#include <string>

namespace platform {

// One banner of the ad network, placed at a size and position in density-independent pixels.
// A loaded banner shows itself. Load results arrive on a later frame, on the game thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    // After destroy the view shows nothing and reports nothing; destroying twice does nothing.
    virtual void destroy() = 0;

    engine::Channel<> onAdLoaded;
    engine::Channel<std::string> onAdFailedToLoad; // the failure message
};

} // namespace platform
