/*
 * Creates banner views and settles their loads one frame pass at a time. A view's load only marks
 * it pending and logs the request; onFrame later picks up the pending views and tells each one the
 * outcome. The network holds its views weakly, so callers own them and dropping the last reference
 * removes a view from consideration. In the other direction, views hold a weak handle to the
 * network's log pointer, which expires when the network is destroyed.
 */
#include "platform/StandInAdNetwork.h"

#include "engine/Engine.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"

namespace platform {
namespace {

// The stand-in's views write each load request to the log, with its extras, while their network
// is up (a view may outlive it, and the engine with it).
class LoggedBannerView : public StandInBannerView {
public:
    LoggedBannerView(std::weak_ptr<engine::Log*> log, std::string adUnitId, int width, int height,
                     int x, int y)
        : StandInBannerView(std::move(adUnitId), width, height, x, y), log_(std::move(log)) {}

    void load(const AdRequest& request) override {
        // The base call comes first because it throws on a destroyed view; a refused load is then
        // not logged as a request.
        StandInBannerView::load(request);
        // Once the network is gone the lock fails: the request is still stored in the view, but
        // the log is not touched.
        if (auto log = log_.lock())
            (*log)->write(StandInAdNetwork::describeRequest(adUnitId(), request));
    }

private:
    std::weak_ptr<engine::Log*> log_;
};

} // namespace

// The shared pointer owns just a pointer to the log, not the log itself. This member must stay its
// only lasting strong owner, or views would go on writing after the network has ended.
StandInAdNetwork::StandInAdNetwork(engine::Engine& engine, const Settings& settings)
    : engine_(engine), loadsSucceed_(settings.bannerLoads),
      log_(std::make_shared<engine::Log*>(&engine.log())) {}

std::string StandInAdNetwork::describeRequest(const std::string& adUnitId,
                                              const AdRequest& request) {
    std::string line = "Ad request: banner " + adUnitId + " extras";
    if (request.extras().empty())
        return line + " none";
    for (const auto& [key, value] : request.extras())
        line += " " + key + "=" + value;
    return line;
}

std::shared_ptr<BannerView> StandInAdNetwork::createBannerView(const std::string& adUnitId,
                                                               int width, int height, int x,
                                                               int y) {
    if (adUnitId.empty())
        throw SdkError("banner view refused: empty ad unit id");
    if (width <= 0 || height <= 0)
        throw SdkError("banner view refused: size " + std::to_string(width) + "x" +
                       std::to_string(height) + " is not positive");
    auto view = std::make_shared<LoggedBannerView>(log_, adUnitId, width, height, x, y);
    // Drops dead and destroyed entries on each creation, so the list does not grow with views long
    // gone. The order of the rest is kept, which views() relies on for oldest first.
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
        // Tested per view at its turn, since a handler of an earlier view may have destroyed this
        // one after the snapshot was taken.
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
