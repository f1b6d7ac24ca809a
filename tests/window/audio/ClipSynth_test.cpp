/*
 * Checks the sounds synthesised from a clip's name and length: their level, length, looping and
 * joins. ClipSynth::make yields the samples, and recipeOf tells which kind of sound a name leads
 * to. One test takes its names and lengths from the audio sources in the game's scene files, read
 * once and kept; the others use fixed names.
 */
#include "window/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using window::ClipSynth;
using window::SynthClip;

// What one AudioSource node asks for; the file is kept so that a failure can name the scene.
struct SceneSound {
    std::string clip;
    float clipLength = 0.0f;
    bool loop = false;
    std::string file;
};

// Goes through the whole tree depth first, since a source may sit at any depth. A node that is
// itself a source is searched further too.
void collectSounds(const nlohmann::json& node, const std::string& file,
                   std::vector<SceneSound>& out) {
    if (node.is_object()) {
        // The contains check has to come first, because operator[] on a const object is undefined
        // for a missing key.
        if (node.value("type", "") == "AudioSource" && node.contains("clip"))
            out.push_back({node["clip"].get<std::string>(), node.value("clipLength", 0.0f),
                           node.value("loop", false), file});
        for (const auto& [key, value] : node.items())
            collectSounds(value, file, out);
    } else if (node.is_array()) {
        for (const auto& value : node)
            collectSounds(value, file, out);
    }
}

// Every audio source the game's scenes declare.
const std::vector<SceneSound>& contentSounds() {
    // The lambda runs on the first call and later calls share its result. If a file does not
    // parse, the exception leaves the static unset and the next call tries again.
    static const std::vector<SceneSound> sounds = [] {
        std::vector<SceneSound> found;
        const std::filesystem::path root = std::filesystem::path(IRONSHIFT_CONTENT_DIR) / "scenes";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                collectSounds(nlohmann::json::parse(in), entry.path().string(), found);
            }
        return found;
    }();
    return sounds;
}

// Root mean square of the samples from `from` up to but not including `to`; an empty range gives 0
// instead of a division by zero.
double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(x[i]) * x[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

TEST(ClipSynthTest, EverySceneClipIsAudibleInRangeAndLoopsWhereItsSourceLoops) {
    const auto& sounds = contentSounds();
    // With a wrong content path or a changed scene format the loop below would have nothing to
    // check and would pass.
    ASSERT_GT(sounds.size(), 20u) << "the scenes' audio sources were not found";
    for (const SceneSound& sound : sounds) {
        SCOPED_TRACE(sound.file + ": " + sound.clip);
        const SynthClip clip = ClipSynth::make(sound.clip, sound.clipLength);
        // Has to end the test: for an empty clip minmax_element returns end iterators, which must
        // not be dereferenced.
        ASSERT_FALSE(clip.samples.empty());
        const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        EXPECT_GT(std::max(-*low, *high), 0.3f);
        // The peak alone would accept a single loud sample in silence. One sample of 1.0 among
        // 44100 has an RMS of 1 / 210, about 0.0048, and fails here.
        EXPECT_GT(rms(clip.samples, 0, clip.samples.size()), 0.005);
        // A looping source on a one-shot clip would play it and then a long silence, over and
        // over; a one-shot source lasts exactly as long as the scene says.
        EXPECT_EQ(clip.loops, sound.loop);
        // collectSounds leaves the length at 0 where the scene gives none, so there is nothing to
        // compare. The tolerance is one sample, as a clip holds a whole number of them.
        if (!sound.loop && sound.clipLength > 0.0f) {
            EXPECT_NEAR(clip.seconds(), sound.clipLength, 1.0 / clip.sampleRate);
        }
    }
}

TEST(ClipSynthTest, TheSameNameGivesTheSameSamplesAndOtherNamesOtherSounds) {
    const SynthClip a = ClipSynth::make("gp", 60.0f);
    EXPECT_EQ(ClipSynth::make("gp", 60.0f).samples, a.samples);
    // Same recipe, different name: the name seeds the variation.
    const SynthClip b = ClipSynth::make("mm", 60.0f);
    // Without this, the difference below could come from two recipes and would say nothing about
    // the name.
    ASSERT_EQ(ClipSynth::recipeOf("gp"), ClipSynth::recipeOf("mm"));
    EXPECT_NE(b.samples, a.samples);
    EXPECT_NE(ClipSynth::make("enemy_jet_gun", 0.2f).samples,
              ClipSynth::make("jet_gun", 0.2f).samples);
}

TEST(ClipSynthTest, OneShotsTakeTheSceneLengthAndLoopsKeepTheirPeriod) {
    struct Case {
        const char* name;
        float clipLength;
        double seconds;
    };
    // 600 s is past the cap, so that clip ends at kMaxOneShotSeconds; the other lengths are taken
    // as given.
    for (const Case c : {Case{"blastSound", 1.0f, 1.0}, Case{"jet_gun", 0.1f, 0.1},
                         Case{"robot_conversion", 2.0f, 2.0}, Case{"coinSound", 0.25f, 0.25},
                         Case{"levelComplete", 600.0f, ClipSynth::kMaxOneShotSeconds}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ClipSynth::make(c.name, c.clipLength).seconds(), c.seconds, 1e-4);
    }
    EXPECT_GT(ClipSynth::make("buttonClickSound", 0.0f).seconds(), 0.0);

    for (const char* name : {"carEngine", "warningBeep", "mm"}) {
        SCOPED_TRACE(name);
        const SynthClip placeholder = ClipSynth::make(name, 60.0f);
        EXPECT_TRUE(placeholder.loops);
        EXPECT_LE(placeholder.seconds(), 10.0);
        // A loop ignores the length it is asked for: 0.5 s and 60 s give the same samples.
        EXPECT_EQ(ClipSynth::make(name, 0.5f).samples, placeholder.samples);
    }
}

TEST(ClipSynthTest, LoopsJoinWithoutAClickOrAGap) {
    struct Case {
        const char* name;
        bool steady; // sounds all through; the others are beats with rests between them
    };
    for (const Case c :
         {Case{"gp", true}, Case{"mm", true}, Case{"ss", true}, Case{"carEngine", true},
          Case{"flying", true}, Case{"robotOff", true}, Case{"miniGunFireSound", false},
          Case{"ignitionFailure", false}, Case{"warningBeep", false}, Case{"spark", false}}) {
        SCOPED_TRACE(c.name);
        const SynthClip clip = ClipSynth::make(c.name, 60.0f);
        const std::vector<float>& x = clip.samples;
        ASSERT_TRUE(clip.loops);
        ASSERT_GT(x.size(), 1000u);
        std::vector<float> steps;
        for (std::size_t i = 1; i < x.size(); ++i)
            steps.push_back(std::fabs(x[i] - x[i - 1]));
        // A position in the steps, not yet a value: it holds the 99th percentile only once
        // nth_element has run. With 1001 steps it is index 1001 * 99 / 100 = 990.
        const auto usual = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), usual, steps.end());
        // The jump from the last sample back to the first is no bigger than the clip's own.
        EXPECT_LE(std::fabs(x.front() - x.back()), *usual);
        // A beat may rest right at the seam, so the loudness check below would not hold for it.
        if (!c.steady)
            continue;
        // Neither side of the seam fades out: 20 ms each side carry comparable sound.
        const std::size_t edge = std::size_t(0.02 * clip.sampleRate);
        const double whole = rms(x, 0, x.size());
        EXPECT_GT(rms(x, 0, edge), 0.25 * whole);
        EXPECT_GT(rms(x, x.size() - edge, x.size()), 0.25 * whole);
    }
}

// A one-shot that began or ended away from zero would jump from or to silence, which is heard as a
// click.
TEST(ClipSynthTest, OneShotsStartAndEndAtRest) {
    for (const char* name : {"blastSound", "enemyFireSound", "buttonClickSound", "coinSound",
                             "ouch", "rocketFireSound", "metalSound", "robot_conversion"}) {
        SCOPED_TRACE(name);
        const SynthClip clip = ClipSynth::make(name, 1.0f);
        ASSERT_FALSE(clip.loops);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
    }
}

TEST(ClipSynthTest, RecipeComesFromTheWordsOfTheName) {
    struct Case {
        const char* name;
        const char* recipe;
    };
    // Several names hold words of more than one kind, and these cases pin which one wins: "Fire"
    // gives a gunshot in enemyFireSound, but a whoosh after "rocket" and a rattle after "miniGun".
    // Short names count only as a whole, so "mmm" is a tone although "mm" shares the recipe of
    // "gp".
    for (const Case c :
         {Case{"flyTakeOff", "whoosh"}, Case{"robotOff", "hum"}, Case{"rocket_blast", "explosion"},
          Case{"rocketFireSound", "whoosh"}, Case{"miniGunFireSound", "rattle"},
          Case{"enemyFireSound", "gunshot"}, Case{"enemy_jet_gun", "gunshot"},
          Case{"enemyDieSound", "explosion"}, Case{"carEngine", "engine"},
          Case{"dialogueBox", "click"}, Case{"gp", "music"}, Case{"Gameplay_Music2", "music"},
          Case{"mmm", "tone"}, Case{"", "tone"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipSynth::recipeOf(c.name), c.recipe);
    }
}

} // namespace
