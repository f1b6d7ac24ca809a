#pragma once
#include "platform/BannerView.h"

#include <optional>
#include <string>

namespace platform {

class StandInAdNetwork;

// A banner view of the stand-in ad network: keeps its geometry and what was asked of it.
class StandInBannerView : public BannerView {
public:
    StandInBannerView(std::string adUnitId, int width, int height, int x, int y);

    void load(const AdRequest& request) override;
    void hide() override;
    void destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    bool loadPending() const { return loadPending_; }
    // The request of the latest load, if any.
    const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

private:
    friend class StandInAdNetwork;
    // The network reports the pending load's outcome.
    void finishLoad(bool loaded, const std::string& message);

    std::string adUnitId_;
    int width_, height_, x_, y_;
    bool visible_ = false;
    bool destroyed_ = false;
    bool loadPending_ = false;
    std::optional<AdRequest> lastRequest_;
};

} // namespace platform
