// The checks of `expect` (and so of `until`) on a menu scene built in code.
#include "RunnerScene.h"

#include "engine/Channel.h"
#include "fixtures/SavedGameConstants.h"
#include "state/GameConstants.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using runnertest::RunnerTest;

// Named channels of a publisher of this test, raised with every kind of argument.
struct RunnerProbe {
    // The string is the name a script writes after `raised`. The four argument types give the
    // checks a number, a flag, an object and a point to compare. The channels are static and so
    // shared by the tests of this process, which is why handlers have to be taken off again.
    static inline engine::Channel<int, bool, engine::GameObject*, glm::vec3> Moved{
        "RunnerProbe.Moved"};
    static inline engine::Channel<std::string> Said{"RunnerProbe.Said"};
    // No handler is added to this one, so its raise must leave no trace for the checks.
    static inline engine::Channel<> Unheard{"RunnerProbe.Unheard"};
};

// The handlers do nothing; it is their presence that makes a raise count as seen. Their parameters
// must match the argument types of the channels they are added to.
struct Listener : engine::Tracked {
    void moved(int, bool, engine::GameObject*, glm::vec3) {}
    void said(std::string) {}
};

struct CheckCase {
    const char* line;
    const char* expected; // empty: the check holds
    // The words after "found" in the failure message; not looked at when the check is meant to
    // hold.
    const char* found;
};
// Shows the script line as the parameter's value, so a failing row can be told from its
// neighbours.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.line;
}

// Stored values, a game constant, a log line, an analytics event, a time scale, a paused sound
// and raises the checks can look at. The raises come once the runner watches; the one without a
// handler is not seen.
class RunnerCheckTest : public RunnerTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    RunnerCheckTest() {
        // One whole number, two fractions and a text are stored, because a pref check compares
        // numbers with a tolerance and texts exactly. The stored 2.0 has to match a plain "2".
        engine.prefs().setInt("coins", 120);
        engine.prefs().setFloat("volume", 0.75f);
        engine.prefs().setFloat("speed", 2.0f);
        engine.prefs().setString("playerName", "Iron Man");
        engine.log().write("Level 4 started");
        GameConstants::currentLevel = 4;
        engine.time().scale = 0.5;
        // Playing and then pausing gives a third state beside playing and stopped. `expect stopped
        // Rig` accepts it, while `expect playing Rig` fails and reports "paused".
        auto& paused = engine.find("Rig")->addComponent<engine::AudioSource>();
        paused.play();
        paused.pause();
        // Set before runner() is called below, since the runner is built from `hooks` at that
        // point. Just this one event name counts as sent, so "level_end" serves as the missing
        // one.
        hooks.analyticsSeen = [](const std::string& name) { return name == "level_start"; };

        RunnerProbe::Moved.add(&listener, &Listener::moved);
        RunnerProbe::Said.add(&listener, &Listener::said);
        // Called for its effect of creating the runner. If that were left to run(), the raises
        // below would be over before anything recorded them.
        runner();
        // Two raises with different values let the rows show that any one of them can meet a
        // check, and that a failure lists both, oldest first.
        RunnerProbe::Moved.raise(3, true, engine.find("Canvas/Title"), {1.0f, 2.0f, 3.0f});
        RunnerProbe::Moved.raise(4, false, nullptr, {0.0f, 0.0f, 0.0f});
        // The two spaces are deliberate: a check for "Go north" with a single space must fail.
        RunnerProbe::Said.raise("Go  north");
        RunnerProbe::Unheard.raise();
    }
    // The channels outlive the fixture while `listener` dies with it.
    // RaiseDescriptionNamesOnlyTheLastFew also counts on finding "RunnerProbe.Said" without a
    // handler when it starts.
    ~RunnerCheckTest() override {
        RunnerProbe::Moved.remove(&listener, &Listener::moved);
        RunnerProbe::Said.remove(&listener, &Listener::said);
    }

    // Constructed before the constructor's body assigns GameConstants::currentLevel and destroyed
    // after the destructor's body, so its lifetime spans the change.
    fixtures::SavedGameConstants saved;
    Listener listener;
};

TEST_P(RunnerCheckTest, HoldsOrFailsNamingLineExpectedAndFound) {
    const CheckCase& c = GetParam();
    const bool passed = run(std::string("expect active Canvas\n") + c.line);
    if (*c.expected == '\0') {
        EXPECT_TRUE(passed) << runner().failure();
        return;
    }
    EXPECT_FALSE(passed);
    // The whole message is compared. For `expect pref coins 121` it is "probe.txt:2: expected pref
    // coins = 121, found 120".
    EXPECT_EQ(runner().failure(),
              std::string("probe.txt:2: expected ") + c.expected + ", found " + c.found);
}

// Several rows sit just inside a tolerance. The pref 0.75005 is 0.00005 away from the stored 0.75,
// and the fill 0.5009 is 0.0009 away from 0.5, under the default of 0.001. A fill check may bring
// its own tolerance: 0.6 passes with 0.2, being 0.1 away.
INSTANTIATE_TEST_SUITE_P(Holding, RunnerCheckTest,
                         ::testing::Values(CheckCase{"expect active Canvas/Title", "", ""},
                                           CheckCase{"expect inactive Canvas/Hidden", "", ""},
                                           // Active itself under an inactive parent.
                                           CheckCase{"expect inactive Canvas/Drawer/Open", "", ""},
                                           CheckCase{"expect pref coins 120", "", ""},
                                           CheckCase{"expect pref volume 0.75", "", ""},
                                           CheckCase{"expect pref volume 0.75005", "", ""},
                                           CheckCase{"expect pref speed 2", "", ""},
                                           CheckCase{"expect pref playerName Iron Man", "", ""},
                                           CheckCase{"expect const currentLevel 4", "", ""},
                                           CheckCase{"expect const levelComplete false", "", ""},
                                           CheckCase{"expect text Canvas/Title Ironshift", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.5", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.5009", "", ""},
                                           CheckCase{"expect fill Canvas/Bar 0.6 0.2", "", ""},
                                           CheckCase{"expect log Level 4 started", "", ""},
                                           CheckCase{"expect analytics level_start", "", ""}));

// The position row with 0.1 is off by 0.05 in x and in z and passes; the one with 0 needs an exact
// match. Raised numbers have a tolerance as well: 4.00005 matches 4, and 0.0009 matches a point's
// 0. The last row shows that the arguments must match within a single raise: 3 and false were both
// raised, but never together, so "no raised" holds.
INSTANTIATE_TEST_SUITE_P(
    HoldingNew, RunnerCheckTest,
    ::testing::Values(
        CheckCase{"expect no pref missing", "", ""}, CheckCase{"expect log ~4 start", "", ""},
        CheckCase{"expect log ~Level 4 started", "", ""},
        CheckCase{"expect no log Level 5 started", "", ""},
        // Whole lines only, unless with a tilde.
        CheckCase{"expect no log Level 4", "", ""}, CheckCase{"expect no log ~Level 5", "", ""},
        CheckCase{"expect no analytics level_end", "", ""},
        CheckCase{"expect timescale 0.5", "", ""},
        CheckCase{"expect interactable Canvas/Play", "", ""},
        CheckCase{"expect notinteractable Canvas/Locked", "", ""},
        // The flag, whatever the object's activity.
        CheckCase{"expect interactable Canvas/Hidden", "", ""},
        CheckCase{"expect scene Menu", "", ""}, CheckCase{"expect playing Music", "", ""},
        CheckCase{"expect stopped Quiet", "", ""}, CheckCase{"expect stopped Rig", "", ""},
        CheckCase{"expect volume Music 0.25", "", ""},
        CheckCase{"expect volume Music 0.25005", "", ""},
        // World position: the parent's offset counts.
        CheckCase{"expect position Rig/Marker 1 2 3 0", "", ""},
        CheckCase{"expect position Rig/Marker 1.05 2 2.95 0.1", "", ""},
        CheckCase{"expect raised RunnerProbe.Moved", "", ""},
        CheckCase{"expect raised RunnerProbe.Moved 3 true Canvas/Title 1,2,3", "", ""},
        CheckCase{"expect raised RunnerProbe.Moved 4.00005 false null 0,0,0.0009", "", ""},
        CheckCase{"expect raised RunnerProbe.Said Go  north", "", ""},
        CheckCase{"expect no raised RunnerProbe.Unheard", "", ""},
        CheckCase{"expect no raised RunnerProbe.Moved 3 false Canvas/Title 1,2,3", "", ""}));

INSTANTIATE_TEST_SUITE_P(
    Failing, RunnerCheckTest,
    ::testing::Values(
        CheckCase{"expect active Canvas/Hidden", "Canvas/Hidden active", "inactive"},
        CheckCase{"expect inactive Canvas/Title", "Canvas/Title inactive", "active"},
        CheckCase{"expect active Canvas/Nope", "Canvas/Nope active", "no object at that path"},
        CheckCase{"expect inactive Canvas/Nope", "Canvas/Nope inactive", "no object at that path"},
        CheckCase{"expect pref coins 121", "pref coins = 121", "120"},
        CheckCase{"expect pref volume 0.7502", "pref volume = 0.7502", "0.75"},
        CheckCase{"expect pref volume loud", "pref volume = loud", "0.75"},
        CheckCase{"expect pref playerName Iron", "pref playerName = Iron", "Iron Man"},
        CheckCase{"expect pref missing 0", "pref missing = 0", "no stored value"},
        CheckCase{"expect const currentLevel 5", "GameConstants.currentLevel = 5", "4"},
        CheckCase{"expect const levelComplete true", "GameConstants.levelComplete = true", "false"},
        CheckCase{"expect const noSuchField 1", "GameConstants.noSuchField = 1", "no such field"},
        CheckCase{"expect text Canvas/Title Iron", "text of Canvas/Title \"Iron\"",
                  "\"Ironshift\""},
        CheckCase{"expect text Canvas/Bar Full", "text of Canvas/Bar \"Full\"",
                  "no text element there"},
        CheckCase{"expect text Canvas/Nope Full", "text of Canvas/Nope \"Full\"",
                  "no object at that path"},
        CheckCase{"expect fill Canvas/Bar 0.502", "fill of Canvas/Bar 0.502 (±0.001)", "0.5"},
        CheckCase{"expect fill Canvas/Bar 0.6 0.05", "fill of Canvas/Bar 0.6 (±0.05)", "0.5"},
        CheckCase{"expect fill Canvas/Title 1", "fill of Canvas/Title 1 (±0.001)",
                  "no image there"},
        CheckCase{"expect log Level 5 started", "log line \"Level 5 started\"", "no such line"},
        // Whole lines only.
        CheckCase{"expect log Level 4", "log line \"Level 4\"", "no such line"},
        CheckCase{"expect analytics level_end", "analytics event level_end", "not sent"}));

INSTANTIATE_TEST_SUITE_P(
    FailingNew, RunnerCheckTest,
    ::testing::Values(
        CheckCase{"expect no pref coins", "no stored value for coins", "120"},
        CheckCase{"expect no pref volume", "no stored value for volume", "0.75"},
        CheckCase{"expect log ~Level 5", "log line containing \"Level 5\"", "no such line"},
        CheckCase{"expect no log Level 4 started", "no log line \"Level 4 started\"",
                  "\"Level 4 started\""},
        CheckCase{"expect no log ~4 st", "no log line containing \"4 st\"", "\"Level 4 started\""},
        CheckCase{"expect no analytics level_start", "no analytics event level_start", "sent"},
        CheckCase{"expect timescale 1", "time scale 1", "0.5"},
        CheckCase{"expect interactable Canvas/Locked", "Canvas/Locked interactable",
                  "not interactable"},
        CheckCase{"expect notinteractable Canvas/Play", "Canvas/Play not interactable",
                  "interactable"},
        CheckCase{"expect interactable Canvas/Title", "Canvas/Title interactable",
                  "no control there"},
        CheckCase{"expect interactable Canvas/Nope", "Canvas/Nope interactable",
                  "no object at that path"},
        CheckCase{"expect scene Next", "scene Next", "Menu"},
        CheckCase{"expect stopped Music", "Music stopped", "playing"},
        CheckCase{"expect playing Quiet", "Quiet playing", "stopped"},
        CheckCase{"expect playing Rig", "Rig playing", "paused"},
        CheckCase{"expect playing Canvas/Title", "Canvas/Title playing", "no audio source there"},
        CheckCase{"expect volume Music 0.2502", "volume of Music 0.2502 (±0.0001)", "0.25"},
        CheckCase{"expect volume Nope 1", "volume of Nope 1 (±0.0001)", "no object at that path"},
        // Local position is not what is asked.
        CheckCase{"expect position Rig/Marker 0 2 3 0.5", "position of Rig/Marker (0, 2, 3) (±0.5)",
                  "(1, 2, 3)"},
        CheckCase{"expect position Nope 0 0 0 1", "position of Nope (0, 0, 0) (±1)",
                  "no object at that path"},
        CheckCase{"expect raised RunnerProbe.Unheard", "raise of RunnerProbe.Unheard", "no raise"},
        // Each kind of argument compared its own way: object, number, point, count, flag.
        CheckCase{"expect raised RunnerProbe.Moved 3 true Canvas/Bar 1,2,3",
                  "raise of RunnerProbe.Moved with (3 true Canvas/Bar 1,2,3)",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"},
        CheckCase{"expect raised RunnerProbe.Moved 3.001 true Canvas/Title 1,2,3",
                  "raise of RunnerProbe.Moved with (3.001 true Canvas/Title 1,2,3)",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"},
        CheckCase{"expect raised RunnerProbe.Moved 3 true Canvas/Title 1,2,3.002",
                  "raise of RunnerProbe.Moved with (3 true Canvas/Title 1,2,3.002)",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"},
        CheckCase{"expect raised RunnerProbe.Moved 3 true Canvas/Title",
                  "raise of RunnerProbe.Moved with (3 true Canvas/Title)",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"},
        CheckCase{"expect raised RunnerProbe.Moved 3 1 Canvas/Title 1,2,3",
                  "raise of RunnerProbe.Moved with (3 1 Canvas/Title 1,2,3)",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"},
        // A text argument is compared exactly, spaces and all.
        CheckCase{"expect raised RunnerProbe.Said Go north",
                  "raise of RunnerProbe.Said with (Go north)", "1 raise with (Go  north)"},
        CheckCase{"expect no raised RunnerProbe.Moved", "no raise of RunnerProbe.Moved",
                  "2 raises with (3 true Canvas/Title 1,2,3) (4 false null 0,0,0)"}));

// Built on RunnerTest and not on RunnerCheckTest, whose constructor already raises on
// "RunnerProbe.Said" and would spoil the counts.
TEST_F(RunnerTest, RaiseDescriptionNamesOnlyTheLastFew) {
    // Makes the runner first, so that it is the lack of a handler, and not of a watcher, that
    // keeps the first seven raises out of the record.
    runner();
    for (int i = 1; i <= 7; ++i)
        RunnerProbe::Said.raise(std::to_string(i));
    EXPECT_EQ(runner().raises().describe("RunnerProbe.Said"), "no raise") << "no handler, no raise";
    Listener listener;
    RunnerProbe::Said.add(&listener, &Listener::said);
    for (int i = 1; i <= 7; ++i)
        RunnerProbe::Said.raise(std::to_string(i));
    // Taken off before the description is read, as `listener` is local and the channel is not. The
    // record does not depend on the handler still being there.
    RunnerProbe::Said.remove(&listener, &Listener::said);
    // The count covers the seven raises made with a handler, but the arguments are listed for the
    // last five, 3 to 7, which keeps a failure message short on a busy channel.
    EXPECT_EQ(runner().raises().describe("RunnerProbe.Said"),
              "7 raises, the last 5 with (3) (4) (5) (6) (7)");
}

} // namespace
