#include "platform/Services.h"

#include "engine/Engine.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAnalytics.h"
#include "platform/StandInNativePlugin.h"
#include "platform/StandInUrlOpener.h"

namespace platform {
namespace {
Services* g_current = nullptr;
} // namespace

Services::Services(engine::Engine& engine, Settings settings, std::string analyticsPath)
    : engine_(engine), settings_(std::move(settings)),
      mediation_(std::make_unique<StandInAdMediation>(engine, settings_)),
      network_(std::make_unique<StandInAdNetwork>(engine, settings_)),
      plugin_(std::make_unique<StandInNativePlugin>(engine.log(), settings_.nativePluginClass)),
      analytics_(std::make_unique<StandInAnalytics>(std::move(analyticsPath))),
      urls_(std::make_unique<StandInUrlOpener>(engine.log())), previous_(g_current),
      previousMediation_(AdMediation::instance()), previousNetwork_(AdNetwork::instance()),
      previousPlugin_(NativePlugin::instance()), previousAnalytics_(Analytics::instance()),
      previousUrls_(UrlOpener::instance()) {
    AdMediation::setInstance(mediation_.get());
    AdNetwork::setInstance(network_.get());
    NativePlugin::setInstance(plugin_.get());
    Analytics::setInstance(analytics_.get());
    UrlOpener::setInstance(urls_.get());
    g_current = this;
    frameHook_ = engine_.addInputHook([this] {
        mediation_->onFrame();
        network_->onFrame();
    });
}

Services::~Services() {
    engine_.removeInputHook(frameHook_);
    if (AdMediation::instance() == mediation_.get())
        AdMediation::setInstance(previousMediation_);
    if (AdNetwork::instance() == network_.get())
        AdNetwork::setInstance(previousNetwork_);
    if (NativePlugin::instance() == plugin_.get())
        NativePlugin::setInstance(previousPlugin_);
    if (Analytics::instance() == analytics_.get())
        Analytics::setInstance(previousAnalytics_);
    if (UrlOpener::instance() == urls_.get())
        UrlOpener::setInstance(previousUrls_);
    if (g_current == this)
        g_current = previous_;
}

Services* Services::current() {
    return g_current;
}

bool Services::analyticsSeen(const std::string& name) const {
    return analytics_->seen(name);
}

bool Services::adCommand(const std::string& word, std::string& error) {
    return mediation_->command(word, error);
}

} // namespace platform
