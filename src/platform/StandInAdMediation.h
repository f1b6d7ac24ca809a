#pragma once
#include "platform/AdMediation.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

struct Settings;

// Our ad-mediation SDK: shows nothing, writes a log line for each advert it would show and keeps
// what it was asked, so tests and the headless runner can check it and drive rewarded videos.
// An interstitial, like a rewarded video, covers the screen until it is closed; interstitials
// shown while one is up wait behind it. Placements are 0 to 4. Lives no longer than its engine.
class StandInAdMediation : public AdMediation {
public:
    static constexpr int kPlacements = 5;

    StandInAdMediation(engine::Engine& engine, const Settings& settings);

    void initialize(bool consent) override;
    bool isInitialized() const override { return initialized_; }
    void showInterstitial(int placement) override;
    void showBanner(int placement) override;
    void hideBanner() override;
    void showNativeAd(int placement) override;
    void hideNativeAd(int placement) override;
    bool isRewardedVideoAvailable(int placement) const override;
    void loadRewardedVideo(int placement) override;
    void showRewardedVideo(int placement) override;

    // Runs in the engine's input phase: finishes a pending start and a video whose time is up.
    void onFrame();

    // --- Driving it -----------------------------------------------------------------------------
    void setRewardedVideoAvailable(bool available);
    // Ends the playing video now, with the reward (raised at once) or without; false when none
    // is playing.
    bool completeRewardedVideo();
    bool closeRewardedVideo();
    // Closes the interstitial on screen, the oldest one up; false when none is.
    bool closeInterstitial();
    // Closes the full-screen ad on top: the playing video, else the interstitial on screen; false
    // when none is up.
    bool closeFullScreenAd();
    // The runner's words "available", "unavailable", "complete" and "close"; false with `error`.
    bool command(const std::string& word, std::string& error);

    // --- What it was asked ----------------------------------------------------------------------
    int initializeCalls() const { return initializeCalls_; }
    bool consent() const { return consent_; } // of the latest initialize
    const std::vector<int>& interstitials() const { return interstitials_; }
    bool bannerVisible() const { return bannerPlacement_.has_value(); }
    bool nativeAdVisible(int placement) const { return nativeAds_.count(placement) != 0; }
    const std::vector<int>& rewardedLoads() const { return rewardedLoads_; }
    std::optional<int> playingRewardedVideo() const { return playing_; }
    // Placements of the interstitials up, the one on screen first.
    const std::deque<int>& interstitialsUp() const { return interstitialsUp_; }
    // A rewarded video or an interstitial covers the screen: on a phone the game is suspended.
    bool fullScreenAdUp() const { return playing_ || !interstitialsUp_.empty(); }
    // Real seconds until the playing video completes by itself; none when nothing plays.
    std::optional<double> rewardedVideoSecondsLeft() const;

private:
    void checkPlacement(const char* kind, int placement) const;
    void finishVideo(bool rewarded);
    void write(const std::string& line) const;

    engine::Engine& engine_;
    double videoSeconds_;
    bool available_;
    bool initialized_ = false;
    bool consent_ = false;
    int initializeCalls_ = 0;
    std::optional<std::int64_t> initRequestFrame_;
    std::vector<int> interstitials_;
    std::deque<int> interstitialsUp_;
    std::optional<int> bannerPlacement_;
    std::set<int> nativeAds_;
    std::vector<int> rewardedLoads_;
    std::optional<int> playing_;
    double playStart_ = 0.0; // real time
    std::int64_t playFrame_ = 0;
};

} // namespace platform
