#pragma once
#include "engine/Channel.h"

// The ad-mediation SDK calls screens make directly rather than through AdsUtility, guarded the
// same way: no SDK failure reaches the game, and no SDK running reads as nothing to do.
class MediationCalls {
public:
    static bool initialised();
    static void hideNativeAd(int placement);
    // The SDK's events; null while no SDK runs.
    static engine::Channel<>* rewardedVideoCompleted();
    static engine::Channel<>* rewardedVideoClosed();
};
