/*
 * Keeps one banner component registered across scene loads and manages the ad view it shows.
 * Registration happens in onCreate, or earlier through Instance when a caller gets there first.
 * Each ShowLargeBanner drops the old view, creates a new one, attaches the result handlers and
 * then loads a request that reflects `m_consent`. Hiding and destruction both end in
 * dropBannerView, which detaches the handlers before releasing the view.
 */
#include "services/NobraBigBannerAd.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "platform/AdNetwork.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"
#include "services/ServiceLog.h"

ENGINE_COMPONENT(NobraBigBannerAd);

void NobraBigBannerAd::describe(engine::TypeBuilder<NobraBigBannerAd>& type) {
    type.field("BigBannerId", &NobraBigBannerAd::BigBannerId);
}

NobraBigBannerAd* NobraBigBannerAd::Instance() {
    // Can run before onCreate of the object it finds. That onCreate then sees itself already
    // registered and neither registers again nor destroys itself.
    if (!_instance) {
        auto* engine = engine::Engine::current();
        if (auto* found = engine ? engine->findFirst<NobraBigBannerAd>() : nullptr) {
            _instance = found;
            engine->keepAcrossLoads(found->gameObject());
        }
    }
    return _instance;
}

void NobraBigBannerAd::onCreate() {
    log().write("NobraBigBannerAd on " + std::string(gameObject().name()));
    if (!_instance) {
        _instance = this;
        engine().keepAcrossLoads(gameObject());
    } else if (_instance != this) {
        gameObject().destroy(); // the engine frees it once the load is done with it
    }
}

void NobraBigBannerAd::onDestroy() {
    dropBannerView();
    // A duplicate being destroyed must not clear the registration of the surviving instance.
    if (_instance == this)
        _instance = nullptr;
}

std::string NobraBigBannerAd::adUnitId() const {
    if (!BigBannerId.empty())
        return BigBannerId;
    if (const auto* settings = engine().services().get<const platform::Settings>())
        return settings->bigBannerId;
    return {};
}

// Handlers come off before the view goes, so no result of the old view reaches this component.
void NobraBigBannerAd::dropBannerView() {
    if (!bannerView)
        return;
    bannerView->onAdLoaded.remove(this, &NobraBigBannerAd::HandleBigBannerAdLoaded);
    bannerView->onAdFailedToLoad.remove(this, &NobraBigBannerAd::HandleBigBannerFailedToReceiveAd);
    // The local keeps the view alive for `destroy` while the member is already empty, so a
    // throwing `destroy` still leaves this component without a view.
    auto view = std::move(bannerView);
    bannerView.reset();
    ServiceLog::guard("Ads: destroying the big banner", [&] { view->destroy(); });
}

void NobraBigBannerAd::ShowLargeBanner(int width, int height, int posX, int posY) {
    // Outside the guard, so the old banner goes even when a new one cannot be created.
    dropBannerView();
    ServiceLog::guard("Ads: ShowLargeBanner", [&] {
        auto* network = engine().services().get<platform::AdNetwork>();
        if (!network)
            throw platform::SdkError("the ad network SDK is not running");
        auto view = network->createBannerView(adUnitId(), width, height, posX, posY);
        view->onAdLoaded.add(this, &NobraBigBannerAd::HandleBigBannerAdLoaded);
        view->onAdFailedToLoad.add(this, &NobraBigBannerAd::HandleBigBannerFailedToReceiveAd);
        // Stored before loading: if `load` throws, a later drop can still detach the handlers and
        // destroy the view.
        bannerView = std::move(view);
        platform::AdRequest::Builder builder;
        // "npa" set to "1" asks for non-personalised ads. The flag starts false, so this holds
        // until consent is given, and a later change affects only the next banner.
        if (!m_consent)
            builder.addExtra("npa", "1");
        bigBannerView_request = builder.build();
        bannerView->load(bigBannerView_request);
    });
}

void NobraBigBannerAd::hideBigBanner() {
    if (!bannerView)
        return;
    ServiceLog::guard("Ads: hiding the big banner", [&] { bannerView->hide(); });
    // The guard has absorbed any failure of `hide`, so the view is dropped regardless.
    dropBannerView();
}

void NobraBigBannerAd::HandleBigBannerAdLoaded() {
    log().write("HandleBigBannerAdLoaded event received");
}

void NobraBigBannerAd::HandleBigBannerFailedToReceiveAd(std::string message) {
    log().write("HandleBigBannerFailedToReceiveAd event received with message: " + message);
}
