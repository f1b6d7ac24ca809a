#include "platform/StandInAdNetwork.h"

#include "platform/SdkError.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

struct BannerEvents : engine::Tracked {
    int loaded = 0;
    std::vector<std::string> failures;
    void onLoaded() { ++loaded; }
    void onFailed(std::string message) { failures.push_back(std::move(message)); }
};

class StandInAdNetworkTest : public fixtures::PlatformFixture {
protected:
    // Both handlers are attached before the view is returned, so no outcome of a later load can be
    // missed.
    std::shared_ptr<platform::BannerView> attachedView() {
        auto view = network().createBannerView("unit", 120, 320, 222, 160);
        view->onAdLoaded.add(&events, &BannerEvents::onLoaded);
        view->onAdFailedToLoad.add(&events, &BannerEvents::onFailed);
        return view;
    }
    BannerEvents events;
};

TEST_F(StandInAdNetworkTest, LoadOutcomeArrivesOnTheNextFrameAsTheSettingSays) {
    for (bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "loads" : "fails");
        // Both passes share one fixture, so the results of the first must be cleared before the
        // second.
        events.loaded = 0;
        events.failures.clear();
        network().setLoadsSucceed(loads);
        auto view = attachedView();
        view->load(platform::AdRequest::Builder().addExtra("npa", "1").build());
        EXPECT_EQ(events.loaded, 0);
        engine.step();
        EXPECT_EQ(events.loaded, loads ? 1 : 0);
        EXPECT_EQ(events.failures,
                  loads ? std::vector<std::string>{} : std::vector<std::string>{"No fill"});
        auto& standIn = static_cast<platform::StandInBannerView&>(*view);
        EXPECT_EQ(standIn.visible(), loads);
        EXPECT_EQ(standIn.lastRequest()->extra("npa"), "1");
        engine.step();
        // Adding both counts after another frame shows that a load reports once, as a success or a
        // failure but not both.
        EXPECT_EQ(events.loaded + static_cast<int>(events.failures.size()), 1) << "one outcome";
        view->destroy();
    }
}

TEST_F(StandInAdNetworkTest, DestroyedViewReportsNothingAndIsGone) {
    auto view = attachedView();
    view->load(platform::AdRequest{});
    view->destroy();
    engine.step();
    EXPECT_EQ(events.loaded, 0);
    EXPECT_TRUE(network().views().empty());
    // Destroying a view twice is allowed, while loading a destroyed one throws.
    EXPECT_NO_THROW(view->destroy());
    EXPECT_THROW(view->load(platform::AdRequest{}), platform::SdkError);
}

TEST_F(StandInAdNetworkTest, DetachedHandlersHearNothing) {
    auto view = attachedView();
    view->onAdLoaded.remove(&events, &BannerEvents::onLoaded);
    view->load(platform::AdRequest{});
    engine.step();
    EXPECT_EQ(events.loaded, 0);
    // Removing the handler silences the report only; the banner itself still loads and shows.
    EXPECT_TRUE(static_cast<platform::StandInBannerView&>(*view).visible());
}

TEST_F(StandInAdNetworkTest, BadViewsAreRefused) {
    EXPECT_THROW(network().createBannerView("", 120, 320, 0, 0), platform::SdkError);
    EXPECT_THROW(network().createBannerView("unit", 0, 320, 0, 0), platform::SdkError);
    EXPECT_THROW(network().createBannerView("unit", 120, -1, 0, 0), platform::SdkError);
    // A refused view must not stay in the network's list.
    EXPECT_TRUE(network().views().empty());
}

TEST_F(StandInAdNetworkTest, EachRequestIsLoggedWithItsExtrasWhileTheNetworkIsUp) {
    auto view = attachedView();
    view->load(platform::AdRequest::Builder().addExtra("npa", "1").addExtra("a", "b").build());
    view->load(platform::AdRequest{});
    std::vector<std::string> requests;
    for (const auto& line : engine.log().lines())
        if (line.starts_with("Ad request:"))
            requests.push_back(line);
    // Extras are logged in key order and not in the order added: npa went in first, yet a=b comes
    // first.
    EXPECT_EQ(requests, (std::vector<std::string>{"Ad request: banner unit extras a=b npa=1",
                                                  "Ad request: banner unit extras none"}));
    services.reset();
    const auto linesBefore = engine.log().lines().size();
    view->load(platform::AdRequest{});
    EXPECT_EQ(engine.log().lines().size(), linesBefore) << "no line once the network is gone";
}

TEST_F(StandInAdNetworkTest, ViewMayOutliveTheNetwork) {
    auto view = attachedView();
    view->load(platform::AdRequest{});
    // The load is still pending when the network goes, so its outcome must be dropped. The view
    // held here can still be hidden and destroyed without an exception.
    services.reset();
    engine.step();
    EXPECT_EQ(events.loaded, 0);
    EXPECT_NO_THROW(view->hide());
    EXPECT_NO_THROW(view->destroy());
}

} // namespace
