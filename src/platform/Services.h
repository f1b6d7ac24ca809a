#pragma once
#include "platform/Settings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

class StandInAdMediation;
class StandInAdNetwork;
class StandInAnalytics;
class StandInNativePlugin;
class StandInUrlOpener;
class StandInWallClock;

// Owns the SDK stand-ins of one run: sets them, under their SDK interfaces, and the settings
// (as `const Settings`) in its engine's service table, runs their per-frame work in the engine's
// input phase, and takes them out of the table when destroyed. One per engine; create it after
// its engine and destroy it before.
class Services {
public:
    // An empty `analyticsPath` writes analytics to the user's data folder; ":memory:" writes
    // no file.
    Services(engine::Engine& engine, Settings settings, std::string analyticsPath = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const Settings& settings() const { return settings_; }
    StandInAdMediation& mediation() { return *mediation_; }
    StandInAdNetwork& network() { return *network_; }
    StandInNativePlugin& plugin() { return *plugin_; }
    StandInAnalytics& analytics() { return *analytics_; }
    StandInUrlOpener& urls() { return *urls_; }
    // The headless wall clock; a window front end sets the system's over it.
    StandInWallClock& clock() { return *clock_; }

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
    std::unique_ptr<StandInWallClock> clock_;
    std::uint64_t frameHook_ = 0;
};

} // namespace platform
