/*
 * Drives the consent dialog and starts the ad SDK from the stored answer. On start either the
 * dialog is shown or the kept answer goes straight to InitilizedSDKs; Yes and No store the answer
 * first and then take the same route. A success handler that loads a rewarded video is attached
 * before the SDK is initialised. A static pointer shared by the instances lets a new one take the
 * handler over from the old, and deactivation removes it.
 */
#include "services/ConsentScript.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/AdMediation.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "services/NobraBigBannerAd.h"
#include "services/ServiceLog.h"

ENGINE_COMPONENT(ConsentScript);

void ConsentScript::describe(engine::TypeBuilder<ConsentScript>& type) {
    type.field("TermConditionsLink", &ConsentScript::TermConditionsLink)
        .op("Yes", &ConsentScript::Yes)
        .op("No", &ConsentScript::No)
        .op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .op("openTermPolicy", &ConsentScript::openTermPolicy);
}

namespace {

void openAddress(const engine::ServiceTable& services, const std::string& address) {
    if (auto* opener = services.get<platform::UrlOpener>())
        opener->open(address);
    else
        ServiceLog::write("Consent: cannot open " + address + ": no URL opener is running");
}

} // namespace

void ConsentScript::onStart() {
    // The dialog is found by position, so reordering the children changes which object is shown
    // and hidden.
    dilog = gameObject().child(0);
    if (!dilog)
        log().write("ConsentScript: " + gameObject().path() + " has no dialog child");
    // A missing key reads as 0, the same as a dialog not yet answered.
    if (prefs().getInt(kAnsweredKey, 0) == 0) {
        engine::setActive(dilog, true);
        return;
    }
    // A player who answered before the answer itself was kept counts as not consenting.
    InitilizedSDKs(prefs().getInt(kAnswerKey, 0) == 1);
    engine::setActive(dilog, false);
}

void ConsentScript::onDeactivate() {
    detachInitHandler();
}

void ConsentScript::Yes() {
    answer(true);
}

void ConsentScript::No() {
    answer(false);
}

void ConsentScript::answer(bool consent) {
    // Both keys are set before the SDK is started, so the answer is kept even when that start
    // fails.
    prefs().setInt(kAnsweredKey, 1);
    prefs().setInt(kAnswerKey, consent ? 1 : 0);
    InitilizedSDKs(consent);
    engine::setActive(dilog, false);
}

void ConsentScript::InitilizedSDKs(bool consent) {
    ServiceLog::guard("Consent: starting the ad SDK", [&] {
        auto* sdk = engine().services().get<platform::AdMediation>();
        if (!sdk)
            throw platform::SdkError("the ad mediation SDK is not running");
        // Attached ahead of `initialize`, so a success reported during that very call is not
        // missed.
        attachInitHandler(*sdk);
        sdk->initialize(consent);
    });
    // Outside the guard, so the banner learns the answer even when the SDK did not start.
    if (auto* banner = NobraBigBannerAd::Instance())
        banner->m_consent = consent;
}

void ConsentScript::attachInitHandler(platform::AdMediation& sdk) {
    // A handler attached while inactive would never be detached.
    if (!isActiveAndEnabled() || attachedTo_ == &sdk)
        return;
    // Lets go of an earlier SDK first, then of another instance's handler, so one success triggers
    // one load and not two.
    detachInitHandler();
    if (attached_ && attached_ != this)
        attached_->detachInitHandler();
    sdk.initializationSucceeded.add(this, &ConsentScript::OnFenwaryInitialized);
    attachedTo_ = &sdk;
    attached_ = this;
}

void ConsentScript::detachInitHandler() {
    // The SDK may be gone already; only the one still running holds the handler.
    if (attachedTo_ && attachedTo_ == engine().services().get<platform::AdMediation>())
        attachedTo_->initializationSucceeded.remove(this, &ConsentScript::OnFenwaryInitialized);
    // Cleared even when the removal was skipped, so no pointer to a stopped SDK is kept.
    attachedTo_ = nullptr;
    // Another instance may have taken over by now, and its registration must stay.
    if (attached_ == this)
        attached_ = nullptr;
}

void ConsentScript::OnFenwaryInitialized() {
    ServiceLog::guard("Consent: loadRewardedVideo", [this] {
        // Placement 4 is the one AdsUtility::showRewardedVideo later asks for.
        if (auto* sdk = engine().services().get<platform::AdMediation>())
            sdk->loadRewardedVideo(4);
    });
}

void ConsentScript::openPrivacyPolicy() {
    const auto& services = engine().services();
    const auto* config = services.get<const platform::Settings>();
    openAddress(services, config ? config->privacyPolicyUrl : std::string{});
}

void ConsentScript::openTermPolicy() {
    const auto& services = engine().services();
    const auto* config = services.get<const platform::Settings>();
    // The scene value wins over the settings; with neither, an empty address is passed on.
    openAddress(services, !TermConditionsLink.empty()
                              ? TermConditionsLink
                              : (config ? config->termsUrl : std::string{}));
}
