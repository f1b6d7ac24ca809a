/*
 * Plays the scripted level scenes of the MissionScenarios scene frame by frame and checks the gaps
 * between their visible moments. A test opens a level, registers named conditions with watch, and
 * calls run, which notes the clock time at which each condition first holds; between then gives
 * the gap of two moments. Gaps are measured from events, mostly from the scene appearing, and not
 * from the load, because the level's root goes active only about five seconds in. Static channels
 * are counted through small listener classes that unsubscribe when they go out of scope.
 */
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "levels/AccidentHandler.h"
#include "levels/AmbulanceHandler.h"
#include "levels/HiestHandler.h"
#include "levels/PersonHitHandler.h"
#include "levels/RoofTopFireHandler.h"
#include "levels/TriosLevelHandler.h"
#include "levels/petrolPumpBlastHandler.h"
#include "platform/waypoints/WaypointFollower.h"
#include "state/GameConstants.h"

#include "fixtures/ContentGame.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the raises of a channel without arguments.
class Raises : public engine::Tracked {
public:
    explicit Raises(engine::Channel<>& channel) : channel_(channel) {
        channel_.add(this, &Raises::hit);
    }
    // Unsubscribes because the channel is a static of a handler class and outlives the test.
    ~Raises() override { channel_.remove(this, &Raises::hit); }
    void hit() { ++count; }
    int count = 0;

private:
    engine::Channel<>& channel_;
};

// A level of the scenario test scene, run frame by frame, noting when things first happen.
class Scenario : public fixtures::ContentGame {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // Moments are sampled once per frame and a wait may end a frame late, so a gap of two such
    // moments can be off by up to two frames.
    static constexpr double kTolerance = 2.0 * kFrame;

    // The globals are set before the load that reads them. The root prefix is rebuilt for the
    // level, so paths in the tests are relative to it. A failed ASSERT leaves this method only,
    // not the calling test.
    void open(int level) {
        GameConstants::currentLevel = level;
        GameConstants::PlayLevel = true;
        ASSERT_TRUE(engine.loadScene("MissionScenarios"));
        root = "LevelHandler/Level" + std::to_string(level) + "/";
    }
    // Gives null when the object does not exist, so a mistyped path shows up as a null pointer at
    // the caller.
    template <class T> T* at(const std::string& path) {
        engine::GameObject* object = engine.find(root + path);
        return object ? object->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) { return active(root + path); }

    // Adds a moment to watch for: the first frame `happened` holds.
    void watch(const std::string& name, std::function<bool()> happened) {
        watched.push_back({name, std::move(happened)});
    }
    // Runs `s` seconds, noting the game time of each watched moment.
    void run(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) {
            engine.step(kFrame);
            clock += kFrame;
            for (const auto& [name, happened] : watched)
                if (!seen.count(name) && happened())
                    seen[name] = clock;
        }
    }
    // Seconds from one watched moment to another; fails if either did not happen.
    double between(const std::string& from, const std::string& to) {
        EXPECT_TRUE(seen.count(from)) << from << " never happened";
        EXPECT_TRUE(seen.count(to)) << to << " never happened";
        // The counts are tested before indexing because operator[] would add a missing name with
        // time 0 and make it look as if it had happened.
        return seen.count(from) && seen.count(to) ? seen[to] - seen[from] : -1.0;
    }

    std::string root;
    double clock = 0.0;
    std::vector<std::pair<std::string, std::function<bool()>>> watched;
    std::map<std::string, double> seen;
};

TEST_F(Scenario, AccidentCrashSoundLeadsTheHitAndTheWreckFollowsIt) {
    open(2);
    Raises objective(AccidentHandler::ShowLevelObjective);
    watch("scene", [&] { return shown("Scene"); });
    watch("engine", [&] {
        return engine.find("Audio/carEngine")->getComponent<engine::AudioSource>()->isPlaying();
    });
    watch("drive", [&] { return at<WaypointFollower>("SlowCar")->isMoving(); });
    watch("crash", [&] {
        return engine.find("Audio/carCrash")->getComponent<engine::AudioSource>()->isPlaying();
    });
    watch("hit", [&] { return shown("HitParticle"); });
    watch("objective", [&] { return objective.count > 0; });
    // The scene appears at about 5 s and the objective follows 1 + 2 + 1 = 4 s later, so 12 s
    // leave room to catch a second raise in the count below.
    run(12.0);
    EXPECT_NEAR(between("scene", "engine"), 0.0, kTolerance);
    EXPECT_NEAR(between("scene", "drive"), 1.0, kTolerance); // timeDelay
    EXPECT_NEAR(between("drive", "crash"), 1.5, kTolerance); // timeOfHit - 0.5
    EXPECT_NEAR(between("drive", "hit"), 2.0, kTolerance);   // timeOfHit
    EXPECT_NEAR(between("hit", "objective"), 1.0, kTolerance);
    EXPECT_EQ(objective.count, 1);
    // The engine sound has to be stopped by the scene, and the staged cars, camera and particles
    // hidden, once the wreck and the spot take over.
    EXPECT_FALSE(engine.find("Audio/carEngine")->getComponent<engine::AudioSource>()->isPlaying());
    for (const char* path : {"DamagedCar", "DyingPerson", "Spot"})
        EXPECT_TRUE(shown(path)) << path;
    for (const char* path : {"CutSceneCam", "FastCar", "SlowCar", "HitParticle"})
        EXPECT_FALSE(shown(path)) << path;
}

TEST_F(Scenario, AccidentWithAHitSoonerThanTheLeadPlaysTheCrashAtOnceAndKeepsTheHitMoment) {
    open(2);
    // Changed after the load but before the scene starts. The sound's lead is 0.5 s, so its start
    // would fall at 0.2 - 0.5 = -0.3 s; it is played at once and the hit stays at 0.2 s, not at
    // 0.5 s.
    at<AccidentHandler>("Scene")->timeOfHit = 0.2f;
    watch("drive", [&] { return at<WaypointFollower>("SlowCar")->isMoving(); });
    watch("crash", [&] {
        return engine.find("Audio/carCrash")->getComponent<engine::AudioSource>()->isPlaying();
    });
    watch("hit", [&] { return shown("HitParticle"); });
    run(9.0);
    EXPECT_NEAR(between("drive", "crash"), 0.0, kTolerance);
    EXPECT_NEAR(between("drive", "hit"), 0.2, kTolerance);
}

TEST_F(Scenario, AmbulanceStuttersTwiceThenStopsAndIsReplaced) {
    open(3);
    Raises objective(AmbulanceHandler::ShowLevelObjective);
    auto* ambulance = at<WaypointFollower>("Ambulance");
    std::vector<std::pair<double, WaypointFollower::State>> states;
    watch("scene", [&] { return shown("Scene"); });
    watch("objective", [&] { return objective.count > 0; });
    // Steps one frame at a time and notes the follower's state when it differs from the last one
    // noted, which gives a list of changes and not one entry per frame.
    for (int i = 0, n = 60 * 16; i < n; ++i) {
        run(kFrame);
        if (ambulance && shown("Scene") &&
            (states.empty() || states.back().second != ambulance->state()))
            states.emplace_back(clock, ambulance->state());
    }
    // Has to stop the test here, since indexing a missing name would give a start of 0.
    ASSERT_TRUE(seen.count("scene"));
    const double start = seen["scene"];
    using S = WaypointFollower::State;
    // Seconds since the scene appeared: five seconds of driving, two stops of 0.2 s with 0.2 s of
    // driving after each, then a final stop. Paused and Idle are distinct: the last stop ends the
    // route and the earlier ones do not.
    const std::vector<std::pair<double, S>> expected = {{0.0, S::Moving}, {5.0, S::Paused},
                                                        {5.2, S::Moving}, {5.4, S::Paused},
                                                        {5.6, S::Moving}, {5.8, S::Idle}};
    // The loop below indexes both lists with one counter, so unequal lengths must end the test.
    ASSERT_EQ(states.size(), expected.size());
    // Each wait may end up to a frame late, so gaps are checked step by step.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(states[i].second, expected[i].second) << i;
        const double since = i ? states[i].first - states[i - 1].first : states[i].first - start;
        const double wanted = i ? expected[i].first - expected[i - 1].first : expected[i].first;
        EXPECT_NEAR(since, wanted, kTolerance) << i;
    }
    // The hand-over is 3 s after the final stop at 5.8 s. The tolerance is wider because this gap
    // spans several waits, whose late frames add up.
    EXPECT_NEAR(between("scene", "objective"), 8.8, 4 * kFrame);
    EXPECT_FALSE(shown("Ambulance"));
    for (const char* path : {"Patient", "AmbulanceDriver", "DummyAmbulance", "Spot"})
        EXPECT_TRUE(shown(path)) << path;
}

TEST_F(Scenario, PetrolPumpAndRoofTopFireHandOverAfterTheirWaits) {
    // The two scenes share one shape: show some objects, wait, then swap objects and raise the
    // objective once.
    struct Case {
        int level;
        engine::Channel<>& channel;
        double wait;
        std::vector<std::string> onAtStart, onAtEnd, offAtEnd;
    };
    const std::vector<Case> cases = {
        {4,
         petrolPumpBlastHandler::ShowLevelObjective,
         5.0,
         {"Explosion", "DamagedCar"},
         {"Spot"},
         {"RepairedCar", "CutSceneCam"}},
        {5,
         RoofTopFireHandler::ShowLevelObjective,
         4.0,
         {"DummyAmbulance", "DummyFireCar"},
         {"Characters", "RealAmbulance", "RealFireCar", "Spot"},
         {"CutSceneCam", "DummyAmbulance", "DummyFireCar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The names repeat in each round, and a name already noted would not be watched again. The
        // old conditions also refer to the previous round's listener, which is gone by now.
        seen.clear();
        watched.clear();
        open(c.level);
        Raises objective(c.channel);
        watch("scene", [&] { return shown("Scene"); });
        watch("objective", [&] { return objective.count > 0; });
        // Just past the activation of the level's root, so the objects shown at the start are
        // checked well before the 4 or 5 s wait ends.
        run(5.2);
        for (const auto& path : c.onAtStart)
            EXPECT_TRUE(shown(path)) << path;
        run(6.0);
        EXPECT_NEAR(between("scene", "objective"), c.wait, kTolerance);
        EXPECT_EQ(objective.count, 1);
        for (const auto& path : c.onAtEnd)
            EXPECT_TRUE(shown(path)) << path;
        for (const auto& path : c.offAtEnd)
            EXPECT_FALSE(shown(path)) << path;
    }
}

TEST_F(Scenario, PersonHitHoldsTheTrafficCarBackAndStopsEverythingAtTheHit) {
    open(6);
    Raises objective(PersonHitHandler::ShowLevelObjective);
    // The test starts the wheels itself, so that finding them still at the end proves the scene
    // stopped them.
    for (const char* wheel : {"HitCar/Wheel0", "HitCar/Wheel1"})
        at<engine::ClipPlayer>(wheel)->play("spin");
    auto* walker = at<WaypointFollower>("WalkingPerson");
    watch("scene", [&] { return shown("Scene"); });
    watch("walk", [&] { return walker->isMoving(); });
    watch("stumble", [&] { return at<engine::Animator>("WalkingPerson")->getBool("Stumble"); });
    watch("ouch", [&] {
        return engine.find("Audio/ouch")->getComponent<engine::AudioSource>()->isPlaying();
    });
    watch("objective", [&] { return objective.count > 0; });
    watch("traffic back", [&] { return shown("TrafficCar"); });
    // The scene is up by now, and the traffic car must be held back until the objective is
    // announced.
    run(5.1);
    EXPECT_FALSE(shown("TrafficCar"));
    run(12.0);
    EXPECT_NEAR(between("scene", "walk"), 1.0, kTolerance);
    EXPECT_NEAR(between("walk", "stumble"), 2.0, kTolerance);
    EXPECT_NEAR(between("walk", "ouch"), 2.0, kTolerance);
    // The walk starts 1 s into the scene, the hit comes 2 s later and the hand-over 6 s after
    // that, 9 s in all, which fits the 12 s just run.
    EXPECT_NEAR(between("stumble", "objective"), 6.0, kTolerance);
    EXPECT_NEAR(between("objective", "traffic back"), 0.0, kTolerance);
    EXPECT_EQ(walker->state(), WaypointFollower::State::Idle);
    for (const char* wheel : {"HitCar/Wheel0", "HitCar/Wheel1"})
        EXPECT_FALSE(at<engine::ClipPlayer>(wheel)->isPlaying()) << wheel;
    EXPECT_FALSE(shown("WalkingPerson"));
    EXPECT_TRUE(shown("RealInjuredPerson"));
    EXPECT_TRUE(shown("Spot"));
}

TEST_F(Scenario, DualHeistShootsTheOfficerAndHidesStagedOfficersExceptOnLevels12And13) {
    struct Case {
        int level;
        bool shot;
        bool stagedStay;
    };
    // Level 8 shows the shooting and clears the staged officers. Level 12 does neither. Level 13
    // skips the shooting but still clears them, so the two choices are independent.
    for (const Case& c : {Case{8, true, false}, Case{12, false, true}, Case{13, false, false}}) {
        SCOPED_TRACE(c.level);
        seen.clear();
        watched.clear();
        open(c.level);
        Raises objective(HiestHandler::ShowLevelObjective);
        bool shot = false;
        watch("scene", [&] { return shown("Scene"); });
        watch("station", [&] { return shown("Scene") && !shown("DummyCriminals"); });
        // The result is kept in a local flag because a missing shot is correct for two of the
        // levels, whereas between would report it as a failure.
        watch("shot", [&] {
            shot = shot || at<engine::ClipPlayer>("Officer")->isPlaying("GotShot");
            return shot;
        });
        run(5.1);
        EXPECT_EQ(objective.count, 1); // at once on activation
        EXPECT_TRUE(shown("RealCriminals"));
        run(4.0); // the police car reaches the station 2 s in, the gate 2 s later
        // The first raise came on activation; the second belongs to the end of the scene, so a
        // dual heist announces its objective twice.
        EXPECT_EQ(objective.count, 2);
        // This moment depends on the police car arriving and not on a plain timer, hence the wider
        // tolerance.
        EXPECT_NEAR(between("scene", "station"), 2.0, 0.1);
        EXPECT_EQ(shot, c.shot);
        EXPECT_EQ(shown("DummyOfficers"), c.stagedStay);
        EXPECT_TRUE(shown("RealOfficers"));
        EXPECT_FALSE(shown("CutSceneCam"));
        EXPECT_TRUE(shown("Spot"));
    }
}

// Records each announced pick-up point with the fade's alpha at that moment.
class PickUpAnnouncements : public engine::Tracked {
public:
    explicit PickUpAnnouncements(const engine::Image* image) : image_(image) {
        TriosLevelHandler::SetPickUpPosition.add(this, &PickUpAnnouncements::hit);
    }
    ~PickUpAnnouncements() override {
        TriosLevelHandler::SetPickUpPosition.remove(this, &PickUpAnnouncements::hit);
    }
    // The alpha is read during the raise, which shows how dark the screen was when the pick-up
    // point changed.
    void hit(engine::GameObject* point) { points.emplace_back(point, image_->color.a); }
    std::vector<std::pair<engine::GameObject*, float>> points;

private:
    const engine::Image* image_;
};

// Covers two stages: the timed shooting and escape up to the objective, then the fade that hides
// the swap to the second civilian and pick-up point.
TEST_F(Scenario, ThreePersonSceneRunsItsCriminalsOffAndFadesRoundTheSecondPickUpPoint) {
    open(7);
    Raises objective(TriosLevelHandler::ShowLevelObjective);
    Raises exits(TriosLevelHandler::OnExitPickingPosition);
    auto* black = at<engine::Image>("Black");
    ASSERT_NE(black, nullptr);
    PickUpAnnouncements announced(black);
    watch("scene", [&] { return shown("Scene"); });
    watch("shot",
          [&] { return at<engine::ClipPlayer>("DummyCivilians/V0")->isPlaying("GotShot"); });
    watch("run", [&] {
        return at<engine::ClipPlayer>("DummyCriminals/C0")->isPlaying("run") &&
               at<engine::ClipPlayer>("DummyCriminals/C1")->isPlaying("run") &&
               at<WaypointFollower>("DummyCriminals/C0")->isMoving();
    });
    watch("objective", [&] { return objective.count > 0; });
    watch("fade", [&] { return shown("Black"); });
    std::vector<float> alphas;
    for (int i = 0, n = 60 * 14; i < n; ++i) {
        run(kFrame);
        // Only changes of alpha are kept, so a value held for several frames gives one entry and
        // the list shows the steps of the fade.
        if (shown("Black") && (alphas.empty() || alphas.back() != black->color.a))
            alphas.push_back(black->color.a);
    }
    EXPECT_NEAR(between("scene", "shot"), 0.5, kTolerance); // delayTime 3 - 2.5
    EXPECT_NEAR(between("shot", "run"), 1.0, kTolerance);
    // The three gaps add up to the whole delay: 0.5 + 1.0 + 1.5 = 3 s.
    EXPECT_NEAR(between("run", "objective"), 1.5, kTolerance);
    EXPECT_TRUE(shown("Spot"));
    EXPECT_TRUE(shown("RealCivilian"));
    EXPECT_FALSE(shown("DummyCriminals"));
    EXPECT_FALSE(shown("DummyCivilians"));

    // The friend's walk ends on a point bound to ShowCriminals and ShowPickingPosition.
    EXPECT_TRUE(seen.count("fade"));
    EXPECT_TRUE(shown("RealCivilian2"));
    EXPECT_TRUE(shown("Spot2"));
    // Up and down in steps of 0.25. Exact comparison works because quarters have exact binary
    // values; a step such as 0.1 would need a tolerance.
    EXPECT_EQ(alphas,
              (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    ASSERT_EQ(announced.points.size(), 1u);
    EXPECT_EQ(announced.points[0].first, engine.find(root + "Spot2"));
    // The new point is announced at full black, so the player does not see the change.
    EXPECT_FLOAT_EQ(announced.points[0].second, 1.0f);
    EXPECT_EQ(exits.count, 1);
    EXPECT_FALSE(shown("Black")); // hidden once faded out
}

TEST_F(Scenario, ThreePersonSceneReplaysOnEveryActivation) {
    open(7);
    Raises objective(TriosLevelHandler::ShowLevelObjective);
    run(9.0);
    ASSERT_EQ(objective.count, 1);
    engine::GameObject* scene = engine.find(root + "Scene");
    // Switching the scene off and on must reset what the first run hid: the dummies and the camera
    // are back at once, before any frame is stepped.
    scene->setActive(false);
    scene->setActive(true);
    EXPECT_TRUE(shown("DummyCriminals"));
    EXPECT_TRUE(shown("CutSceneCam"));
    // The replay needs its full 3 s again, and the second raise shows that the sequence restarted
    // from the beginning.
    run(3.1);
    EXPECT_EQ(objective.count, 2);
}

} // namespace
