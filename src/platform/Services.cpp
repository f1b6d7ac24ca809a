/*
 * Owns the platform services of one engine and makes them reachable through its service table,
 * keyed by interface type. The constructor creates them, registers raw pointers and hooks the ad
 * services into the frame; the destructor undoes this before the objects go.
 */
#include "platform/Services.h"

#include "engine/Engine.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAnalytics.h"
#include "platform/StandInNativePlugin.h"
#include "platform/StandInUrlOpener.h"
#include "platform/StandInWallClock.h"

#include <cassert>

namespace platform {

// Members are built in the order the class declares them, whatever this list says, so `settings_`
// must be declared before the services that read it.
Services::Services(engine::Engine& engine, Settings settings, std::string analyticsPath)
    : engine_(engine), settings_(std::move(settings)),
      mediation_(std::make_unique<StandInAdMediation>(engine, settings_)),
      network_(std::make_unique<StandInAdNetwork>(engine, settings_)),
      plugin_(std::make_unique<StandInNativePlugin>(engine.log(), settings_.nativePluginClass)),
      analytics_(std::make_unique<StandInAnalytics>(std::move(analyticsPath))),
      urls_(std::make_unique<StandInUrlOpener>(engine.log())),
      clock_(std::make_unique<StandInWallClock>(engine.time())) {
    engine::ServiceTable& table = engine_.services();
    // A second set would hide the first, and its end would leave the engine with none.
    assert(!table.get<AdMediation>() && "one platform::Services per engine");
    table.set<const Settings>(&settings_);
    table.set<AdMediation>(mediation_.get());
    table.set<AdNetwork>(network_.get());
    table.set<NativePlugin>(plugin_.get());
    table.set<Analytics>(analytics_.get());
    table.set<UrlOpener>(urls_.get());
    table.set<WallClock>(clock_.get());
    // Gives the mediation and the network their turn each frame. The hook holds `this`, so it must
    // not outlive the object.
    frameHook_ = engine_.addInputHook([this] {
        mediation_->onFrame();
        network_->onFrame();
    });
}

// The hook goes first, so no frame reaches a service being taken down. The table entries follow in
// reverse order, and the services themselves are destroyed only after this body, so the table is
// not left pointing at freed objects.
Services::~Services() {
    engine_.removeInputHook(frameHook_);
    engine::ServiceTable& table = engine_.services();
    table.clear<WallClock>(clock_.get());
    table.clear<UrlOpener>(urls_.get());
    table.clear<Analytics>(analytics_.get());
    table.clear<NativePlugin>(plugin_.get());
    table.clear<AdNetwork>(network_.get());
    table.clear<AdMediation>(mediation_.get());
    table.clear<const Settings>(&settings_);
}

bool Services::analyticsSeen(const std::string& name) const {
    return analytics_->seen(name);
}

bool Services::adCommand(const std::string& word, std::string& error) {
    return mediation_->command(word, error);
}

} // namespace platform
