/*
 * Opens the main menu repeatedly and checks how the consent answer moves from the dialog to the
 * stored preferences, the mediation SDK and the big banner. The first entry waits for an answer;
 * later entries read the stored one and start the SDK in their first frame without asking. The SDK
 * reports success a frame after a start, and a handler registered by the dialog then loads a
 * rewarded video. Preferences and the mediation object outlive scene reloads, whereas the dialog
 * does not.
 */
#include "services/ConsentScript.h"

#include "engine/Scene.h"
#include "engine/prefs/Prefs.h"
#include "fixtures/Probe.h"
#include "services/AdsUtility.h"
#include "services/NobraBigBannerAd.h"
#include "services/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

// The main menu's part of the gameplay scene: the big banner and the consent dialog.
class ConsentScriptTest : public fixtures::PlatformFixture {
protected:
    ConsentScriptTest() {
        // Runs on each load, so an entry gets a fresh dialog and banner while the engine stays the
        // same.
        scenes.scenes["GamePlay"] = [](engine::Scene& scene) {
            scene.createObject("BigBanner").addComponent<NobraBigBannerAd>();
            auto& consent = scene.createObject("Consent");
            consent.addComponent<ConsentScript>();
            scene.createObject("Dialog", &consent);
        };
        engine.setSceneSource(&scenes);
    }

    // A main-menu entry: a reload, then the first frame, where the dialog starts.
    ConsentScript& enterMainMenu() {
        // The reference returned below holds until the next entry, which replaces the scene.
        EXPECT_TRUE(engine.loadScene("GamePlay"));
        engine.step();
        return *engine.find("Consent")->getComponent<ConsentScript>();
    }
    bool dialogShown() { return engine.find("Consent/Dialog")->activeSelf(); }
    std::optional<std::string> npaOfNextBigBanner() {
        AdsUtility::showBigBanner(BigBannerPosition::Right);
        return network().views().at(0)->lastRequest()->extra("npa");
    }

    fixtures::CodeSceneSource scenes;
};

TEST_F(ConsentScriptTest, FirstEntryAsksAndStartsNothing) {
    enterMainMenu();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(mediation().initializeCalls(), 0);
    EXPECT_EQ(engine.prefs().getInt("ConsentAccepted", 0), 0);
}

struct AnswerCase {
    const char* name;
    void (ConsentScript::*answer)();
    bool consent;
    // The big banner's expected "npa" extra; no value means the request must not carry it.
    std::optional<std::string> npa;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsentAnswerTest : public ConsentScriptTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerTest, AnswerIsStoredAndKeptOnLaterEntries) {
    const AnswerCase& c = GetParam();
    ConsentScript& dialog = enterMainMenu();
    (dialog.*c.answer)();

    EXPECT_EQ(engine.prefs().getInt("ConsentAccepted", 0), 1);
    // The default of -1 tells a refusal stored as 0 from an answer never stored.
    EXPECT_EQ(engine.prefs().getInt("ConsentGiven", -1), c.consent ? 1 : 0);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(mediation().initializeCalls(), 1);
    EXPECT_EQ(mediation().consent(), c.consent);
    EXPECT_EQ(NobraBigBannerAd::Instance()->m_consent, c.consent);
    EXPECT_EQ(npaOfNextBigBanner(), c.npa);

    // The next main-menu entry starts the SDK with the same answer and asks nothing.
    enterMainMenu();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(mediation().initializeCalls(), 2);
    EXPECT_EQ(mediation().consent(), c.consent);
    EXPECT_EQ(NobraBigBannerAd::Instance()->m_consent, c.consent);
    EXPECT_EQ(npaOfNextBigBanner(), c.npa);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", &ConsentScript::Yes, true,
                                                      std::nullopt},
                                           AnswerCase{"No", &ConsentScript::No, false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentScriptTest, AnsweredWithoutAKeptAnswerCountsAsNoConsent) {
    // The answered flag is set but ConsentGiven is not, so the dialog stays closed and the SDK
    // starts with consent off.
    engine.prefs().setInt("ConsentAccepted", 1);
    enterMainMenu();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(mediation().initializeCalls(), 1);
    EXPECT_FALSE(mediation().consent());
}

TEST_F(ConsentScriptTest, OneInitHandlerAcrossEntriesAndOneLoadPerStart) {
    ConsentScript* dialog = &enterMainMenu();
    dialog->Yes();
    // Each pass finishes one start with a step and begins the next by re-entering the menu, so
    // three passes make three loads and leave a fourth start pending.
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        EXPECT_EQ(mediation().initializationSucceeded.size(), 1u);
        const auto loadsBefore = mediation().rewardedLoads().size();
        engine.step(); // the SDK reports it is up
        EXPECT_TRUE(mediation().isInitialized());
        EXPECT_EQ(mediation().rewardedLoads().size(), loadsBefore + 1);
        EXPECT_EQ(mediation().rewardedLoads().back(), 4);
        // The reload replaced the old dialog, so the pointer must be renewed.
        dialog = &enterMainMenu();
    }
    // Starting again, or from a second dialog, still leaves one handler.
    dialog->InitilizedSDKs(true);
    auto& second = engine.createObject("SecondConsent").addComponent<ConsentScript>();
    second.InitilizedSDKs(true);
    EXPECT_EQ(mediation().initializationSucceeded.size(), 1u);
    engine.step();
    // Three loads from the loop plus one: the last entry and both explicit starts end in a single
    // report.
    EXPECT_EQ(mediation().rewardedLoads().size(), 4u) << "one start pending, one load";

    // Leaving the main menu takes the handler off with the dialog.
    engine.find("SecondConsent")->setActive(false);
    EXPECT_TRUE(mediation().initializationSucceeded.empty());
}

TEST_F(ConsentScriptTest, PolicyLinks) {
    ConsentScript& dialog = enterMainMenu();
    dialog.openPrivacyPolicy();
    dialog.openTermPolicy();
    // A link set on the component takes the place of the one opened a line earlier.
    dialog.TermConditionsLink = "https://scene-terms.test";
    dialog.openTermPolicy();
    EXPECT_EQ(urls().opened(),
              (std::vector<std::string>{"https://privacy.test", "https://terms.test",
                                        "https://scene-terms.test"}));
    EXPECT_TRUE(logged("Opening URL: https://privacy.test"));
}

} // namespace
