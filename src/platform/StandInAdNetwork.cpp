#include "platform/StandInAdNetwork.h"

#include "engine/Engine.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"

namespace platform {

StandInAdNetwork::StandInAdNetwork(engine::Engine& engine, const Settings& settings)
    : engine_(engine), loadsSucceed_(settings.bannerLoads) {}

std::shared_ptr<BannerView> StandInAdNetwork::createBannerView(const std::string& adUnitId,
                                                               int width, int height, int x,
                                                               int y) {
    if (adUnitId.empty())
        throw SdkError("banner view refused: empty ad unit id");
    if (width <= 0 || height <= 0)
        throw SdkError("banner view refused: size " + std::to_string(width) + "x" +
                       std::to_string(height) + " is not positive");
    auto view = std::make_shared<StandInBannerView>(adUnitId, width, height, x, y);
    std::erase_if(views_, [](const auto& weak) {
        auto held = weak.lock();
        return !held || held->destroyed();
    });
    views_.push_back(view);
    engine_.log().write("Banner view created: " + adUnitId + " " + std::to_string(width) + "x" +
                        std::to_string(height) + " at (" + std::to_string(x) + ", " +
                        std::to_string(y) + ")");
    return view;
}

void StandInAdNetwork::onFrame() {
    // Handlers may create or destroy views, so work on a snapshot.
    for (const auto& view : views()) {
        if (!view->loadPending() || view->destroyed())
            continue;
        if (loadsSucceed_) {
            engine_.log().write("Banner view loaded: " + view->adUnitId());
            view->finishLoad(true, {});
        } else {
            engine_.log().write("Banner view failed to load: " + view->adUnitId() + ": " + kNoFill);
            view->finishLoad(false, kNoFill);
        }
    }
}

std::vector<std::shared_ptr<StandInBannerView>> StandInAdNetwork::views() const {
    std::vector<std::shared_ptr<StandInBannerView>> live;
    for (const auto& weak : views_)
        if (auto view = weak.lock(); view && !view->destroyed())
            live.push_back(std::move(view));
    return live;
}

} // namespace platform
