/*
 * Plays four cutscene switchers on a stage of plain objects and checks which are active just
 * before and just after each expected swap. A case names the objects, says which start active,
 * attaches and wires the switcher, and lists moments to check; the shared test builds the stage
 * and steps the engine from one moment to the next. A last test shows that the waits follow scaled
 * game time rather than real time.
 */
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/CutScene1.h"
#include "levels/CutScene5Script.h"
#include "levels/CutSceneHandler.h"
#include "levels/cutscene6Script.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the shot should show at a moment: the staged object named, or "Shot" for the switcher's
// own object.
struct Moment {
    double at;
    const char* object;
    bool active;
};

struct ShotCase {
    const char* name;
    std::vector<const char*> staged; // objects the scene holds; each starts as `startsActive`
    std::vector<const char*> startsActive;
    std::function<void(engine::GameObject& shot, std::map<std::string, engine::GameObject*>&)>
        place;
    // The clock cannot go back: a moment placed after a later one would be checked at the later
    // time.
    std::vector<Moment> moments; // in time order
};

// GoogleTest calls this to describe a case, which keeps the function and the lists out of its
// messages.
void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class CutSceneTimeline : public ::testing::TestWithParam<ShotCase> {
protected:
    void runTo(double seconds) {
        // The small margin absorbs rounding from adding up sixtieths, so a target that falls on a
        // frame does not cost one frame more. Several moments at the same time run no further
        // frames.
        while (engine.time().time + 1e-9 < seconds)
            engine.step(1.0 / 60.0);
    }
    engine::Engine engine;
};

TEST_P(CutSceneTimeline, SwapsTheStagedModelsOnTime) {
    const ShotCase& c = GetParam();
    std::map<std::string, engine::GameObject*> objects;
    for (const char* name : c.staged) {
        objects[name] = &engine.createObject(name);
        // All objects are switched off first and the listed ones on again below, so the stage does
        // not depend on the state a new object has.
        objects[name]->setActive(false);
    }
    for (const char* name : c.startsActive)
        objects[name]->setActive(true);
    engine::GameObject& shot = engine.createObject("Shot");
    // Entered under a name like the staged objects, so a moment can check the switcher's own
    // object in the same way.
    objects["Shot"] = &shot;
    // The switcher is attached and wired before the first frame, so its waits run from time zero
    // and already find their objects.
    c.place(shot, objects);

    for (const Moment& m : c.moments) {
        runTo(m.at);
        EXPECT_EQ(objects[m.object]->activeSelf(), m.active) << m.object << " at " << m.at << " s";
    }
}

engine::GameObject* at(std::map<std::string, engine::GameObject*>& objects, const char* name) {
    // A name that was not staged throws here, whereas operator[] would add a null pointer and hand
    // it to the switcher.
    return objects.at(name);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, CutSceneTimeline,
    ::testing::Values(ShotCase{"FireStartsAtOneSecondAndTheShotEndsDelayLater",
                               {"Fire"},
                               {},
                               [](engine::GameObject& shot, auto& objects) {
                                   auto& s = shot.addComponent<CutScene1>();
                                   s.fire = at(objects, "Fire");
                                   // The delay counts from the start of the fire: 1 + 2.5 = 3.5 s.
                                   // Checks 0.05 s to either side leave three frames of room at 60
                                   // frames a second.
                                   s.delay = 2.5f;
                               },
                               {{0.95, "Fire", false},
                                {1.05, "Fire", true},
                                {3.45, "Shot", true},
                                {3.55, "Shot", false},
                                {3.55, "Fire", true}}},
                      ShotCase{"CarTakesOff",
                               {"Dummy", "Animated", "Flying"},
                               {"Dummy"},
                               [](engine::GameObject& shot, auto& objects) {
                                   // Three waits in a row: the dummy gives way to the animated car
                                   // at 3 s, that to the flying one 1.5 s later at 4.5 s, and the
                                   // shot switches itself off after 3 s more, at 7.5 s.
                                   auto& s = shot.addComponent<CutScene5Script>();
                                   s.car_dummy = at(objects, "Dummy");
                                   s.car_animated = at(objects, "Animated");
                                   s.car_flying = at(objects, "Flying");
                               },
                               {{2.95, "Dummy", true},
                                {2.95, "Animated", false},
                                {3.05, "Dummy", false},
                                {3.05, "Animated", true},
                                {4.45, "Animated", true},
                                {4.45, "Flying", false},
                                {4.55, "Animated", false},
                                {4.55, "Flying", true},
                                {7.45, "Shot", true},
                                {7.55, "Shot", false}}},
                      ShotCase{"CarBecomesARobot",
                               {"Dummy", "Robot"},
                               {"Dummy"},
                               [](engine::GameObject& shot, auto& objects) {
                                   // One swap at 4 s, then the shot's own end 3 s later, at 7 s.
                                   auto& s = shot.addComponent<cutscene6Script>();
                                   s.car_dummy = at(objects, "Dummy");
                                   s.robo_animated = at(objects, "Robot");
                               },
                               {{3.95, "Robot", false},
                                {4.05, "Robot", true},
                                {4.05, "Dummy", false},
                                {6.95, "Shot", true},
                                {7.05, "Shot", false}}},
                      ShotCase{"JetBecomesARobotAndTheSwitcherStays",
                               {"Jet", "Robot"},
                               {"Jet"},
                               [](engine::GameObject& shot, auto& objects) {
                                   // The swap comes at 5 s. This switcher does not turn itself
                                   // off, so its object is checked once more at 20 s, long after
                                   // the other shots have ended.
                                   auto& s = shot.addComponent<CutSceneHandler>();
                                   s.jet = at(objects, "Jet");
                                   s.robotransform = at(objects, "Robot");
                               },
                               {{4.95, "Jet", true},
                                {4.95, "Robot", false},
                                {5.05, "Jet", false},
                                {5.05, "Robot", true},
                                {20.0, "Shot", true}}}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

// At half speed the swap due at 5 s of game time needs 10 s of real time. A wait on real time
// would have swapped already in the first 9 s.
TEST(CutSceneTimelineTime, WaitsCountGameTime) {
    engine::Engine engine;
    auto& jet = engine.createObject("Jet");
    auto& robot = engine.createObject("Robot");
    robot.setActive(false);
    auto& s = engine.createObject("Shot").addComponent<CutSceneHandler>();
    s.jet = &jet;
    s.robotransform = &robot;
    engine.time().scale = 0.5;
    for (int i = 0; i < 9 * 60; ++i) // 9 s of real time are 4.5 s of game time
        engine.step(1.0 / 60.0);
    EXPECT_FALSE(robot.activeSelf());
    // Two more seconds make 11 s of real time, or 5.5 s of game time, which is past the swap.
    for (int i = 0; i < 2 * 60; ++i)
        engine.step(1.0 / 60.0);
    EXPECT_TRUE(robot.activeSelf());
}

} // namespace
