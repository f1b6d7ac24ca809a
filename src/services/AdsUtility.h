#pragma once
#include "services/BigBannerPosition.h"

#include <string>

// The game's one way to adverts: interstitials, the banner, the big banner and rewarded videos.
// No operation reports failure; SDK failures are logged.
class AdsUtility {
public:
    // Native plugin class of the exit dialog and toasts; empty: the class in the settings.
    static inline std::string fullClassName;
    // Interstitial requests since the last substitution: cycles 1, 2, then 0 on the third.
    static inline int ad_Counter = 0;

    // Every third request goes to placement 0 whatever its index.
    static void showAd(int index);
    // The native exit dialog, then an interstitial that counts toward the same cycle.
    static void showExitAd();
    static void showBanner();
    static void hideBanner();
    static void showBigBanner(BigBannerPosition bigBannerPosition);
    static void hideBigBanner();
    // Shows the video of placement 4 if one is ready; the reward arrives later as the SDK's
    // rewardedVideoCompleted. False when no video started, so no reward will follow.
    static bool showRewardedVideo();
};
