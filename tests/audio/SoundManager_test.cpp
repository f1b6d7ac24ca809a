/*
 * Checks SoundManager on real engine objects: which AudioSource an operation starts, pauses or
 * stops, at which volume, and what ends up in the preferences. SoundManagerTest builds one source
 * per row of kSources, and start() wires them to a new manager. The manager takes its volumes from
 * the store as it starts, so a test that needs stored values writes them before calling start().
 * Parameterized suites run one check over a table of operations, while the plain tests follow
 * state that lasts between calls, such as levelCompleted, playRocketSoundOnce and
 * SoundManager::instance. Tests move playback on with frames().
 */
#include "audio/SoundManager.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "state/MySaveKeys.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using SourceField = SoundManager::Source SoundManager::*;

// Every source field of the manager; each gets its own object and AudioSource.
const std::vector<std::pair<const char*, SourceField>> kSources = {
    {"gp", &SoundManager::gp},
    {"mm", &SoundManager::mm},
    {"ss", &SoundManager::ss},
    {"rocketFireSound", &SoundManager::rocketFireSound},
    {"miniGunFireSound", &SoundManager::miniGunFireSound},
    {"blastSound", &SoundManager::blastSound},
    {"enemyDieSound", &SoundManager::enemyDieSound},
    {"enemyFireSound", &SoundManager::enemyFireSound},
    {"buttonClickSound", &SoundManager::buttonClickSound},
    {"robotDeath", &SoundManager::robotDeath},
    {"ignitionFailure", &SoundManager::ignitionFailure},
    {"carEngine", &SoundManager::carEngine},
    {"carCrash", &SoundManager::carCrash},
    {"dialogueBox", &SoundManager::dialogueBox},
    {"levelComplete", &SoundManager::levelComplete},
    {"levelFail", &SoundManager::levelFail},
    {"ouch", &SoundManager::ouch},
    {"flyTakeOff", &SoundManager::flyTakeOff},
    {"flying", &SoundManager::flying},
    {"coinSound", &SoundManager::coinSound},
    {"stampSound", &SoundManager::stampSound},
    {"warningBeep", &SoundManager::warningBeep},
    {"robotOff", &SoundManager::robotOff},
    {"spark", &SoundManager::spark},
    {"claimReward", &SoundManager::claimReward},
    {"scrollSound", &SoundManager::scrollSound},
    {"metalSound", &SoundManager::metalSound},
};

// A scene with one audio source per sound (scene volume 1, a 1 s clip) and a SoundManager
// wired to them; the manager is created by start(), after the store has been prepared.
class SoundManagerTest : public ::testing::Test {
protected:
    // Fills sources in the order of kSources, so sources[i] belongs to kSources[i]. The lookups
    // and loops below pair the two by index and depend on this.
    SoundManagerTest() {
        for (const auto& [name, field] : kSources) {
            auto& source = engine.createObject(name).addComponent<engine::AudioSource>();
            source.clip = name;
            source.clipLength = 1.0f;
            sources.push_back(&source);
        }
    }

    // Can be called more than once in a test: each call makes another manager wired to the same
    // sources, which is how the tests imitate a new scene. The engine owns the manager, so the
    // returned reference lasts only as long as its object.
    SoundManager& start() {
        auto& object = engine.createObject("SoundManager");
        // The object stays inactive while the component is added and wired, so that activation
        // finds the source fields already filled.
        object.setActive(false);
        auto& manager = object.addComponent<SoundManager>();
        for (std::size_t i = 0; i < kSources.size(); ++i)
            manager.*kSources[i].second = sources[i];
        object.setActive(true);
        return manager;
    }
    // Finds a source by comparing member pointers, so a test names the manager's field rather than
    // an index. A field that has no row in kSources throws, which fails the test instead of
    // handing back a wrong source.
    engine::AudioSource& source(SourceField field) {
        for (std::size_t i = 0; i < kSources.size(); ++i)
            if (kSources[i].second == field)
                return *sources[i];
        throw std::logic_error("unknown source");
    }
    // Steps the engine n times by a sixtieth of a second, so 60 frames play a 1 s clip through.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }

    engine::Engine engine;
    // Plain pointers to components that live on the engine's objects; nothing here frees them.
    std::vector<engine::AudioSource*> sources;
};

// With stored false, music and sound are not written anywhere: they are the defaults the manager
// is expected to fall back on, 0.6 and 0.8.
struct StoredVolumes {
    const char* name;
    bool stored;
    float music;
    float sound;
};

class StartVolumes : public SoundManagerTest,
                     public ::testing::WithParamInterface<StoredVolumes> {};

// Starting must not write the defaults back, so the keys have to be absent afterwards if they were
// absent before. The Stored case uses a sound volume of 0.0 to show that a stored zero counts as a
// value and is not replaced by 0.8.
TEST_P(StartVolumes, ReadsTheStoredVolumesAndStoresNothing) {
    const StoredVolumes& c = GetParam();
    if (c.stored) {
        engine.prefs().setFloat(MySaveKeys::musicValue, c.music);
        engine.prefs().setFloat(MySaveKeys::fxValue, c.sound);
    }
    SoundManager& manager = start();

    EXPECT_EQ(SoundManager::instance, &manager);
    EXPECT_FLOAT_EQ(manager.musicValue, c.music);
    EXPECT_FLOAT_EQ(manager.soundValue, c.sound);
    EXPECT_EQ(engine.prefs().find(MySaveKeys::musicValue).has_value(), c.stored);
    EXPECT_EQ(engine.prefs().find(MySaveKeys::fxValue).has_value(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Store, StartVolumes,
                         ::testing::Values(StoredVolumes{"FirstLaunch", false, 0.6f, 0.8f},
                                           StoredVolumes{"Stored", true, 0.25f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slider changes the volume of mm directly, but gp keeps the volume it was started with until
// SetGp(true) runs again. Here gp starts at the default 0.6, stays there when the slider goes to
// 0, and drops to 0 at its next start.
TEST_F(SoundManagerTest, MusicSliderAppliesToMainMenuMusicAtOnceAndToOtherMusicAtNextStart) {
    SoundManager& manager = start();
    manager.SetMainMenuMusic(true);
    manager.SetGp(true);

    manager.musicValueChanged(0.0f);

    EXPECT_FLOAT_EQ(source(&SoundManager::mm).volume, 0.0f);
    EXPECT_FLOAT_EQ(source(&SoundManager::gp).volume, 0.6f);
    // The fallback of -1 lies outside the slider values used here, so a key that was never written
    // cannot pass for a stored 0.
    EXPECT_FLOAT_EQ(engine.prefs().getFloat(MySaveKeys::musicValue, -1.0f), 0.0f);
    manager.SetGp(true);
    EXPECT_FLOAT_EQ(source(&SoundManager::gp).volume, 0.0f);
}

// An effect takes its volume when it is played, so the running blast stays at the default 0.8 and
// the second play uses 0.3.
TEST_F(SoundManagerTest, SoundSliderLeavesAPlayingEffectAndAppliesAtItsNextPlay) {
    SoundManager& manager = start();
    manager.PlayBlastSound();

    manager.soundValueChanged(0.3f);

    EXPECT_FLOAT_EQ(source(&SoundManager::blastSound).volume, 0.8f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat(MySaveKeys::fxValue, -1.0f), 0.3f);
    // Moving one slider must store its own key only; the music key stays absent.
    EXPECT_FALSE(engine.prefs().find(MySaveKeys::musicValue));
    manager.PlayBlastSound();
    EXPECT_FLOAT_EQ(source(&SoundManager::blastSound).volume, 0.3f);
    EXPECT_EQ(source(&SoundManager::blastSound).playCount(), 2);
}

// The first manager writes both values to the store, and the second, started in the same engine,
// has to read them back instead of using the defaults.
TEST_F(SoundManagerTest, ANewSceneReadsWhatTheSlidersStored) {
    start().musicValueChanged(0.1f);
    // After the first start(), instance refers to that manager, so both slider calls reach the
    // same object.
    SoundManager::instance->soundValueChanged(0.2f);
    SoundManager& next = start();

    EXPECT_FLOAT_EQ(next.musicValue, 0.1f);
    EXPECT_FLOAT_EQ(next.soundValue, 0.2f);
}

// Tells which of the two stored volumes an operation is expected to use.
enum class Volume { Music, Sound };

// One operation with the source it must start. The call is wrapped in a std::function because some
// operations take a bool and others take nothing.
struct PlayCase {
    const char* name;
    std::function<void(SoundManager&)> play;
    SourceField source;
    Volume volume;
};

// GoogleTest finds this overload when it prints a parameter, so a failure shows the case's name
// instead of the raw bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayVolume : public SoundManagerTest, public ::testing::WithParamInterface<PlayCase> {};

// Music and effects volumes differ from each other and from the sources' scene volume, so a
// play on the wrong source, at the wrong volume or without setting it shows.
TEST_P(PlayVolume, StartsItsOwnSourceAtItsVolume) {
    const PlayCase& c = GetParam();
    // Stored before start(), because the manager reads its volumes there.
    engine.prefs().setFloat(MySaveKeys::musicValue, 0.25f);
    engine.prefs().setFloat(MySaveKeys::fxValue, 0.75f);
    SoundManager& manager = start();

    c.play(manager);

    // Goes through all the sources, not just the expected one, so an operation that also starts a
    // second source fails on that source's play count.
    for (std::size_t i = 0; i < kSources.size(); ++i) {
        const bool own = kSources[i].second == c.source;
        EXPECT_EQ(sources[i]->playCount(), own ? 1 : 0) << kSources[i].first;
        if (own) {
            EXPECT_TRUE(sources[i]->isPlaying());
            EXPECT_FLOAT_EQ(sources[i]->volume, c.volume == Volume::Music ? 0.25f : 0.75f);
        }
    }
}

// Wrap an operation in a lambda that fits PlayCase::play: PLAY_ON for those switched by a bool,
// PLAY for those without an argument. Both are undefined again after the table.
#define PLAY_ON(op) [](SoundManager& m) { m.op(true); }
#define PLAY(op) [](SoundManager& m) { m.op(); }

// The volume column does not follow from the names: PlayWarningBeepSound, PlaySparkSound and
// PlayRobotOffSound are expected at the music volume, although they are called sounds.
// PlayEnemyFireSound has no row because it plays one-shots, which leave playCount() at 0;
// EnemyShot covers it. A new operation needs a row here, and its source needs one in kSources.
INSTANTIATE_TEST_SUITE_P(
    Operations, PlayVolume,
    ::testing::Values(
        PlayCase{"SetMainMenuMusic", PLAY_ON(SetMainMenuMusic), &SoundManager::mm, Volume::Music},
        PlayCase{"SetSelectionScreenMusic", PLAY_ON(SetSelectionScreenMusic), &SoundManager::ss,
                 Volume::Music},
        PlayCase{"SetGp", PLAY_ON(SetGp), &SoundManager::gp, Volume::Music},
        PlayCase{"PlayWarningBeepSound", PLAY_ON(PlayWarningBeepSound), &SoundManager::warningBeep,
                 Volume::Music},
        PlayCase{"PlaySparkSound", PLAY_ON(PlaySparkSound), &SoundManager::spark, Volume::Music},
        PlayCase{"PlayRobotOffSound", PLAY_ON(PlayRobotOffSound), &SoundManager::robotOff,
                 Volume::Music},
        PlayCase{"SetIgnitionFailureSound", PLAY_ON(SetIgnitionFailureSound),
                 &SoundManager::ignitionFailure, Volume::Sound},
        PlayCase{"SetCarEngineSound", PLAY_ON(SetCarEngineSound), &SoundManager::carEngine,
                 Volume::Sound},
        PlayCase{"SetMiniGunFiredSound", PLAY_ON(SetMiniGunFiredSound),
                 &SoundManager::miniGunFireSound, Volume::Sound},
        PlayCase{"SetRocketFiredSound", PLAY_ON(SetRocketFiredSound),
                 &SoundManager::rocketFireSound, Volume::Sound},
        PlayCase{"PlayButtonClickSound", PLAY(PlayButtonClickSound),
                 &SoundManager::buttonClickSound, Volume::Sound},
        PlayCase{"PlayBlastSound", PLAY(PlayBlastSound), &SoundManager::blastSound, Volume::Sound},
        PlayCase{"PlayEnemyDieSound", PLAY(PlayEnemyDieSound), &SoundManager::enemyDieSound,
                 Volume::Sound},
        PlayCase{"PlayRobotDeathSound", PLAY(PlayRobotDeathSound), &SoundManager::robotDeath,
                 Volume::Sound},
        PlayCase{"PlayCarCrashSound", PLAY(PlayCarCrashSound), &SoundManager::carCrash,
                 Volume::Sound},
        PlayCase{"PlayOuchSound", PLAY(PlayOuchSound), &SoundManager::ouch, Volume::Sound},
        PlayCase{"PlayDialogueBoxSound", PLAY(PlayDialogueBoxSound), &SoundManager::dialogueBox,
                 Volume::Sound},
        PlayCase{"PlayLevelCompleteSound", PLAY(PlayLevelCompleteSound),
                 &SoundManager::levelComplete, Volume::Sound},
        PlayCase{"PlayLevelFailSound", PLAY(PlayLevelFailSound), &SoundManager::levelFail,
                 Volume::Sound},
        PlayCase{"PlaycoinSound", PLAY(PlaycoinSound), &SoundManager::coinSound, Volume::Sound},
        PlayCase{"PlayStampSound", PLAY(PlayStampSound), &SoundManager::stampSound, Volume::Sound},
        PlayCase{"PlayFlyTakeOffSound", PLAY(PlayFlyTakeOffSound), &SoundManager::flyTakeOff,
                 Volume::Sound},
        PlayCase{"PlayClaimRewardSound", PLAY(PlayClaimRewardSound), &SoundManager::claimReward,
                 Volume::Sound},
        PlayCase{"PlayScrollSound", PLAY(PlayScrollSound), &SoundManager::scrollSound,
                 Volume::Sound},
        PlayCase{"PlayMetalSound", PLAY(PlayMetalSound), &SoundManager::metalSound, Volume::Sound}),
    [](const auto& info) { return std::string(info.param.name); });

#undef PLAY_ON
#undef PLAY

// The operations in this table share the signature void(bool), so a plain member pointer is enough
// and no wrapper is needed.
struct SwitchOffCase {
    const char* name;
    void (SoundManager::*op)(bool);
    SourceField source;
    bool pauses; // otherwise it stops
};

void PrintTo(const SwitchOffCase& c, std::ostream* out) {
    *out << c.name;
}

class SwitchOff : public SoundManagerTest, public ::testing::WithParamInterface<SwitchOffCase> {};

// Pausing and stopping both end isPlaying(), so the test tells them apart by isPaused() and by the
// playback position.
TEST_P(SwitchOff, FalsePausesOrStops) {
    const SwitchOffCase& c = GetParam();
    SoundManager& manager = start();
    (manager.*c.op)(true);
    // Ten frames are about 0.17 s of the 1 s clip: the position has left zero, so a rewind can be
    // seen, and the clip has not ended by itself.
    frames(10);

    (manager.*c.op)(false);

    engine::AudioSource& s = source(c.source);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.isPaused(), c.pauses);
    EXPECT_EQ(s.playbackTime() > 0.0, c.pauses); // a stop rewinds, a pause keeps the place
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SwitchOff,
    ::testing::Values(
        SwitchOffCase{"SetMainMenuMusic", &SoundManager::SetMainMenuMusic, &SoundManager::mm, true},
        SwitchOffCase{"SetSelectionScreenMusic", &SoundManager::SetSelectionScreenMusic,
                      &SoundManager::ss, true},
        SwitchOffCase{"SetGp", &SoundManager::SetGp, &SoundManager::gp, true},
        SwitchOffCase{"PlayWarningBeepSound", &SoundManager::PlayWarningBeepSound,
                      &SoundManager::warningBeep, true},
        SwitchOffCase{"PlaySparkSound", &SoundManager::PlaySparkSound, &SoundManager::spark, true},
        SwitchOffCase{"PlayRobotOffSound", &SoundManager::PlayRobotOffSound,
                      &SoundManager::robotOff, true},
        SwitchOffCase{"SetIgnitionFailureSound", &SoundManager::SetIgnitionFailureSound,
                      &SoundManager::ignitionFailure, true},
        SwitchOffCase{"SetCarEngineSound", &SoundManager::SetCarEngineSound,
                      &SoundManager::carEngine, true},
        SwitchOffCase{"SetMiniGunFiredSound", &SoundManager::SetMiniGunFiredSound,
                      &SoundManager::miniGunFireSound, false},
        SwitchOffCase{"SetRocketFiredSound", &SoundManager::SetRocketFiredSound,
                      &SoundManager::rocketFireSound, false}),
    [](const auto& info) { return std::string(info.param.name); });

// SetMiniGunFiredSound(true) may be called again and again while the gun fires. It has to leave a
// playing clip alone, or the sound would restart at every frame and never get past its beginning.
TEST_F(SoundManagerTest, MinigunKeepsAPlayingSoundAndStartsAgainOnceItHasEnded) {
    SoundManager& manager = start();
    engine::AudioSource& gun = source(&SoundManager::miniGunFireSound);

    manager.SetMiniGunFiredSound(true);
    for (int i = 0; i < 30; ++i) { // the minigun calls it every frame
        frames(1);
        manager.SetMiniGunFiredSound(true);
    }
    EXPECT_EQ(gun.playCount(), 1);
    // With the 30 frames above this makes 70 frames, about 1.17 s.
    frames(40); // the 1 s clip ends
    ASSERT_FALSE(gun.isPlaying());
    manager.SetMiniGunFiredSound(true);
    EXPECT_EQ(gun.playCount(), 2);
}

// Once levelCompleted is set, SetMiniGunFiredSound does nothing in either direction: false leaves
// the running sound alone and true does not start a new one.
TEST_F(SoundManagerTest, MinigunAfterLevelCompletedNeitherStartsNorStops) {
    SoundManager& manager = start();
    engine::AudioSource& gun = source(&SoundManager::miniGunFireSound);
    manager.SetMiniGunFiredSound(true);
    manager.levelCompleted = true;

    manager.SetMiniGunFiredSound(false);
    EXPECT_TRUE(gun.isPlaying());

    // Stopped directly on the source, because the manager no longer does it; otherwise the next
    // call could be ignored just for finding the sound still playing.
    gun.stop();
    manager.SetMiniGunFiredSound(true);
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_EQ(gun.playCount(), 1);
}

// Unlike the minigun, the rocket does not start again when its clip has ended. The first play sets
// playRocketSoundOnce, and further calls with true are ignored until that flag is cleared from
// outside.
TEST_F(SoundManagerTest, RocketPlaysOncePerEnablingOfTheLauncher) {
    SoundManager& manager = start();
    engine::AudioSource& rocket = source(&SoundManager::rocketFireSound);

    manager.SetRocketFiredSound(true);
    // 70 frames are about 1.17 s, so the count of 1 below comes from the flag and not from a clip
    // that is still playing.
    frames(70); // the first rocket's sound has ended
    manager.SetRocketFiredSound(true);
    EXPECT_EQ(rocket.playCount(), 1);
    EXPECT_TRUE(manager.playRocketSoundOnce);

    manager.playRocketSoundOnce = false; // the HUD enables the launcher again
    manager.SetRocketFiredSound(true);
    EXPECT_EQ(rocket.playCount(), 2);
}

// oneShots is the total expected after two calls: 2 when the shot can be heard, and 0 when the
// effects volume is zero or the player has died.
struct EnemyShotCase {
    const char* name;
    float soundValue;
    bool playerDied;
    int oneShots;
};

class EnemyShot : public SoundManagerTest, public ::testing::WithParamInterface<EnemyShotCase> {};

// Two factors are at work. The source's volume becomes a third of the effects volume, and the
// one-shot is played with that value times 0.2. For 0.9 this gives a source volume of 0.3 and a
// one-shot volume of 0.06.
TEST_P(EnemyShot, PlaysAOneShotAtAThirdOfTheEffectsVolumeScaledByAFifth) {
    const EnemyShotCase& c = GetParam();
    engine.prefs().setFloat(MySaveKeys::fxValue, c.soundValue);
    SoundManager& manager = start();
    // Set after start() and before the first shot, since the flag is a field of the manager and
    // not a stored value.
    manager.playerDied = c.playerDied;
    engine::AudioSource& shot = source(&SoundManager::enemyFireSound);

    // Called twice without a frame between them, so a second shot must be counted even while the
    // first may still be sounding.
    manager.PlayEnemyFireSound();
    manager.PlayEnemyFireSound();

    EXPECT_EQ(shot.oneShotCount(), c.oneShots);
    // One-shots are counted apart from normal plays, so an implementation that used play() would
    // fail here.
    EXPECT_EQ(shot.playCount(), 0);
    if (c.oneShots > 0) {
        EXPECT_FLOAT_EQ(shot.volume, c.soundValue / 3.0f);
        EXPECT_NEAR(shot.lastOneShotVolume(), c.soundValue / 3.0f * 0.2f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, EnemyShot,
                         ::testing::Values(EnemyShotCase{"Audible", 0.9f, false, 2},
                                           EnemyShotCase{"EffectsMuted", 0.0f, false, 0},
                                           EnemyShotCase{"AfterPlayerDied", 0.9f, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pitch has to come from engine.random(), so that a run with a known seed can be repeated. A
// second generator with the same seed predicts each value.
TEST_F(SoundManagerTest, EnemyShotPitchComesFromTheGameGeneratorWithinRange) {
    SoundManager& manager = start();
    engine::AudioSource& shot = source(&SoundManager::enemyFireSound);
    // Seeded after start(), so that numbers drawn during start-up, if there were any, could not
    // shift the sequence.
    engine.random().seed(7);
    engine::Random replay(7);

    std::set<float> pitches;
    for (int i = 0; i < 200; ++i) {
        manager.PlayEnemyFireSound();
        // Holds only while a shot draws exactly one number from the game generator. A further draw
        // in PlayEnemyFireSound would put the two generators out of step from the next shot on.
        EXPECT_FLOAT_EQ(shot.pitch, replay.range(0.86f, 1.0f));
        EXPECT_GE(shot.pitch, 0.86f);
        EXPECT_LE(shot.pitch, 1.0f);
        pitches.insert(shot.pitch);
    }
    // Guards against a pitch that stays in range but hardly varies; 200 shots must give more than
    // 100 different values.
    EXPECT_GT(pitches.size(), 100u);
}

// The manager is added to a bare object and none of its source fields are assigned, so these calls
// must get by without a source. The slider must still store its value.
TEST_F(SoundManagerTest, MissingSourcesAreSkipped) {
    auto& object = engine.createObject("Bare");
    SoundManager& manager = object.addComponent<SoundManager>();

    manager.SetGp(true);
    manager.SetGp(false);
    manager.SetMiniGunFiredSound(true);
    manager.SetRocketFiredSound(false);
    manager.PlayEnemyFireSound();
    manager.musicValueChanged(0.5f);

    EXPECT_FLOAT_EQ(engine.prefs().getFloat(MySaveKeys::musicValue, -1.0f), 0.5f);
}

// A manager clears instance on destruction only if instance still refers to it. Without that
// check, an old scene's manager going away would leave the new scene with none.
TEST_F(SoundManagerTest, DestroyingAnOlderManagerLeavesTheCurrentOne) {
    SoundManager& older = start();
    SoundManager& newer = start();
    ASSERT_EQ(SoundManager::instance, &newer);

    older.gameObject().destroy();
    // No frame is stepped between destroy() and the check, so instance has to be right as soon as
    // destroy() returns.
    EXPECT_EQ(SoundManager::instance, &newer);
    newer.gameObject().destroy();
    EXPECT_EQ(SoundManager::instance, nullptr);
}

// Does by name what start() does through member pointers: creates the component, fills its fields
// and calls its operations from registry data. The kSources names therefore have to match the
// registered field names exactly.
TEST_F(SoundManagerTest, SceneDataWiresSourcesAndSlidersThroughTheRegistry) {
    const engine::ComponentType* type = engine::ComponentRegistry::instance().find("SoundManager");
    ASSERT_NE(type, nullptr);
    auto& object = engine.createObject("FromScene");
    object.setActive(false);
    engine::Component* created = &object.addComponent(type->create());
    auto& manager = static_cast<SoundManager&>(*created);
    for (std::size_t i = 0; i < kSources.size(); ++i) {
        const engine::FieldInfo* field = type->field(kSources[i].first);
        ASSERT_NE(field, nullptr) << kSources[i].first;
        ASSERT_TRUE(field->findComponent);
        // findComponent picks the matching component from a game object, and set() receives the
        // address of that pointer, not the pointer itself.
        engine::Component* found = field->findComponent(sources[i]->gameObject());
        field->set(manager, &found);
    }
    object.setActive(true);

    // The slider value travels as an engine::Argument, while the button operation takes an empty
    // one.
    type->operation("musicValueChanged")->invoke(manager, engine::Argument(0.4f));
    type->operation("PlayButtonClickSound")->invoke(manager, {});

    EXPECT_FLOAT_EQ(source(&SoundManager::mm).volume, 0.4f);
    EXPECT_EQ(source(&SoundManager::buttonClickSound).playCount(), 1);
    // Nothing was stored for the effects, so the click plays at the default 0.8, untouched by the
    // music value of 0.4.
    EXPECT_FLOAT_EQ(source(&SoundManager::buttonClickSound).volume, 0.8f);
}

} // namespace
