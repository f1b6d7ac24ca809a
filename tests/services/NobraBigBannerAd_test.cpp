#include "services/NobraBigBannerAd.h"

#include "engine/Scene.h"
#include "fixtures/Probe.h"
#include "platform/AdNetwork.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class NobraBigBannerAdTest : public fixtures::PlatformFixture {
protected:
    NobraBigBannerAdTest() {
        // This runs on each load of GamePlay, so every reload creates another BigBanner beside a
        // fresh Menu.
        scenes.scenes["GamePlay"] = [](engine::Scene& scene) {
            scene.createObject("BigBanner").addComponent<NobraBigBannerAd>();
            scene.createObject("Menu");
        };
        engine.setSceneSource(&scenes);
    }

    NobraBigBannerAd& placed() {
        return engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
    }

    fixtures::CodeSceneSource scenes;
};

TEST_F(NobraBigBannerAdTest, FirstInstanceSurvivesReloadsAndLaterOnesRemoveThemselves) {
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    // The Ref is tested again after the reloads, to show that the first component is still alive.
    engine::Ref<NobraBigBannerAd> first(NobraBigBannerAd::Instance());
    ASSERT_TRUE(first);
    // The first instance has moved out of the loaded scene into the engine's kept scene, which is
    // why a reload does not take it away.
    EXPECT_EQ(&first->gameObject().scene(), &engine.keptScene());
    first->ShowLargeBanner(120, 320, 222, 160);

    for (int reload = 0; reload < 2; ++reload) {
        ASSERT_TRUE(engine.loadScene("GamePlay"));
        EXPECT_EQ(engine.activeScene().find("BigBanner"), nullptr)
            << "the scene's own copy removes itself as it is created";
        engine.step();
        EXPECT_TRUE(first);
        EXPECT_EQ(NobraBigBannerAd::Instance(), first.get());
        EXPECT_EQ(engine.find("Menu")->scene().name(), "GamePlay");
    }
    EXPECT_EQ(network().views().size(), 1u) << "the banner shown before the reloads stays";
    // One line from the first load and one from each of the two reloads: the copies that remove
    // themselves log too.
    EXPECT_EQ(timesLogged("NobraBigBannerAd on BigBanner"), 3);
}

TEST_F(NobraBigBannerAdTest, NewBannerReplacesTheOldView) {
    auto& banner = placed();
    banner.ShowLargeBanner(100, 50, 1, 2);
    // Keeps a handle on the first view, because views() no longer lists it once it is replaced.
    const auto old = network().views().at(0);
    banner.ShowLargeBanner(120, 320, 222, 160);

    EXPECT_TRUE(old->destroyed());
    // The handlers must be detached as well, so that the old view cannot report to the component.
    EXPECT_TRUE(old->onAdLoaded.empty());
    EXPECT_TRUE(old->onAdFailedToLoad.empty());
    const auto views = network().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].get(), banner.bannerView.get());
    EXPECT_EQ(views[0]->width(), 120);
    EXPECT_EQ(views[0]->x(), 222);
    engine.step();
    // Two loads were started before this step, but only the surviving view reports.
    EXPECT_EQ(timesLogged("HandleBigBannerAdLoaded event received"), 1);
    EXPECT_TRUE(views[0]->visible());
}

TEST_F(NobraBigBannerAdTest, NonPersonalisedExtraOnlyWithoutConsent) {
    auto& banner = placed();
    // The same component goes from no consent to consent, so an "npa" extra left over from the
    // first request would fail the second pass.
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent ? "consent" : "no consent");
        banner.m_consent = consent;
        banner.ShowLargeBanner(120, 320, 222, 160);
        const auto request = network().views().at(0)->lastRequest();
        ASSERT_TRUE(request);
        const auto expected = consent ? std::nullopt : std::optional<std::string>("1");
        EXPECT_EQ(request->extra("npa"), expected);
        EXPECT_EQ(banner.bigBannerView_request.extras(), request->extras());
    }
}

TEST_F(NobraBigBannerAdTest, LoadOutcomesAreLoggedByTheHandlers) {
    struct Case {
        bool loads;
        std::string line;
    };
    auto& banner = placed();
    for (const Case& c :
         {Case{true, "HandleBigBannerAdLoaded event received"},
          Case{false, "HandleBigBannerFailedToReceiveAd event received with message: No fill"}}) {
        // Set before the banner is shown, so it applies to the load started on the next line.
        network().setLoadsSucceed(c.loads);
        banner.ShowLargeBanner(120, 320, 222, 160);
        EXPECT_FALSE(logged(c.line)) << "results come on a later frame";
        engine.step();
        EXPECT_TRUE(logged(c.line));
    }
}

TEST_F(NobraBigBannerAdTest, HiddenBannerReportsNothingMore) {
    auto& banner = placed();
    banner.ShowLargeBanner(120, 320, 222, 160);
    const auto view = network().views().at(0);
    // Hiding comes before the first step, while the load result is still pending; the step must
    // then deliver nothing.
    banner.hideBigBanner();
    engine.step();
    EXPECT_TRUE(view->destroyed());
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(banner.bannerView, nullptr);
    EXPECT_FALSE(logged("HandleBigBannerAdLoaded event received"));
}

TEST_F(NobraBigBannerAdTest, AdUnitFromTheSettingsUnlessTheSceneGivesOne) {
    auto& banner = placed();
    banner.ShowLargeBanner(120, 320, 222, 160);
    EXPECT_EQ(network().views().at(0)->adUnitId(), "test-big-banner");
    // The id is changed after a banner was already shown, so it has to be read again on each show.
    banner.BigBannerId = "scene-unit";
    banner.ShowLargeBanner(120, 320, 222, 160);
    EXPECT_EQ(network().views().at(0)->adUnitId(), "scene-unit");
}

TEST(NobraBigBannerAdWithoutUnit, RefusedViewIsLoggedNotThrown) {
    engine::Engine engine;
    platform::Settings settings = fixtures::testSettings();
    // With no id in the settings and none on the component, the network refuses to create a view.
    settings.bigBannerId.clear();
    platform::Services services(engine, settings, (fixtures::testFolder() / "a.jsonl").string());
    auto& banner = engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
    EXPECT_NO_THROW(banner.ShowLargeBanner(120, 320, 222, 160));
    EXPECT_TRUE(services.network().views().empty());
    EXPECT_TRUE(engine.log().contains(
        "Ads: ShowLargeBanner failed: banner view refused: empty ad unit id"));
}

} // namespace
