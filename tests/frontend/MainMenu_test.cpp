#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "fixtures/ContentGame.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInNativePlugin.h"
#include "platform/StandInUrlOpener.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The gameplay scene on a fresh engine with an empty store, the SDK stand-ins and the game's own
// settings, opened on its main menu.
class MainMenuTest : public fixtures::ContentGame {
protected:
    // shippedSettings has to be static, because its result is passed to the base constructor
    // before this object's own part exists.
    MainMenuTest() : fixtures::ContentGame(shippedSettings()) {}

    // The game's own settings file: its outside addresses and native plugin class.
    static platform::Settings shippedSettings() {
        engine::Log unused; // a bad file would fail the tests below, not this line
        return platform::Settings::load(std::string(IRONSHIFT_CONTENT_DIR) + "/settings.json",
                                        unused);
    }

    // Clicks a control inside a frame, then runs the frame a reload it made starts in.
    void click(const std::string& path) {
        // The qualified name is needed: a plain click here would call this function again without
        // end.
        fixtures::ContentGame::click(path);
        engine.step(1.0 / 60.0);
    }
    // Looked up on each call, because a reload builds new objects. Do not keep the reference
    // across a click that reloads.
    engine::AudioSource& audio(const std::string& name) {
        return *engine.find("Audio/" + name)->getComponent<engine::AudioSource>();
    }
    engine::Slider& slider(const std::string& name) {
        return *engine.find("MainMenu/SettingsDialogue/" + name)->getComponent<engine::Slider>();
    }
    // Addresses in the order they were opened. Tests compare the whole list, so an extra opening
    // fails as well as a missing one.
    const std::vector<std::string>& opened() { return services.urls().opened(); }
    const platform::Settings& config() { return services.settings(); }
};

// --- Rate-us prompt -------------------------------------------------------------------------

struct RateUsCase {
    const char* name;
    const char* answer;       // the control pressed whenever the prompt shows
    bool rateFromSettings;    // on the first start, Rate in the settings dialog
    std::vector<int> prompts; // menu starts, counted from 1, that showed the prompt
};
void PrintTo(const RateUsCase& c, std::ostream* os) {
    *os << c.name;
}

class RateUsPrompt : public MainMenuTest, public ::testing::WithParamInterface<RateUsCase> {};

// Every start after the first comes from the settings dialog's Back, the real reload.
TEST_P(RateUsPrompt, ShowsOnEveryThirdStartUntilAnsweredForGood) {
    const RateUsCase& c = GetParam();
    enterMainMenu();
    std::vector<int> prompts;
    // Each pass ends with the Back that begins the next start, so seven passes make eight starts.
    // The eighth is counted but not checked for a prompt.
    for (int start = 1; start <= 7; ++start) {
        // The prompt is answered before Settings is pressed, since it lies over the menu.
        if (active("MainMenu/RateUsDialogue")) {
            prompts.push_back(start);
            click(std::string("MainMenu/RateUsDialogue/") + c.answer);
            EXPECT_FALSE(active("MainMenu/RateUsDialogue")) << "start " << start;
        }
        click("MainMenu/Settings");
        // Rating on the first start comes before any prompt is due, so that case expects none at
        // all.
        if (start == 1 && c.rateFromSettings)
            click("MainMenu/SettingsDialogue/Rate");
        click("MainMenu/SettingsDialogue/Back");
        // Back has already reloaded, so the menu checked here belongs to the next start.
        ASSERT_TRUE(active("MainMenu")) << "start " << start + 1;
    }
    EXPECT_EQ(prompts, c.prompts);
    // The count goes from 1 to 9 over eight starts, and it keeps rising after the player has
    // answered for good.
    EXPECT_EQ(engine.prefs().getInt("RateIt", 1), 9) << "eight starts counted";
    // RateNow can be pressed only where a prompt is expected, so an empty list means it never was.
    const bool rated = std::string(c.answer) == "RateNow" ? !c.prompts.empty() : false;
    // Never ends the prompts just as rating does, but it opens no address, which is why rated and
    // done are kept apart.
    const bool done = rated || c.rateFromSettings || std::string(c.answer) == "Never";
    EXPECT_EQ(engine.prefs().getInt("RateUs", 0), done ? 1 : 0);
    // Count and value: one copy of the address if the player rated, otherwise an empty list.
    // NeverEndsIt expects no address, RateNowEndsIt exactly one.
    const std::vector<std::string> rateOpened(rated || c.rateFromSettings ? 1 : 0,
                                              config().rateUsUrl);
    EXPECT_EQ(opened(), rateOpened);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RateUsPrompt,
    ::testing::Values(RateUsCase{"NotNowLetsItReturn", "NotNow", false, {3, 6}},
                      RateUsCase{"NeverEndsIt", "Never", false, {3}},
                      RateUsCase{"RateNowEndsIt", "RateNow", false, {3}},
                      RateUsCase{"RateInSettingsEndsIt", "NotNow", true, {}}));

TEST_F(MainMenuTest, StartLogsItsEventAndPlaysTheMenuMusic) {
    enterMainMenu();
    EXPECT_TRUE(services.analyticsSeen("MainMenu_Scene_Start"));
    EXPECT_TRUE(audio("mm").isPlaying());
    EXPECT_FALSE(active("MainMenu/RateUsDialogue"));
    EXPECT_EQ(engine.prefs().getInt("RateIt", 1), 2);
}

// --- Back key -------------------------------------------------------------------------------

struct BackKeyCase {
    const char* name;
    // The start is included and the end is not: {0.0, 0.1} holds the key for frames 0 to 5, and
    // frame 6, at 0.1 seconds, is already released.
    std::vector<std::pair<double, double>> holds; // (start, end) in seconds after the menu opens
    std::vector<int> requestFrames; // frames, from the menu's first, that asked to exit
};
void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKey : public MainMenuTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, AsksToExitOnceASecondAtMost) {
    const BackKeyCase& c = GetParam();
    enterMainMenu();
    // Only interstitials shown from here on are counted, so any that came with opening the menu do
    // not matter.
    const auto interstitialsBefore = services.mediation().interstitials().size();
    std::vector<int> requestFrames;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const double t = frame / 60.0;
        bool held = false;
        for (const auto& [from, to] : c.holds)
            held = held || (t >= from && t < to);
        // Set on each frame, false included, and before the step, so that the frame sees both the
        // press and the release.
        engine.input().setBack(held);
        const int before = services.plugin().exitDialogs();
        engine.step(1.0 / 60.0);
        if (services.plugin().exitDialogs() != before)
            requestFrames.push_back(frame);
    }
    EXPECT_EQ(requestFrames, c.requestFrames);
    EXPECT_EQ(services.mediation().interstitials().size() - interstitialsBefore,
              c.requestFrames.size())
        << "each exit dialog comes with an interstitial";
}

// A hold of three seconds ends at frame 180, before a fourth request could come at 183. The second
// tap at 0.5 seconds is frame 30, still inside the first request's second, and is ignored; the one
// at 2.0 seconds is frame 120 and asks again.
INSTANTIATE_TEST_SUITE_P(
    Holds, BackKey,
    // Held: the second after a request re-arms the key, and the next frame asks again.
    ::testing::Values(BackKeyCase{"HeldThreeSeconds", {{0.0, 3.0}}, {0, 61, 122}},
                      BackKeyCase{"TappedTwiceWithinTheSecond", {{0.0, 0.1}, {0.5, 0.6}}, {0}},
                      BackKeyCase{
                          "TappedTwiceTwoSecondsApart", {{0.0, 0.1}, {2.0, 2.1}}, {0, 120}}));

// --- Settings -------------------------------------------------------------------------------

TEST_F(MainMenuTest, SlidersOpenOnTheStoredVolumesAndStoreAndApplyMovesAtOnce) {
    enterMainMenu();
    click("MainMenu/Settings");
    ASSERT_TRUE(active("MainMenu/SettingsDialogue"));
    // Nothing is stored yet, so these are the starting volumes, 0.6 for music and 0.8 for sound.
    EXPECT_FLOAT_EQ(slider("Music").value(), 0.6f);
    EXPECT_FLOAT_EQ(slider("Sound").value(), 0.8f);
    EXPECT_FALSE(engine.prefs().find("musicValue")) << "opening is not a move";
    EXPECT_FALSE(engine.prefs().find("fxValue"));

    slider("Music").setValue(0.25f);
    // The fallback of -1 is no volume, so a value that was not stored cannot pass by chance. No
    // frame is stepped in between: the move stores at once.
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("musicValue", -1), 0.25f);
    EXPECT_FLOAT_EQ(audio("mm").volume, 0.25f) << "the menu music follows at once";
    slider("Sound").setValue(0.4f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("fxValue", -1), 0.4f);
    // Moving the sound slider must leave the music's volume alone.
    EXPECT_FLOAT_EQ(audio("mm").volume, 0.25f);

    // Back reloads the menu, so the sliders read next are new objects that take their values from
    // the store.
    click("MainMenu/SettingsDialogue/Back");
    click("MainMenu/Settings");
    EXPECT_FLOAT_EQ(slider("Music").value(), 0.25f);
    EXPECT_FLOAT_EQ(slider("Sound").value(), 0.4f);
    EXPECT_FLOAT_EQ(audio("mm").volume, 0.25f) << "the new menu starts its music at the volume";
    click("MainMenu/Play");
    EXPECT_FLOAT_EQ(audio("ss").volume, 0.25f);
}

// --- Play and the outside links ---------------------------------------------------------------

TEST_F(MainMenuTest, PlayOpensTheLevelSelectionWithoutAReload) {
    enterMainMenu();
    // A marker that a reload would destroy; finding it after the click proves the scene stayed.
    engine.createObject("BeforeTheClick");
    // Shown beforehand so that the check further down proves Play hides it.
    services.mediation().showNativeAd(2);
    click("MainMenu/Play");
    EXPECT_NE(engine.find("BeforeTheClick"), nullptr);
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(active("DummyEnvironment"));
    EXPECT_FALSE(audio("mm").isPlaying());
    EXPECT_TRUE(audio("ss").isPlaying());
    EXPECT_FALSE(services.mediation().nativeAdVisible(2));
    EXPECT_EQ(audio("buttonClickSound").playCount(), 1);
}

struct LinkCase {
    const char* control;
    const char* dialog; // opened first, or empty
    // A pointer to member lets the table pick a field before any settings are loaded; the test
    // applies it to its own settings.
    std::string platform::Settings::*address;
    bool clicks;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.control;
}

class OutsideLink : public MainMenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OutsideLink, OpensItsConfiguredAddress) {
    const LinkCase& c = GetParam();
    enterMainMenu();
    // Reads the first character, so a case without a dialog must give an empty string, not null.
    if (*c.dialog)
        click(c.dialog);
    // Taken after the dialog is open, so the click that opened it is not counted against the
    // control under test.
    const int clicksBefore = audio("buttonClickSound").playCount();
    click(c.control);
    // Without this, an address missing from the settings could match an equally empty one that was
    // opened.
    ASSERT_FALSE((config().*c.address).empty());
    EXPECT_EQ(opened(), std::vector<std::string>{config().*c.address});
    EXPECT_EQ(audio("buttonClickSound").playCount() - clicksBefore, c.clicks ? 1 : 0);
    EXPECT_TRUE(active("MainMenu")) << "no reload, no screen change";
}

// The same address is reached from two places: the menu's own links make no click sound, while
// those inside the dialogs do.
INSTANTIATE_TEST_SUITE_P(
    Controls, OutsideLink,
    ::testing::Values(LinkCase{"MainMenu/MoreGames", "", &platform::Settings::moreGamesUrl, false},
                      LinkCase{"MainMenu/PrivacyPolicy", "", &platform::Settings::privacyPolicyUrl,
                               false},
                      LinkCase{"MainMenu/AboutUsDialogue/MoreGames", "MainMenu/About",
                               &platform::Settings::moreGamesUrl, true},
                      LinkCase{"MainMenu/AboutUsDialogue/PrivacyPolicy", "MainMenu/About",
                               &platform::Settings::privacyPolicyUrl, true},
                      LinkCase{"MainMenu/SettingsDialogue/Rate", "MainMenu/Settings",
                               &platform::Settings::rateUsUrl, true}));

} // namespace
