/*
 * Builds a gameplay HUD scene in memory and lets tests run it frame by frame and read it back. The
 * fixture's constructor wires the sound, enemies and dialogs while the HUD is inactive; start()
 * then sets the level, activates the HUD and runs one frame, and startRunning() goes on to release
 * the pause. From there runFor and runUntil advance the engine in sixtieths of a second. Recorders
 * listen on the channels they are given for as long as they live, and static state is put back
 * once the engine is gone.
 */
#pragma once
#include "audio/SoundManager.h"
#include "engine/Channel.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GpUiManager.h"
#include "hud/LevelEndHandler.h"
#include "hud/ObjectiveDialogueHandler.h"
#include "hud/PauseHandler.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAnalytics.h"
#include "platform/StandInNativePlugin.h"
#include "services/AdsUtility.h"
#include "services/NobraBigBannerAd.h"
#include "state/GameConstants.h"

#include "fixtures/SavedGameConstants.h"
#include <cmath>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace hudtest {

// Every GameConstants field and the interstitial counter, as they were before the test.
class SavedState {
public:
    // Member initializers run before this body, so adCounter_ already holds the old count when the
    // live one is set to 0. Reading it after the reset would save 0 and lose the old value.
    SavedState() { AdsUtility::ad_Counter = 0; }
    // Members are destroyed after this body, so the counter goes back first and the constants
    // follow.
    ~SavedState() { AdsUtility::ad_Counter = adCounter_; }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    fixtures::SavedGameConstants constants_;
    const int adCounter_ = AdsUtility::ad_Counter;
};

// Records the raises of a channel while it lives.
template <class... Args> class Recorder : public engine::Tracked {
public:
    // Registers this object's own address, so a Recorder has to stay where it was built and its
    // channel has to outlive it.
    explicit Recorder(engine::Channel<Args...>& channel) : channel_(channel) {
        channel_.add(this, &Recorder::hit);
    }
    // Static channels, such as those of GpUiManager, outlive a test. A Recorder left on one would
    // still be called after its destruction.
    ~Recorder() { channel_.remove(this, &Recorder::hit); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Keeps the arguments of one raise as a tuple. A bool channel raised with true and then false
    // gives {{true}, {false}}, and a channel without arguments adds an empty tuple that still
    // counts. The raise is stored before the hook runs, so count() read inside the hook includes
    // it.
    void hit(Args... args) {
        calls.emplace_back(args...);
        // Calling an empty std::function throws, so this check is what makes the hook optional.
        if (then)
            then();
    }
    int count() const { return static_cast<int>(calls.size()); }

    std::vector<std::tuple<Args...>> calls;
    std::function<void()> then; // runs after each recorded raise

private:
    engine::Channel<Args...>& channel_;
};

// Does what the gameplay controller does with the dialogs' "show controls" channels: hands the
// dialog to the HUD.
class ControlsForwarder : public engine::Tracked {
public:
    // Connects on construction, so it can be created before the HUD starts. startRunning() calls
    // ShowControls directly and works without one.
    ControlsForwarder() {
        ObjectiveDialogueHandler::ShowControls.add(this, &ControlsForwarder::forward);
        PauseHandler::ShowGameControls.add(this, &ControlsForwarder::forward);
    }
    ~ControlsForwarder() {
        ObjectiveDialogueHandler::ShowControls.remove(this, &ControlsForwarder::forward);
        PauseHandler::ShowGameControls.remove(this, &ControlsForwarder::forward);
    }
    ControlsForwarder(const ControlsForwarder&) = delete;
    ControlsForwarder& operator=(const ControlsForwarder&) = delete;

    // The instance is looked up on each raise, because it is null until the HUD has run its first
    // frame. A raise before that is dropped.
    void forward(engine::GameObject* dialog) {
        if (auto* hud = GpUiManager::instance)
            hud->ShowControls(dialog);
    }
};

inline platform::Settings hudSettings() {
    platform::Settings s;
    s.bigBannerId = "test-big-banner";
    s.nativePluginClass = "com.test.Utills";
    s.rewardedVideoAvailable = true;
    s.rewardedVideoSeconds = 600.0; // tests end videos themselves
    return s;
}

// The gameplay HUD built in code: a SoundManager with its sources, the big banner, enemies and a
// "close" control, and the HUD object with its bars, controls and dialogs. The HUD object stays
// inactive until start(), so a test can set the level first.
//
//   HUD (GpUiManager)
//     RobotCanvas/RocketLauncher (Button; child 0 Overlay, an Image), RobotCanvas/PauseButton
//     DravoCanvas, JetCanvas, Common0..2, PickUp, HealthBar, Timer, Stamina, CriminalCount,
//     Glow, JetMap, Loading
//     Dialogs (LevelEndHandler)
//       ObjectiveDialogue (ObjectiveDialogueHandler): ObjectiveText, Tutorial, Tutorial1
//       PauseDialogue (PauseHandler), LevelComplete: CoinField, CoinField2, CoinText
//       LevelFail: Reason0, Reason1; ReviveDialog: ReviveFiller
class HudScene : public ::testing::Test {
protected:
    HudScene() {
        // buildHud has to run last, because it copies robotSelection and levelSelection into the
        // LevelEndHandler and would hand over null pointers if it ran earlier.
        buildSound();
        engine.createObject("BigBanner").addComponent<NobraBigBannerAd>();
        for (const char* name : {"Enemy1", "Enemy2", "Enemy3"}) {
            auto& enemy = engine.createObject(name);
            enemy.setTag("Enemy");
            enemies.push_back(&enemy);
        }
        enemies[2]->setActive(false); // not yet spawned
        robotSelection = &engine.createObject("RobotSelection");
        levelSelection = &engine.createObject("LevelSelection");
        buildHud();
    }

    // --- Driving -------------------------------------------------------------------------------
    // Activates the HUD for `level` and runs its first frame.
    void start(int level = 3) {
        // Activation logs the level, so the index must be in place before it. Set afterwards, the
        // start event would carry the number of some other level.
        GameConstants::currentLevel = level;
        hudObject->setActive(true);
        // GpUiManager::instance is registered during this frame, so code that goes through it
        // works only after start() returns.
        engine.step();
    }
    // Starts the level and dismisses the objective, as its OK does.
    void startRunning(int level = 3) {
        start(level);
        // The HUD is paused from construction. This call releases it, so the timer and stamina
        // begin to move with the next frame.
        hud->ShowControls(objectiveDialogue);
    }
    // Rounds to the nearest frame, since truncation would lose one whenever the product lands just
    // under a whole number. 2.05 s gives 123 frames and 0.5 s gives 30.
    int framesFor(double seconds) const { return static_cast<int>(std::lround(seconds * 60.0)); }
    // Rounding happens on each call, so a duration under half a frame, such as 0.005 s, runs
    // nothing.
    void runFor(double seconds) {
        for (int i = framesFor(seconds); i > 0; --i)
            engine.step();
    }
    // Game seconds until `done` holds after a frame; fails the test beyond `limit`.
    double runUntil(const std::function<bool()>& done, double limit) {
        // Steps before it checks, so a condition that already holds still costs one frame and the
        // smallest result is 1/60. A limit of 3 allows 180 frames.
        for (int frame = 1; frame <= framesFor(limit); ++frame) {
            engine.step();
            if (done())
                return frame / 60.0;
        }
        // This marks the test as failed without ending it, so the caller carries on with the limit
        // as its time.
        ADD_FAILURE() << "condition not met within " << limit << " s";
        return limit;
    }

    // --- Reading -------------------------------------------------------------------------------
    platform::StandInAdMediation& mediation() { return services.mediation(); }
    platform::StandInAdNetwork& network() { return services.network(); }
    bool seen(const std::string& event) { return services.analytics().seen(event); }
    // The default of -1 tells a missing key from a stored 0, so a test that expects 0 also proves
    // that the key exists.
    int storedInt(const std::string& key) { return engine.prefs().getInt(key, -1); }
    // Takes the whole parent chain into account: an object switched on under an inactive parent is
    // not shown. Everything below the HUD object therefore reads as hidden until start().
    static bool shown(const engine::GameObject* object) { return object->activeInHierarchy(); }
    // Takes a pointer to member, such as &SoundManager::levelFail, so one helper serves every
    // source. The field must be one that buildSound fills, because the result is dereferenced at
    // once.
    engine::AudioSource& sound(SoundManager::Source SoundManager::*field) {
        return *(soundManager->*field).get();
    }
    // Counts from the building of the scene, so expecting 1 also rules out a repeat.
    int plays(SoundManager::Source SoundManager::*field) { return sound(field).playCount(); }

    // --- The scene -----------------------------------------------------------------------------
    SavedState saved;
    // The order of these members matters, since they are destroyed in reverse. The services go
    // before the engine they were built with, and the saved static state is restored last, when
    // the scene can no longer change it.
    engine::Engine engine;
    platform::Services services{engine, hudSettings(), platform::StandInAnalytics::kMemoryOnly};

    // The pointers below refer to objects and components created through the engine. The fixture
    // does not delete them, and they must not be used once the engine is gone.
    SoundManager* soundManager = nullptr;
    std::vector<engine::GameObject*> enemies;
    engine::GameObject* robotSelection = nullptr;
    engine::GameObject* levelSelection = nullptr;

    engine::GameObject* hudObject = nullptr;
    GpUiManager* hud = nullptr;
    engine::Button* rocketButton = nullptr;
    engine::Image* overlay = nullptr;
    engine::GameObject* pauseButton = nullptr;
    std::vector<engine::GameObject*> common;
    engine::GameObject* pickUp = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Image* timer = nullptr;
    engine::Image* stamina = nullptr;
    engine::GameObject* glow = nullptr;
    engine::GameObject* jetmap = nullptr;

    LevelEndHandler* levelEnd = nullptr;
    engine::GameObject* objectiveDialogue = nullptr;
    ObjectiveDialogueHandler* objective = nullptr;
    engine::Text* objectiveText = nullptr;
    engine::GameObject* tutorial = nullptr;
    engine::GameObject* tutorial1 = nullptr;
    engine::GameObject* pauseDialogue = nullptr;
    PauseHandler* pause = nullptr;
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* coinField = nullptr;
    engine::GameObject* coinField2 = nullptr;
    engine::Text* coinText = nullptr;
    engine::GameObject* levelFail = nullptr;
    std::vector<engine::GameObject*> reasons;
    engine::GameObject* revive = nullptr;
    engine::Image* reviveFiller = nullptr;

private:
    void buildSound() {
        auto& object = engine.createObject("SoundManager");
        // Stays inactive until the sources are assigned, so that SoundManager does not become
        // active with empty fields.
        object.setActive(false);
        soundManager = &object.addComponent<SoundManager>();
        // Pairs an object name with the field it fills. A source left out of this list stays
        // unassigned, and sound() and plays() cannot be used on it.
        const std::vector<std::pair<const char*, SoundManager::Source SoundManager::*>> sources = {
            {"gp", &SoundManager::gp},
            {"ss", &SoundManager::ss},
            {"buttonClickSound", &SoundManager::buttonClickSound},
            {"robotDeath", &SoundManager::robotDeath},
            {"dialogueBox", &SoundManager::dialogueBox},
            {"levelComplete", &SoundManager::levelComplete},
            {"levelFail", &SoundManager::levelFail},
            {"coinSound", &SoundManager::coinSound},
            {"stampSound", &SoundManager::stampSound},
            {"warningBeep", &SoundManager::warningBeep},
        };
        for (const auto& [name, field] : sources) {
            auto& source = engine.createObject(name, &object).addComponent<engine::AudioSource>();
            source.clip = name;
            source.loop = true; // stays playing, so pauses can be seen
            soundManager->*field = &source;
        }
        object.setActive(true);
    }

    // The flag is the object's own state. Even with true, a child of the HUD is not shown until
    // the HUD is activated.
    engine::GameObject& child(engine::GameObject& parent, const char* name, bool active = true) {
        auto& object = engine.createObject(name, &parent);
        object.setActive(active);
        return object;
    }
    // The object is created active. One that needs a component but has to start hidden, like
    // Overlay, goes through child() instead.
    template <class T> T& childWith(engine::GameObject& parent, const char* name) {
        return child(parent, name).addComponent<T>();
    }

    void buildHud() {
        hudObject = &engine.createObject("HUD");
        // Switched off before the component is added, so the HUD's activation waits for start()
        // and finds the references below already filled.
        hudObject->setActive(false);
        hud = &hudObject->addComponent<GpUiManager>();

        auto& robotCanvas = child(*hudObject, "RobotCanvas");
        rocketButton = &childWith<engine::Button>(robotCanvas, "RocketLauncher");
        // No field of the HUD receives this image. It has to be child 0 of the launcher button, so
        // nothing may be created under the button before it.
        overlay =
            &child(rocketButton->gameObject(), "Overlay", false).addComponent<engine::Image>();
        pauseButton = &child(robotCanvas, "PauseButton");
        pauseButton->setTag("close");
        hud->robotCanvas = &robotCanvas;
        hud->dravoCanvas = &child(*hudObject, "DravoCanvas", false);
        hud->jetCanvas = &child(*hudObject, "JetCanvas", false);
        hud->rocketLauncherButton = rocketButton;

        for (const char* name : {"Common0", "Common1", "Common2"}) {
            common.push_back(&child(*hudObject, name, false));
            hud->commonControls.emplace_back(common.back());
        }
        pickUp = &child(*hudObject, "PickUp");
        hud->rescueControls.emplace_back(pickUp);
        // The double assignment points the HUD and the fixture at the same Image, so a test reads
        // and sets the very bar that the HUD moves.
        hud->healthBarFiller = healthBar = &childWith<engine::Image>(*hudObject, "HealthBar");
        hud->timerFiller = timer = &childWith<engine::Image>(*hudObject, "Timer");
        hud->staminaFiller = stamina = &childWith<engine::Image>(*hudObject, "Stamina");
        hud->criminalCount = &childWith<engine::Text>(*hudObject, "CriminalCount");
        hud->GlowImage = glow = &child(*hudObject, "Glow", false);
        hud->jetmap = jetmap = &child(*hudObject, "JetMap");
        hud->dummyLoading = &child(*hudObject, "Loading", false);
        // Rates are fractions of a full bar per second: the timer lasts 100 s, and stamina fills
        // or empties in 10 s. A test that needs other speeds overwrites them before it activates
        // the HUD.
        hud->timeDecreaseAmount = 0.01f;
        hud->staminaIncreaseAmount = 0.1f;
        hud->staminaDecreaseAmount = 0.1f;

        auto& dialogs = child(*hudObject, "Dialogs");
        // This parent stays active while the dialogs under it start hidden, so LevelEndHandler
        // becomes active together with the HUD and not with a dialog.
        levelEnd = &dialogs.addComponent<LevelEndHandler>();

        objectiveDialogue = &child(dialogs, "ObjectiveDialogue", false);
        objective = &objectiveDialogue->addComponent<ObjectiveDialogueHandler>();
        objectiveText = &childWith<engine::Text>(*objectiveDialogue, "ObjectiveText");
        tutorial = &child(*objectiveDialogue, "Tutorial", false);
        tutorial1 = &child(*objectiveDialogue, "Tutorial1", false);
        objective->objectiveTextField = objectiveText;
        // These are the same objects as in hud->commonControls, so the dialog and the HUD switch
        // one shared set of controls.
        for (auto* control : common)
            objective->commoncontrols.emplace_back(control);
        objective->tutorial = tutorial;
        objective->tutorial1 = tutorial1;
        hud->objectiveDialogue = objectiveDialogue;

        pauseDialogue = &child(dialogs, "PauseDialogue", false);
        pause = &pauseDialogue->addComponent<PauseHandler>();
        pause->jetmap = jetmap;
        hud->pauseDialogue = pauseDialogue;

        levelComplete = &child(dialogs, "LevelComplete", false);
        coinField = &child(*levelComplete, "CoinField", false);
        coinField2 = &child(*levelComplete, "CoinField2", false);
        coinText = &childWith<engine::Text>(*levelComplete, "CoinText");
        hud->levelCompleteDialogue = levelComplete;
        hud->coinField = coinField;
        hud->coinField2 = coinField2;
        hud->coinText = coinText;

        levelFail = &child(dialogs, "LevelFail", false);
        for (const char* name : {"Reason0", "Reason1"}) {
            // Both lists are filled in one loop, so reasons[i] and hud->reasonsOfLevelFail[i] are
            // the same object.
            reasons.push_back(&child(*levelFail, name, false));
            hud->reasonsOfLevelFail.emplace_back(reasons.back());
        }
        hud->levelFailDialogue = levelFail;

        revive = &child(dialogs, "ReviveDialog", false);
        reviveFiller = &childWith<engine::Image>(*revive, "ReviveFiller");
        // Starts empty, so the 0.5 read halfway through an offer must have been set while the
        // offer was running.
        reviveFiller->setFillAmount(0);
        hud->revive_dilog = revive;
        hud->revive_filler = reviveFiller;

        // The handler gets the HUD's own revive dialog, fail dialog and timer image. With separate
        // objects, one component would change things that the other and the tests never look at.
        levelEnd->revive_dilog = revive;
        levelEnd->levelFailDialogue = levelFail;
        levelEnd->robotSelection = robotSelection;
        levelEnd->levelSelection = levelSelection;
        levelEnd->timeFiller = timer;
    }
};

} // namespace hudtest
