/*
 * Tracks one banner's state between a load request and its outcome. Loading only marks the view
 * pending; the network later calls finishLoad, which settles the state and raises the matching
 * event.
 */
#include "platform/StandInBannerView.h"

#include "platform/SdkError.h"

#include <cassert>

namespace platform {

StandInBannerView::StandInBannerView(std::string adUnitId, int width, int height, int x, int y)
    : adUnitId_(std::move(adUnitId)), width_(width), height_(height), x_(x), y_(y) {}

void StandInBannerView::load(const AdRequest& request) {
    if (destroyed_)
        throw SdkError("banner view " + adUnitId_ + " was destroyed");
    lastRequest_ = request;
    // A second load before the outcome replaces the request, and both end in one event.
    loadPending_ = true;
}

// A pending load is not cancelled and shows the view again if it succeeds.
void StandInBannerView::hide() {
    visible_ = false;
}

void StandInBannerView::destroy() {
    destroyed_ = true;
    visible_ = false;
    // Keeps the network from finishing a load on a destroyed view.
    loadPending_ = false;
}

void StandInBannerView::finishLoad(bool loaded, const std::string& message) {
    assert(loadPending_ && !destroyed_ && "the network finishes only pending loads of live views");
    // Cleared before the events, so a handler may call load again.
    loadPending_ = false;
    if (loaded) {
        visible_ = true;
        onAdLoaded.raise();
    } else {
        onAdFailedToLoad.raise(message);
    }
}

} // namespace platform
