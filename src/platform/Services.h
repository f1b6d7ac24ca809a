#pragma once
#include "platform/Settings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

class AdMediation;
class AdNetwork;
class Analytics;
class NativePlugin;
class StandInAdMediation;
class StandInAdNetwork;
class StandInAnalytics;
class StandInNativePlugin;
class StandInUrlOpener;
class UrlOpener;

// Owns the SDK stand-ins of one run: makes them the shared instances the game reaches, runs
// their per-frame work in the engine's input phase, and puts back what was there before when
// destroyed. Create it after its engine and destroy it before.
class Services {
public:
    // An empty `analyticsPath` writes analytics to the user's data folder; ":memory:" writes
    // no file.
    Services(engine::Engine& engine, Settings settings, std::string analyticsPath = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The newest live one; null when none runs.
    static Services* current();

    const Settings& settings() const { return settings_; }
    StandInAdMediation& mediation() { return *mediation_; }
    StandInAdNetwork& network() { return *network_; }
    StandInNativePlugin& plugin() { return *plugin_; }
    StandInAnalytics& analytics() { return *analytics_; }
    StandInUrlOpener& urls() { return *urls_; }

    // For the headless runner: `expect analytics NAME` and `ad WORD`.
    bool analyticsSeen(const std::string& name) const;
    bool adCommand(const std::string& word, std::string& error);

private:
    engine::Engine& engine_;
    Settings settings_;
    std::unique_ptr<StandInAdMediation> mediation_;
    std::unique_ptr<StandInAdNetwork> network_;
    std::unique_ptr<StandInNativePlugin> plugin_;
    std::unique_ptr<StandInAnalytics> analytics_;
    std::unique_ptr<StandInUrlOpener> urls_;
    std::uint64_t frameHook_ = 0;

    Services* previous_;
    AdMediation* previousMediation_;
    AdNetwork* previousNetwork_;
    NativePlugin* previousPlugin_;
    Analytics* previousAnalytics_;
    UrlOpener* previousUrls_;
};

} // namespace platform
