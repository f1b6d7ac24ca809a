/*
 * Checks what an engine's audio sources sound like by rendering samples and measuring them. Each
 * logic frame keeps one order: the engine steps, update mirrors its sources, and render then
 * yields the samples. The helper listen runs that loop and boils the output down to loudness, peak
 * and sign changes, while stats() shows which voices and clips are in use. Most tests render
 * through a loopback device and skip where OpenAL has none; the last one covers a machine without
 * a sound device.
 */
#include "window/audio/SoundOutput.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/ContentGame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using window::SoundOutput;

constexpr int kRate = 44100;
// 44100 / 60 = 735 without a remainder, so the rendered sound keeps step with engine time.
constexpr int kFrameSamples = kRate / 60;

// What one stretch of rendered output sounded like.
struct Heard {
    // Taken over both channels together, as is the peak.
    double rms = 0.0;
    float peak = 0.0f;
    int crossings = 0; // sign changes of the left channel
};

// `n` logic frames, each followed by the sound update and a frame's worth of samples.
Heard listen(engine::Engine& engine, SoundOutput& sound, int n) {
    // Left and right samples alternate, hence two floats for each sample frame.
    std::vector<float> out(std::size_t(2 * kFrameSamples));
    double sum = 0.0;
    Heard heard;
    float previous = 0.0f;
    for (int f = 0; f < n; ++f) {
        engine.step(1.0 / 60.0);
        sound.update(engine);
        sound.render(out.data(), kFrameSamples);
        for (int i = 0; i < kFrameSamples; ++i) {
            const float left = out[std::size_t(2 * i)];
            for (float v : {left, out[std::size_t(2 * i + 1)]}) {
                sum += double(v) * v;
                heard.peak = std::max(heard.peak, std::fabs(v));
            }
            // previous holds the last sample that was not zero, so zeros between two signs do not
            // hide or double a crossing: 0.2, 0, -0.1 crosses once. The first nonzero sample of a
            // stretch counts as well, because previous starts at 0.
            if ((left > 0.0f && previous <= 0.0f) || (left < 0.0f && previous >= 0.0f))
                ++heard.crossings;
            if (left != 0.0f)
                previous = left;
        }
    }
    // max keeps n = 0 from dividing by zero.
    heard.rms = std::sqrt(sum / (2.0 * kFrameSamples * std::max(n, 1)));
    return heard;
}

// A real engine whose every logic frame is mirrored and rendered through a loopback device.
class SoundOutputTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the tests can use sound
    // without asking whether it opened.
    void SetUp() override {
        sound = SoundOutput::loopback(engine.log(), kRate);
        if (!sound->open())
            GTEST_SKIP() << "this OpenAL has no loopback device";
    }

    // Gives the source an object of its own and leaves it stopped. The engine owns the object, so
    // the reference must not be used once the object has been destroyed and freed.
    engine::AudioSource& addSource(const std::string& clip, float clipLength, bool loop = false) {
        auto& object = engine.createObject(clip);
        auto& source = object.addComponent<engine::AudioSource>();
        source.clip = clip;
        source.clipLength = clipLength;
        source.loop = loop;
        return source;
    }
    Heard frames(int n) { return listen(engine, *sound, n); }

    // Declared ahead of sound so that it is destroyed after it: sound was given this engine's log.
    engine::Engine engine;
    std::unique_ptr<SoundOutput> sound;
};

constexpr double kAudible = 0.01; // RMS of a clip playing at full volume is far above this
constexpr float kSilent = 1e-5f;  // peak of a stretch with nothing playing

TEST_F(SoundOutputTest, APlayingSourceSoundsInEitherScene) {
    engine::AudioSource& engineLoop = addSource("carEngine", 60.0f, true);
    engineLoop.play();
    const Heard active = frames(3);
    EXPECT_GT(active.rms, kAudible);

    // Stopped first, so that what is heard next can only come from the kept source.
    engineLoop.stop();
    frames(2);
    engine::AudioSource& kept = addSource("mm", 60.0f, true);
    engine.keepAcrossLoads(kept.gameObject());
    kept.play();
    EXPECT_GT(frames(3).rms, kAudible);
    EXPECT_EQ(sound->stats().voices, 1);
}

TEST_F(SoundOutputTest, WhatSilencesAPlayingSourceSilencesItsSound) {
    struct Case {
        const char* name;
        std::function<void(engine::AudioSource&)> silence;
        bool keepsVoice; // paused or muted: the AL source stays with it
    };
    const std::vector<Case> cases = {
        {"pause", [](engine::AudioSource& s) { s.pause(); }, true},
        {"stop", [](engine::AudioSource& s) { s.stop(); }, false},
        {"volume0", [](engine::AudioSource& s) { s.volume = 0.0f; }, true},
        {"pitch0", [](engine::AudioSource& s) { s.pitch = 0.0f; }, true},
        {"deactivate", [](engine::AudioSource& s) { s.gameObject().setActive(false); }, false},
        {"destroy", [](engine::AudioSource& s) { s.gameObject().destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a clip name of its own, so the reuse checked at the end is that of the AL
        // source and not of a clip.
        engine::AudioSource& source = addSource(std::string("carEngine_") + c.name, 60.0f, true);
        source.play();
        ASSERT_GT(frames(3).rms, kAudible);

        c.silence(source);
        frames(2); // room for the mixer's short fade
        EXPECT_LT(frames(5).peak, kSilent);
        EXPECT_EQ(sound->stats().voices, c.keepsVoice ? 1 : 0);
        // A voice still held here would be counted in the next case. The frame after it lets
        // update see that the object has gone.
        if (c.keepsVoice)
            source.gameObject().destroy();
        frames(1);
    }
    // Every source above took the AL source the one before it let go.
    EXPECT_EQ(sound->stats().made, 1);
}

// Objects come from a block pool, so a source made right after one is freed takes its place.
TEST_F(SoundOutputTest, ASourceAtAFreedSourcesAddressIsANewSource) {
    engine::AudioSource& old = addSource("carEngine", 60.0f, true);
    old.play();
    frames(2);
    // Taken before the destroy, so that the later comparison does not touch the freed object.
    const void* address = &old;
    old.gameObject().destroy();
    engine.step(1.0 / 60.0); // freed at the end of this frame, unseen by the sound
    engine::AudioSource& fresh = addSource("coinSound", 0.25f);
    if (static_cast<const void*>(&fresh) != address)
        GTEST_SKIP() << "the new source got another address";
    fresh.play();
    frames(1);
    // One clip for carEngine and one for coinSound; taking the new source for the old one would
    // leave the count at 1.
    EXPECT_EQ(sound->stats().clips, 2) << "the new source's clip was never started";
    // 20 frames are 0.33 s, longer than the 0.25 s clip.
    frames(20);
    EXPECT_LT(frames(5).peak, kSilent);
    EXPECT_EQ(sound->stats().voices, 0);
}

TEST_F(SoundOutputTest, PauseHoldsThePlaceAndPlayStartsAgainFromTheTop) {
    engine::AudioSource& source = addSource("blastSound", 1.0f);
    source.play();
    // The first four frames catch the bang. After 20 more, the next measurement starts 24 / 60 =
    // 0.4 s into the clip.
    const Heard start = frames(4);
    frames(20);
    const Heard later = frames(4);
    source.pause();
    frames(10);
    source.unpause();
    const Heard resumed = frames(4);
    // An explosion dies away: resuming carries on where it was, not from the bang.
    EXPECT_GT(start.rms, 2.0 * later.rms);
    EXPECT_GT(resumed.rms, kSilent);
    // A restart from the top would come out near start.rms, as the play() below does.
    EXPECT_LT(resumed.rms, 0.8 * start.rms);

    source.play();
    const Heard again = frames(4);
    EXPECT_NEAR(again.rms, start.rms, 0.2 * start.rms);
}

TEST_F(SoundOutputTest, AClipThatDoesNotLoopEndsWithItsSource) {
    engine::AudioSource& source = addSource("coinSound", 0.25f);
    source.play();
    EXPECT_GT(frames(3).rms, kAudible);
    frames(15); // 0.3 s: past the clip's end
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(frames(5).peak, kSilent);
    EXPECT_EQ(sound->stats().voices, 0);
}

TEST_F(SoundOutputTest, AOneShotSoundsOnceOverThePlayingClipAndEnds) {
    engine::AudioSource& music = addSource("ss", 60.0f, true);
    engine::AudioSource& gun = addSource("jet_gun", 0.1f);
    // Turned down so that the shot clearly raises the RMS above the music's.
    music.volume = 0.2f;
    music.play();
    const Heard musicAlone = frames(3);

    gun.playOneShot(1.0f);
    const Heard withShot = frames(3);
    EXPECT_GT(withShot.rms, 1.5 * musicAlone.rms);
    EXPECT_TRUE(music.isPlaying());
    // A one-shot sounds without making its source count as playing.
    EXPECT_FALSE(gun.isPlaying());

    music.stop();
    frames(6); // 0.1 s clip, and the music's fade
    EXPECT_EQ(sound->stats().oneShots, 0);
    // The music has stopped and the gun is not playing, so any sound left could only be the shot.
    EXPECT_LT(frames(10).peak, kSilent) << "the one-shot sounded again";

    gun.playOneShot(0.0f);
    EXPECT_LT(frames(3).peak, kSilent) << "a one-shot at volume 0";
}

TEST_F(SoundOutputTest, PitchScalesTheRenderedFrequency) {
    for (const float pitch : {0.5f, 2.0f}) {
        SCOPED_TRACE(pitch);
        // The pitch is part of the name, so each round has its own clip. Its 2 s far outlast the
        // nine frames measured here.
        engine::AudioSource& source = addSource("testTone" + std::to_string(pitch), 2.0f);
        source.play();
        const Heard normal = frames(4);
        source.pitch = pitch;
        frames(1);
        const Heard shifted = frames(4);
        // With few crossings the ratio below would be too coarse: at 20, one more or less already
        // shifts it by 5%.
        ASSERT_GT(normal.crossings, 20);
        // Sign changes in equal stretches of time stand in for frequency. For pitch 2 the ratio
        // may lie between 1.7 and 2.3.
        EXPECT_NEAR(double(shifted.crossings) / normal.crossings, pitch, 0.15 * pitch);
        source.gameObject().destroy();
        frames(1);
    }
}

TEST_F(SoundOutputTest, SourcesSharingAClipShareItsBuffer) {
    for (int i = 0; i < 3; ++i)
        addSource("buttonClickSound", 1.0f).play();
    addSource("carCrash", 1.0f).play();
    frames(1);
    // Three sources use one clip and the fourth adds a second, yet each of the four has a voice of
    // its own.
    EXPECT_EQ(sound->stats().clips, 2);
    EXPECT_EQ(sound->stats().voices, 4);
}

// The stored volumes reach the sources through the manager; zero must mean silence.
TEST_F(SoundOutputTest, MutedVolumesOfTheSoundManagerAreSilent) {
    engine::AudioSource& menuMusic = addSource("mm", 60.0f, true);
    engine::AudioSource& click = addSource("buttonClickSound", 1.0f);
    engine::AudioSource& enemyFire = addSource("enemyFireSound", 1.0f);
    auto& object = engine.createObject("SoundManager");
    // Inactive while its fields are filled, so the manager becomes active with all three sources
    // in place.
    object.setActive(false);
    auto& manager = object.addComponent<SoundManager>();
    manager.mm = &menuMusic;
    manager.buttonClickSound = &click;
    manager.enemyFireSound = &enemyFire;
    object.setActive(true);

    manager.SetMainMenuMusic(true);
    EXPECT_GT(frames(3).rms, kAudible);
    manager.musicValueChanged(0.0f);
    frames(2);
    EXPECT_LT(frames(3).peak, kSilent);

    // The volume goes to zero before the sounds are started, so this covers starting muted, where
    // the music above was muted while playing.
    manager.soundValueChanged(0.0f);
    manager.PlayButtonClickSound();
    manager.PlayEnemyFireSound();
    EXPECT_LT(frames(3).peak, kSilent);
}

class SoundOutputContentTest : public fixtures::ContentGame {};

TEST_F(SoundOutputContentTest, TheMenuMusicPlaysAndALoadLetsGoOfTheOldScenesSources) {
    // Local to the test, so it is gone before the fixture's engine, whose log it uses.
    auto sound = SoundOutput::loopback(engine.log(), kRate);
    if (!sound->open())
        GTEST_SKIP() << "this OpenAL has no loopback device";
    enterMainMenu();
    ASSERT_NE(SoundManager::instance, nullptr);
    // A Ref and not a plain pointer: the load destroys the source, and the Ref then tests false
    // where a pointer would dangle.
    const engine::Ref<engine::AudioSource> menuMusic = SoundManager::instance->mm;
    ASSERT_TRUE(menuMusic && menuMusic->isPlaying());
    EXPECT_GT(listen(engine, *sound, 10).rms, kAudible);
    EXPECT_GE(sound->stats().voices, 1);

    ASSERT_TRUE(engine.loadScene("Splash"));
    listen(engine, *sound, 3);
    EXPECT_FALSE(menuMusic);
    EXPECT_EQ(sound->stats().voices, 0);
    EXPECT_LT(listen(engine, *sound, 3).peak, kSilent);
}

TEST(SoundOutputDefaultDeviceTest, WithoutASoundCardItSaysSoOnceAndStaysSilent) {
    engine::Engine engine;
    SoundOutput sound(engine.log());
    if (sound.open())
        GTEST_SKIP() << "this machine has a sound device";
    // A copy, so the comparison at the end sees whatever was logged in between.
    const std::vector<std::string> lines = engine.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No sound device: playing silently"), 1);

    auto& source = engine.createObject("Music").addComponent<engine::AudioSource>();
    source.clip = "gp";
    source.loop = true;
    source.play();
    engine.step(1.0 / 60.0);
    sound.update(engine);
    // Filled with ones, so each zero counted below was written by render: 32 sample frames of two
    // channels make 64 floats.
    std::vector<float> out(64, 1.0f);
    sound.render(out.data(), 32);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 64);
    EXPECT_EQ(sound.stats().voices, 0);
    EXPECT_EQ(engine.log().lines(), lines) << "playing without a device logs nothing more";
}

} // namespace
