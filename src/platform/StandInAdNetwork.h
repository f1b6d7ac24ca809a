#pragma once
#include "platform/AdNetwork.h"
#include "platform/StandInBannerView.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Log;
} // namespace engine

namespace platform {

struct Settings;

// Our ad network SDK: a banner load succeeds or fails, as the settings say, at the start of the
// frame after the request. Each request is logged with its extras, as describeRequest writes it.
// Views may outlive the network; they then never finish loading. Lives no longer than its engine.
class StandInAdNetwork : public AdNetwork {
public:
    static constexpr const char* kNoFill = "No fill";

    StandInAdNetwork(engine::Engine& engine, const Settings& settings);

    std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, int width, int height,
                                                 int x, int y) override;

    // Runs in the engine's input phase: finishes the loads requested before it.
    void onFrame();

    void setLoadsSucceed(bool succeed) { loadsSucceed_ = succeed; }
    // "Ad request: banner UNIT extras npa=1" (extras by key, or "none").
    static std::string describeRequest(const std::string& adUnitId, const AdRequest& request);
    // Views created and not destroyed, oldest first.
    std::vector<std::shared_ptr<StandInBannerView>> views() const;

private:
    engine::Engine& engine_;
    bool loadsSucceed_;
    std::vector<std::weak_ptr<StandInBannerView>> views_;
    std::shared_ptr<engine::Log*> log_; // views see it expire with the network
};

} // namespace platform
