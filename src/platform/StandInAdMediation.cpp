/*
 * Plays the part of an advert SDK with state and log lines alone. Requests take effect at once,
 * except a start and a rewarded video, which onFrame finishes on a later frame. Calls that take a
 * placement check it first, so a bad number throws before any state or log line changes. playing_
 * is the shared switch for videos: showRewardedVideo sets it, and finishVideo clears it and raises
 * the matching event, whether time ran out or a driving call ended it.
 */
#include "platform/StandInAdMediation.h"

#include "engine/Engine.h"
#include "platform/SdkError.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cassert>

namespace platform {
namespace {
std::string placementText(int placement) {
    return "placement " + std::to_string(placement);
}
} // namespace

StandInAdMediation::StandInAdMediation(engine::Engine& engine, const Settings& settings)
    : engine_(engine), videoSeconds_(settings.rewardedVideoSeconds),
      available_(settings.rewardedVideoAvailable) {}

void StandInAdMediation::write(const std::string& line) const {
    engine_.log().write(line);
}

// Accepts 0 to kPlacements - 1: with five placements 4 passes, while -1 and 5 throw. The kind
// serves only the error text.
void StandInAdMediation::checkPlacement(const char* kind, int placement) const {
    if (placement < 0 || placement >= kPlacements)
        throw SdkError(std::string("no ") + kind + " " + placementText(placement) +
                       " (placements are 0 to " + std::to_string(kPlacements - 1) + ")");
}

// initialized_ is not cleared by a repeat call, but the new request raises initializationSucceeded
// again on a later frame.
void StandInAdMediation::initialize(bool consent) {
    ++initializeCalls_;
    consent_ = consent;
    // A start asked for while one is pending finishes with it.
    initRequestFrame_ = engine_.time().frame;
    write(std::string("Ad mediation starting, consent: ") + (consent ? "yes" : "no"));
}

void StandInAdMediation::showInterstitial(int placement) {
    checkPlacement("interstitial", placement);
    // interstitials_ is the history and never shrinks, while interstitialsUp_ is the queue that
    // closeInterstitial empties from the front.
    interstitials_.push_back(placement);
    interstitialsUp_.push_back(placement);
    write("Interstitial shown: " + placementText(placement));
}

void StandInAdMediation::showBanner(int placement) {
    checkPlacement("banner", placement);
    bannerPlacement_ = placement;
    write("Banner shown: " + placementText(placement));
}

void StandInAdMediation::hideBanner() {
    bannerPlacement_.reset();
    write("Banner hidden");
}

void StandInAdMediation::showNativeAd(int placement) {
    checkPlacement("native ad", placement);
    // A set holds a placement once, so a single hide undoes repeated shows.
    nativeAds_.insert(placement);
    write("Native ad shown: " + placementText(placement));
}

void StandInAdMediation::hideNativeAd(int placement) {
    checkPlacement("native ad", placement);
    nativeAds_.erase(placement);
    write("Native ad hidden: " + placementText(placement));
}

bool StandInAdMediation::isRewardedVideoAvailable(int placement) const {
    checkPlacement("rewarded video", placement);
    // Availability is shared by all placements, and one playing video makes every placement
    // unavailable.
    return available_ && !playing_;
}

// Only records the request: loading does not make a video available, the available_ flag alone
// does.
void StandInAdMediation::loadRewardedVideo(int placement) {
    checkPlacement("rewarded video", placement);
    rewardedLoads_.push_back(placement);
    write("Rewarded video loading: " + placementText(placement));
}

void StandInAdMediation::showRewardedVideo(int placement) {
    checkPlacement("rewarded video", placement);
    if (playing_)
        throw SdkError("a rewarded video is already playing");
    if (!available_)
        throw SdkError("no rewarded video ready on " + placementText(placement));
    // Later tests ask whether playing_ holds a value, not what it is, so a video on placement 0
    // counts as playing.
    playing_ = placement;
    playStart_ = engine_.time().realtime;
    playFrame_ = engine_.time().frame;
    write("Rewarded video shown: " + placementText(placement));
}

void StandInAdMediation::onFrame() {
    const auto& time = engine_.time();
    if (initRequestFrame_ && time.frame > *initRequestFrame_) {
        // Cleared before the event is raised, so a handler that calls initialize again keeps its
        // new request.
        initRequestFrame_.reset();
        initialized_ = true;
        write("Ad mediation initialised");
        initializationSucceeded.raise();
    }
    // The frame test keeps even a zero-second video up until a later frame. The 1e-9 absorbs
    // rounding: a 5 second video begun at 10.0 ends at 15.0 even if the difference comes out a
    // hair below 5.
    if (playing_ && time.frame > playFrame_ && time.realtime - playStart_ + 1e-9 >= videoSeconds_)
        finishVideo(true);
}

std::optional<double> StandInAdMediation::rewardedVideoSecondsLeft() const {
    if (!playing_)
        return std::nullopt;
    // Time can run out before onFrame notices it, so the remainder is held at 0 instead of going
    // negative.
    return std::max(0.0, videoSeconds_ - (engine_.time().realtime - playStart_));
}

// Needs a playing video; callers test playing_ first.
void StandInAdMediation::finishVideo(bool rewarded) {
    assert(playing_ && "only a playing video can finish");
    const int placement = *playing_;
    // Cleared before either event is raised, so a handler sees no video playing and may show the
    // next one.
    playing_.reset();
    if (!rewarded) {
        write("Rewarded video closed: " + placementText(placement));
        rewardedVideoClosed.raise();
        return;
    }
    write("Rewarded video completed: " + placementText(placement));
    rewardedVideoCompleted.raise();
}

// Affects later shows only: a video already playing runs on, and showing one does not use the flag
// up.
void StandInAdMediation::setRewardedVideoAvailable(bool available) {
    available_ = available;
    write(available ? "Rewarded video available" : "Rewarded video unavailable");
}

bool StandInAdMediation::completeRewardedVideo() {
    if (!playing_)
        return false;
    finishVideo(true);
    return true;
}

bool StandInAdMediation::closeRewardedVideo() {
    if (!playing_)
        return false;
    finishVideo(false);
    return true;
}

bool StandInAdMediation::closeInterstitial() {
    if (interstitialsUp_.empty())
        return false;
    // After shows on 2 and then 4, the first close takes 2 and leaves 4 on screen.
    const int placement = interstitialsUp_.front();
    interstitialsUp_.pop_front();
    write("Interstitial closed: " + placementText(placement));
    return true;
}

// A video started over an interstitial plays on top of it.
bool StandInAdMediation::closeFullScreenAd() {
    // The second call runs only if no video was playing, so one call closes one ad at most.
    return closeRewardedVideo() || closeInterstitial();
}

// Writes to error only when it returns false; the two availability words always succeed.
bool StandInAdMediation::command(const std::string& word, std::string& error) {
    if (word == "available" || word == "unavailable") {
        setRewardedVideoAvailable(word == "available");
        return true;
    }
    if (word == "complete") {
        if (completeRewardedVideo())
            return true;
        error = "ad complete: no rewarded video is playing";
        return false;
    }
    if (word == "close") {
        if (closeFullScreenAd())
            return true;
        error = "ad close: no interstitial or rewarded video is up";
        return false;
    }
    error = "unknown ad command \"" + word + "\" (available, unavailable, complete, close)";
    return false;
}

} // namespace platform
