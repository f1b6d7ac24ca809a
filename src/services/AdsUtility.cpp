/*
 * Turns static advert requests into calls on the mediation SDK, the native plugin and the big
 * banner component. Services are looked up afresh for each call, and a missing SDK or plugin is
 * raised as an SdkError inside ServiceLog::guard, so it ends as a log line instead of reaching the
 * caller. Interstitials share one counter that decides their placement. The big banner's size and
 * position are worked out here and handed to NobraBigBannerAd.
 */
#include "services/AdsUtility.h"

#include "engine/Engine.h"
#include "platform/AdMediation.h"
#include "platform/NativePlugin.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"
#include "services/NobraBigBannerAd.h"
#include "services/RunningService.h"
#include "services/ServiceLog.h"

#include <sstream>
#include <vector>

namespace {

constexpr int kRewardedPlacement = 4;

// Throws instead of returning null, so call it only inside a guarded lambda.
platform::AdMediation& mediation() {
    if (auto* sdk = runningService<platform::AdMediation>())
        return *sdk;
    throw platform::SdkError("the ad mediation SDK is not running");
}

void callPlugin(const std::string& method, const std::vector<std::string>& args) {
    ServiceLog::guard("Ads: " + method, [&] {
        auto* plugin = runningService<platform::NativePlugin>();
        if (!plugin)
            throw platform::SdkError("the native plugin is not running");
        std::string className = AdsUtility::fullClassName;
        const auto* settings = runningService<const platform::Settings>();
        // An explicit class name wins over the settings; with neither, the empty name is passed
        // on.
        if (className.empty() && settings)
            className = settings->nativePluginClass;
        plugin->callStatic(className, method, args);
    });
}

NobraBigBannerAd* bigBanner() {
    auto* banner = NobraBigBannerAd::Instance();
    if (!banner)
        ServiceLog::write("Ads: no NobraBigBannerAd in the scene for the big banner");
    return banner;
}

} // namespace

void AdsUtility::showAd(int index) {
    // The count moves before the SDK call, so a request that fails still uses up its turn. From a
    // counter of 0, three calls with index 5 go to placements 5, 5 and 0.
    ad_Counter = ad_Counter + 1;
    int placement = index;
    if (ad_Counter == 3) {
        placement = 0;
        ad_Counter = 0;
    }
    ServiceLog::guard("Ads: showInterstitial",
                      [placement] { mediation().showInterstitial(placement); });
}

void AdsUtility::showExitAd() {
    // A plugin failure ends inside callPlugin, so the interstitial is requested either way.
    callPlugin("showExitDialog", {});
    showAd(0);
}

void AdsUtility::showBanner() {
    ServiceLog::guard("Ads: showBanner", [] { mediation().showBanner(0); });
}

void AdsUtility::hideBanner() {
    ServiceLog::write("Hiding Banner in Utils.");
    ServiceLog::guard("Ads: hideBanner", [] { mediation().hideBanner(); });
}

void AdsUtility::showBigBanner(BigBannerPosition bigBannerPosition) {
    auto* engine = engine::Engine::current();
    if (!engine)
        return;
    const engine::Screen& screen = engine->screen();
    // Also refuses a dpi that is not a number.
    if (!(screen.dpi >= 1.0f) || screen.width <= 0 || screen.height <= 0) {
        std::ostringstream line;
        line << "Ads: showBigBanner refused: screen " << screen.width << "x" << screen.height
             << " at " << screen.dpi << " dpi";
        ServiceLog::write(line.str());
        return;
    }
    // Density-independent pixels; every step truncates.
    const float density = screen.dpi / 160.0f;
    const int H = static_cast<int>(static_cast<float>(screen.height) / density);
    const int W = static_cast<int>(static_cast<float>(screen.width) / density);
    const int height = static_cast<int>(H * 0.5);
    const int width = W / 3;
    int x = 0; // any other position: the corner
    int y = 0;
    // Both sides centre the banner vertically and leave a margin of a twentieth of the width. With
    // W 960 and H 540, Left gives x 48 and Right gives x 592, both at y 135.
    switch (bigBannerPosition) {
    case BigBannerPosition::Left:
        x = W / 20;
        y = H / 2 - height / 2;
        break;
    case BigBannerPosition::Right:
        x = W - W / 20 - width;
        y = H / 2 - height / 2;
        break;
    }
    if (auto* banner = bigBanner())
        banner->ShowLargeBanner(width, height, x, y);
}

void AdsUtility::hideBigBanner() {
    ServiceLog::write("Hiding Banner in Utils.");
    if (auto* banner = bigBanner())
        banner->hideBigBanner();
}

bool AdsUtility::showRewardedVideo() {
    ServiceLog::write("Rewarded Button Clicked... showRewardedVideo");
    // Stays false when the query throws, so an SDK failure takes the same path as having no video
    // ready.
    bool available = false;
    ServiceLog::guard("Ads: isRewardedVideoAvailable", [&] {
        available = mediation().isRewardedVideoAvailable(kRewardedPlacement);
    });
    if (available) {
        bool shown = false;
        ServiceLog::guard("Ads: showRewardedVideo", [&] {
            mediation().showRewardedVideo(kRewardedPlacement);
            // Reached only when the call above did not throw, which makes it the caller's sign
            // that a video started.
            shown = true;
        });
        // Guarded separately, so the next video is requested even when showing this one failed.
        ServiceLog::guard("Ads: loadRewardedVideo",
                          [] { mediation().loadRewardedVideo(kRewardedPlacement); });
        ServiceLog::write("Rewarded Button Clicked... IsRewardedVideoAvailable 4");
        return shown;
    }
    ServiceLog::guard("Ads: loadRewardedVideo",
                      [] { mediation().loadRewardedVideo(kRewardedPlacement); });
    ServiceLog::write("Rewarded Button Clicked... NotRewardedVideoAvailable 4");
    callPlugin("showToast", {"No Video is Availble, Please Try Later."});
    return false;
}
