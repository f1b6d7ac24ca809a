#pragma once
#include "engine/Channel.h"

namespace platform {

// The ad-mediation SDK: interstitial, banner, native and rewarded-video placements addressed by
// number. Operations may throw SdkError when the SDK refuses them. Events are raised on the game
// thread, from the engine's frame.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the SDK; initializationSucceeded follows on a later frame.
    virtual void initialize(bool consent) = 0;
    virtual bool isInitialized() const = 0;

    virtual void showInterstitial(int placement) = 0;
    virtual void showBanner(int placement) = 0;
    virtual void hideBanner() = 0;
    virtual void showNativeAd(int placement) = 0;
    virtual void hideNativeAd(int placement) = 0;

    virtual bool isRewardedVideoAvailable(int placement) const = 0;
    virtual void loadRewardedVideo(int placement) = 0;
    // The reward arrives later as rewardedVideoCompleted; a video closed early sends nothing.
    virtual void showRewardedVideo(int placement) = 0;

    engine::Channel<> rewardedVideoCompleted;
    // A video that ended without its reward (closed early).
    engine::Channel<> rewardedVideoClosed;
    engine::Channel<> initializationSucceeded;
};

} // namespace platform
