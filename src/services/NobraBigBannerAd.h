#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"
#include "platform/AdRequest.h"

#include <memory>
#include <string>

namespace platform {
class BannerView;
}

// Places the big banner through the ad network. One instance lives for the process: the first
// one created keeps its object (the whole root tree it sits in) across scene loads, and any
// later one removes its own object.
class NobraBigBannerAd : public engine::Component {
public:
    static void describe(engine::TypeBuilder<NobraBigBannerAd>& type);

    // The live instance; if none is registered yet, the first active one in the loaded scenes.
    static NobraBigBannerAd* Instance();

    // Replaces any big banner by a new one of this size and place (density-independent pixels).
    void ShowLargeBanner(int width, int height, int posX, int posY);
    void hideBigBanner();

    void HandleBigBannerAdLoaded();
    void HandleBigBannerFailedToReceiveAd(std::string message);

    void onCreate() override;
    void onDestroy() override;

    static inline NobraBigBannerAd* _instance = nullptr;
    std::shared_ptr<platform::BannerView> bannerView;
    platform::AdRequest bigBannerView_request;
    bool m_consent = false;
    std::string BigBannerId; // scene value; empty: the unit in the settings

private:
    void dropBannerView();
    std::string adUnitId() const;
};
