// The front end's dialogs in the real gameplay scene: each one, opened the way a player meets
// it, lies over its screen and keeps every touch off what is drawn under it.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiElement.h"
#include "fixtures/ContentGame.h"
#include "state/MySaveKeys.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the front end's dialogs one at a time and touches the spots where controls of the screens
// behind them lie, expecting nothing to happen. A DialogCase pairs a way to open a dialog with
// those controls, and EveryDialog runs each case on a fixture of its own. For each control the
// test asks the router what a touch would meet, then taps there and compares the active objects,
// the coins and the click sound with their state before. Preferences that decide which dialogs
// show are written before the main menu starts.
class DialogModality : public fixtures::ContentGame {
public:
    using fixtures::ContentGame::click;
    using fixtures::ContentGame::engine;
    using fixtures::ContentGame::enterMainMenu;

    // Built on the base class's engine, which is constructed first. A touch sent through it is
    // given as a point, while click names its control by path.
    engine::PointerRouter router{engine};

    // The main menu of a later start: consent answered, welcome bonus claimed.
    void laterStart() {
        engine.prefs().setInt("ConsentAccepted", 1);
        engine.prefs().setInt("welcomeBonus", 1);
    }
    void robotSelection(int robot, int coins) {
        laterStart();
        engine.prefs().setInt(MySaveKeys::RobotSelectionFirstTime, 1);
        engine.prefs().setInt(MySaveKeys::coins, coins);
        enterMainMenu();
        click("MainMenu/Play");
        click("LevelSelection/SimpleLevels/Cards/Card0");
        // Robot 1 takes one press of the arrow; robot 0 keeps the one the screen opens with.
        for (int i = 0; i < robot; ++i)
            click("RobotSelection/RightArrow");
    }

    glm::vec2 centreOf(const std::string& path) {
        auto* object = engine.find(path);
        // Expectations rather than assertions, because googletest's fatal checks need a function
        // returning void. A missing object or element is reported and the result is (-1, -1), so
        // no null pointer is read.
        EXPECT_NE(object, nullptr) << path;
        auto* element = object ? object->getComponent<engine::UiElement>() : nullptr;
        EXPECT_NE(element, nullptr) << path;
        if (!element)
            return glm::vec2(-1.0f);
        // The rect holds x, y, width and height: {560, 200, 800, 560} has its centre at {960,
        // 480}.
        return {element->rect.x + element->rect.z / 2, element->rect.y + element->rect.w / 2};
    }
    // A finger down and up at `point`, a frame apart, routed as the window routes it.
    void tap(glm::vec2 point) {
        // The hook holds point by reference and belongs to one frame only, so it is removed
        // straight after the step and before tap returns.
        auto hook = engine.addInputHook([&] { router.down(0, point); });
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
        hook = engine.addInputHook([&] { router.up(0, point); });
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
        engine.step(1.0 / 60.0); // a reload the tap asked for
    }
    std::set<std::string> activeObjects() {
        std::set<std::string> paths;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
            // Everything below an inactive object is inactive as well, so the walk can leave out
            // the whole branch.
            if (!o.activeInHierarchy())
                return;
            paths.insert(o.path());
            for (const auto& child : o.children())
                walk(*child);
        };
        for (const auto& root : engine.activeScene().roots())
            walk(*root);
        return paths;
    }
    // What a touch switched: "+path" shown, "-path" hidden.
    static std::string changes(const std::set<std::string>& before,
                               const std::set<std::string>& after) {
        // With {A, B} before and {B, C} after, the result is " +C -A". Equal sets give an empty
        // string, which is what the test expects.
        std::string out;
        for (const std::string& path : after)
            if (!before.count(path))
                out += " +" + path;
        for (const std::string& path : before)
            if (!after.count(path))
                out += " -" + path;
        return out;
    }
    engine::AudioSource& clickSound() {
        return *engine.find("Audio/buttonClickSound")->getComponent<engine::AudioSource>();
    }
    static bool inside(const engine::UiElement* element, const engine::GameObject* dialog) {
        // Climbs from the touched element through its parents, so the dialog itself counts as
        // inside. A null element, a touch that met nothing, gives false and fails the check.
        for (auto* o = element ? &element->gameObject() : nullptr; o; o = o->parent())
            if (o == dialog)
                return true;
        return false;
    }
};

struct DialogCase {
    const char* name;
    const char* dialog; // the object that is the dialog
    // Runs outside the fixture class, so it can use only what DialogModality makes public. It must
    // leave the dialog showing when it returns.
    std::function<void(DialogModality&)> open;
    // Controls of the screens behind, each pressed where it lies under the dialog.
    std::vector<const char*> behind;
};
// googletest finds this by argument type and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryDialog : public DialogModality, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EveryDialog, KeepsTouchesOffEverythingUnderIt) {
    const DialogCase& c = GetParam();
    c.open(*this);
    // Stops the case here, since without the dialog the taps below would work the bare screen.
    ASSERT_TRUE(active(c.dialog)) << c.dialog << " did not open";
    const engine::GameObject* dialog = engine.find(c.dialog);
    // A control listed here must not have its centre over a working control of the dialog: the tap
    // would then operate the dialog, and the comparison would report that change.
    for (const char* control : c.behind) {
        const glm::vec2 point = centreOf(control);
        const std::set<std::string> before = activeObjects();
        const int coins = engine.prefs().getInt(MySaveKeys::coins, 0);
        // Opening the dialog may itself have played the click, so it is silenced first; a sound
        // heard later then comes from this tap.
        clickSound().stop();

        // Asks who would take the touch without sending one. The checks after the tap cover what
        // the touch actually did.
        EXPECT_TRUE(inside(router.hit(point), dialog))
            << control << ": a touch there meets "
            << (router.hit(point) ? router.hit(point)->gameObject().path() : "nothing");
        tap(point);
        EXPECT_EQ(changes(before, activeObjects()), "") << "a touch on " << control;
        EXPECT_EQ(engine.prefs().getInt(MySaveKeys::coins, 0), coins) << control;
        EXPECT_FALSE(clickSound().isPlaying()) << control << " clicked";
    }
}

void firstStart(DialogModality& t) {
    t.enterMainMenu();
}
void answerConsent(DialogModality& t) {
    t.enterMainMenu();
    t.click("Consent/Dialog/Yes");
}
void laterMenu(DialogModality& t) {
    t.laterStart();
    t.enterMainMenu();
}

const std::vector<const char*> kMenu = {"MainMenu/Play", "MainMenu/Settings", "MainMenu/About",
                                        "MainMenu/PrivacyPolicy"};
// MainMenu/Play belongs to a screen already hidden by now; only its position matters, and a touch
// there must still do nothing.
const std::vector<const char*> kRobots = {"RobotSelection/Buy",        "RobotSelection/RightArrow",
                                          "RobotSelection/LeftArrow",  "RobotSelection/Back",
                                          "RobotSelection/WatchVideo", "MainMenu/Play"};

INSTANTIATE_TEST_SUITE_P(
    FrontEnd, EveryDialog,
    ::testing::Values(
        // The first start has the welcome bonus up too: the question comes first.
        DialogCase{"ConsentOverTheWelcomeBonus",
                   "Consent/Dialog",
                   firstStart,
                   {"MainMenu/Play", "WelcomeBonus/Claim", "MainMenu/Settings"}},
        DialogCase{"WelcomeBonus", "WelcomeBonus", answerConsent, kMenu},
        DialogCase{"DailyAward", "DailyReward/DailyAward",
                   [](DialogModality& t) {
                       t.laterStart();
                       // The award opens from this stored value when the menu starts; no control
                       // is pressed for it.
                       t.engine.prefs().setString("differnce", "1.00:00:00");
                       t.enterMainMenu();
                   },
                   kMenu},
        DialogCase{"Settings",
                   "MainMenu/SettingsDialogue",
                   [](DialogModality& t) {
                       laterMenu(t);
                       t.click("MainMenu/Settings");
                   },
                   {"MainMenu/Play", "MainMenu/About", "MainMenu/MoreGames"}},
        DialogCase{"About",
                   "MainMenu/AboutUsDialogue",
                   [](DialogModality& t) {
                       laterMenu(t);
                       t.click("MainMenu/About");
                   },
                   {"MainMenu/Play", "MainMenu/Settings", "MainMenu/PrivacyPolicy"}},
        DialogCase{"RateUs", "MainMenu/RateUsDialogue",
                   [](DialogModality& t) {
                       // The count starts at 1 and rises with each menu start, so a stored 3 makes
                       // this the third start, the one that prompts.
                       t.engine.prefs().setInt("RateIt", 3);
                       laterMenu(t);
                   },
                   kMenu},
        DialogCase{"BuyConfirmation", "RobotSelection/Confirmation",
                   [](DialogModality& t) {
                       t.robotSelection(1, 5000);
                       t.click("RobotSelection/Buy");
                   },
                   kRobots},
        DialogCase{"PurchaseDone",
                   "RobotSelection/PurchaseDone",
                   [](DialogModality& t) {
                       // 5000 coins are enough for robot 1, so Yes leads to the purchase and not
                       // to the shortage dialog.
                       t.robotSelection(1, 5000);
                       t.click("RobotSelection/Buy");
                       t.click("RobotSelection/Confirmation/Yes");
                   },
                   {"RobotSelection/Select", "RobotSelection/RightArrow",
                    "RobotSelection/LeftArrow", "RobotSelection/Back", "MainMenu/Play"}},
        DialogCase{"NotEnoughCoins", "RobotSelection/NotEnoughCoins",
                   [](DialogModality& t) {
                       // Buy asks for confirmation even with no coins; the shortage shows only
                       // after Yes.
                       t.robotSelection(1, 0);
                       t.click("RobotSelection/Buy");
                       t.click("RobotSelection/Confirmation/Yes");
                   },
                   kRobots}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The consent question, answered, uncovers the welcome bonus, which then takes the touch.
TEST_F(DialogModality, AnsweringConsentHandsTheTouchToTheWelcomeBonus) {
    enterMainMenu();
    ASSERT_TRUE(active("Consent/Dialog"));
    ASSERT_TRUE(active("WelcomeBonus"));
    tap(centreOf("Consent/Dialog/No"));
    EXPECT_FALSE(active("Consent/Dialog"));
    // No was pressed and the value is still 1: it records that the question was answered, not that
    // the player agreed.
    EXPECT_EQ(engine.prefs().getInt("ConsentAccepted", 0), 1);
    tap(centreOf("WelcomeBonus/Claim"));
    EXPECT_FALSE(active("WelcomeBonus"));
    EXPECT_EQ(engine.prefs().getInt(MySaveKeys::coins, 0), 1000);
    // With both dialogs gone, the same Play button that did nothing beneath them works again.
    tap(centreOf("MainMenu/Play"));
    EXPECT_TRUE(active("LevelSelection"));
}

} // namespace
