/*
 * Runs a LevelHandler on a real engine at 60 steps a second and checks the frame at which it
 * raises its channels, logs SetGame and activates the level root. Listener, RootProbe and the
 * fixture's log sink all write to one shared journal, so an expected list fixes both the frames
 * and the order between the sources. A test calls build first, which leaves the host inactive,
 * then activates the host and steps frames, and the sequence counts from that activation. The
 * current level number is global state, which the fixture saves and puts back.
 */
#include "levels/LevelHandler.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "levels/LevelModel.h"
#include "state/GameConstants.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Notes the activation of a level root.
class RootProbe : public engine::Component {
public:
    explicit RootProbe(Journal& journal) : journal_(journal) {}
    // The entry takes its frame from the component's own clock, so the moment a root goes active
    // can be compared with the entries Listener writes from the engine's clock.
    void onActivate() override {
        journal_.push_back(std::to_string(time().frame) + " root " +
                           std::string(gameObject().name()));
    }

private:
    // Held by reference, so the journal has to outlive the object that carries this probe.
    Journal& journal_;
};

// Subscribes to every LevelHandler channel and writes "<frame> <event> <argument>".
class Listener : public engine::Tracked {
public:
    Listener(engine::Engine& engine, Journal& journal) : engine_(engine), journal_(journal) {
        // Each add here needs its matching remove in the destructor; a channel added in one place
        // and not the other would leave a binding behind.
        LevelHandler::SetLevelType.add(this, &Listener::type);
        LevelHandler::SetLevelObjectiveText.add(this, &Listener::objective);
        LevelHandler::ShowWeaponary.add(this, &Listener::weapons);
        LevelHandler::SetStartPosition.add(this, &Listener::start);
        LevelHandler::SetPickUpPosition.add(this, &Listener::pick);
        LevelHandler::SetEnemiesToKill.add(this, &Listener::kill);
    }
    // The channels belong to the LevelHandler class and not to one object, so they outlast a test.
    // Without these removes a later test's raises could still be bound to a listener that is gone.
    ~Listener() {
        LevelHandler::SetLevelType.remove(this, &Listener::type);
        LevelHandler::SetLevelObjectiveText.remove(this, &Listener::objective);
        LevelHandler::ShowWeaponary.remove(this, &Listener::weapons);
        LevelHandler::SetStartPosition.remove(this, &Listener::start);
        LevelHandler::SetPickUpPosition.remove(this, &Listener::pick);
        LevelHandler::SetEnemiesToKill.remove(this, &Listener::kill);
    }
    // A copy would not be subscribed, yet its destructor would still run the removes, so copying
    // is ruled out.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void type(int value) { note("type " + std::to_string(value)); }
    void objective(std::string text) { note("objective " + text); }
    void weapons() { note("weapons"); }
    void start(engine::GameObject* point) { note("start " + nameOf(point)); }
    void pick(engine::GameObject* point) { note("pick " + nameOf(point)); }
    void kill(int count) { note("kill " + std::to_string(count)); }

private:
    static std::string nameOf(engine::GameObject* point) {
        return std::string(point ? point->name() : "<none>");
    }
    // The frame is read while the channel is being raised, so the entry carries the frame of the
    // raise itself, for example "120 kill 7".
    void note(const std::string& what) {
        journal_.push_back(std::to_string(engine_.time().frame) + " " + what);
    }
    engine::Engine& engine_;
    Journal& journal_;
};

// The kind of the current level. In the expected journals shooting gives type 1, rescue type 2 and
// dual type 3, and a level with two flags announces both types.
struct Flags {
    bool shooting = false;
    bool rescue = false;
    bool dual = false;
};

// A LevelHandler object with `rootCount` inactive level roots; root n holds a record whose
// objective is "Objective n" and whose points are "Start n" and "Pick n".
class LevelStart : public ::testing::Test {
protected:
    LevelStart() {
        // The sink sorts log lines: the exact line "SetGame" is part of the timeline and goes to
        // the journal, while any other line counts as a diagnostic. A reworded SetGame line would
        // therefore fail a test twice, as a missing entry and as an unexpected diagnostic.
        engine.log().addSink([this](std::string_view line) {
            const std::string frame = std::to_string(engine.time().frame);
            if (line == "SetGame")
                journal.push_back(frame + " SetGame");
            else
                diagnostics.push_back(frame + " " + std::string(line));
        });
    }
    // The level number is global, so it is put back for whatever test runs next in the same
    // process.
    ~LevelStart() override { GameConstants::currentLevel = savedLevel; }

    // Every record but the current one has all flags and 99 enemies, so reading the wrong
    // root shows in the journal.
    void build(int currentLevel, int rootCount, bool currentHasRecord, Flags flags,
               int criminalCount) {
        GameConstants::currentLevel = currentLevel;
        // The host is switched off before the component is added, so the sequence does not start
        // until the test activates the host, when all roots and records are in place.
        host.setActive(false);
        handler = &host.addComponent<LevelHandler>();
        for (int n = 0; n < rootCount; ++n) {
            // Roots are created in index order as children of the host, so child n is the root of
            // level n. With rootCount 6 the children are 0 to 5 and level 9 has none.
            auto& root = engine.createObject("Level" + std::to_string(n), &host);
            root.setActive(false);
            root.addComponent<RootProbe>(journal);
            // The root still exists and has its probe, only the LevelModel is left out. This is
            // how ChildWithoutRecord differs from MissingChild.
            if (n == currentLevel && !currentHasRecord)
                continue;
            auto& record = root.addComponent<LevelModel>();
            const bool current = n == currentLevel;
            record.isShootingLevel = current ? flags.shooting : true;
            record.isRescueLevel = current ? flags.rescue : true;
            record.isDualLevel = current ? flags.dual : true;
            record.criminalCount = current ? criminalCount : 99;
            record.objectiveText = "Objective " + std::to_string(n);
            // The points are children of the inactive root, so they become active in the hierarchy
            // together with it. Their names carry the level number, which shows in the journal
            // whose record was read.
            record.startPosition = &engine.createObject("Start" + std::to_string(n), &root);
            record.pickingPosition = &engine.createObject("Pick" + std::to_string(n), &root);
        }
    }
    // One step is 1/60 s, so 120 frames are 2 s, 300 are 5 s and 600 are 10 s of unscaled time.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // The leading space ties the search to the start of a word: "kill" finds "240 kill 7".
    // Matching is case sensitive, so "start" is found through the event and not through the point
    // name "Start3".
    Journal entriesOf(const std::string& event) const {
        Journal found;
        for (const auto& entry : journal)
            if (entry.find(" " + event) != std::string::npos)
                found.push_back(entry);
        return found;
    }

    // Member order matters here: the level is saved before build can change it, and the engine and
    // the journal exist before the listener and the host that use them.
    const int savedLevel = GameConstants::currentLevel;
    engine::Engine engine;
    Journal journal;
    Journal diagnostics;
    Listener listener{engine, journal};
    engine::GameObject& host = engine.createObject("LevelHandler");
    LevelHandler* handler = nullptr;
};

// One row of the timeline test: the arguments for build and the complete journal it should
// produce.
struct StartCase {
    const char* name;
    int level;
    int rootCount;
    bool hasRecord;
    Flags flags;
    int criminalCount;
    // Independent of whether the sequence runs: ContractLevel logs a diagnostic and still plays
    // its timeline, while the two rows with an empty journal log one and do nothing more.
    bool expectDiagnostic; // one line at activation naming the level number
    Journal expected;
};

// GoogleTest finds this overload by the argument's type and prints the short case name in place of
// the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelStartTimeline : public LevelStart, public ::testing::WithParamInterface<StartCase> {};

// True when `line` holds `number` not run together with other digits.
bool namesNumber(const std::string& line, int number) {
    const std::string text = std::to_string(number);
    for (auto at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
        // The cast to unsigned char is required because std::isdigit is undefined for negative
        // values, which a plain char may hold.
        const bool digitBefore = at > 0 && std::isdigit(static_cast<unsigned char>(line[at - 1]));
        const auto end = at + text.size();
        const bool digitAfter =
            end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]));
        if (!digitBefore && !digitAfter)
            return true;
    }
    return false;
}

TEST_P(LevelStartTimeline, AnnouncesEachStepAtItsFrame) {
    const StartCase& c = GetParam();
    build(c.level, c.rootCount, c.hasRecord, c.flags, c.criminalCount);
    host.setActive(true);
    // The last expected event is at frame 600, and the 60 frames beyond it would reveal a late or
    // repeated one.
    frames(660);

    // The whole journal is compared, so an extra, missing or reordered entry fails as well as one
    // at the wrong frame.
    EXPECT_EQ(journal, c.expected);
    if (c.expectDiagnostic) {
        // This has to be an ASSERT, since the next lines index the first element.
        ASSERT_EQ(diagnostics.size(), 1u) << ::testing::PrintToString(diagnostics);
        // rfind with position 0 is a test for a prefix. Frame 0 means the line was logged during
        // setActive, before the first step.
        EXPECT_EQ(diagnostics[0].rfind("0 ", 0), 0u) << diagnostics[0];
        // substr(2) drops the "0 " that the sink put in front, so the frame number cannot be taken
        // for the level number.
        EXPECT_TRUE(namesNumber(diagnostics[0].substr(2), c.level)) << diagnostics[0];
    } else {
        EXPECT_TRUE(diagnostics.empty()) << ::testing::PrintToString(diagnostics);
    }
    // A level that cannot be started must not leave a routine waiting on the handler either.
    if (c.expected.empty()) {
        EXPECT_EQ(engine.routines().runningCount(handler), 0u);
    }
}

// The rows show how flags combine. Weapons appear at frame 301 when shooting or dual is set. A
// lone shooting flag announces the kill count and a lone rescue flag the pick-up point, while a
// lone dual flag announces both. With rescue and shooting together the pick-up point is announced
// and the count of 6 is not. ContractLevel, shooting and dual on level 12, announces neither. With
// no flag the type step is silent but the later steps still run.
INSTANTIATE_TEST_SUITE_P(
    RecordShapes, LevelStartTimeline,
    ::testing::Values(
        StartCase{"Kill",
                  3,
                  13,
                  true,
                  {.shooting = true},
                  7,
                  false,
                  {"120 type 1", "120 kill 7", "300 SetGame", "301 weapons", "301 root Level3",
                   "302 start Start3", "600 objective Objective 3"}},
        StartCase{"Transport",
                  4,
                  13,
                  true,
                  {.rescue = true},
                  7,
                  false,
                  {"120 type 2", "120 pick Pick4", "300 SetGame", "301 root Level4",
                   "302 start Start4", "600 objective Objective 4"}},
        StartCase{"Dual",
                  5,
                  13,
                  true,
                  {.dual = true},
                  4,
                  false,
                  {"120 type 3", "120 pick Pick5", "120 kill 4", "300 SetGame", "301 weapons",
                   "301 root Level5", "302 start Start5", "600 objective Objective 5"}},
        StartCase{"RescueAndShooting",
                  2,
                  13,
                  true,
                  {.shooting = true, .rescue = true},
                  6,
                  false,
                  {"120 type 1", "120 type 2", "120 pick Pick2", "300 SetGame", "301 weapons",
                   "301 root Level2", "302 start Start2", "600 objective Objective 2"}},
        StartCase{
            "NoFlag",
            0,
            13,
            true,
            {},
            3,
            false,
            {"300 SetGame", "301 root Level0", "302 start Start0", "600 objective Objective 0"}},
        StartCase{"ContractLevel",
                  12,
                  13,
                  true,
                  {.shooting = true, .dual = true},
                  5,
                  true,
                  {"120 type 1", "120 type 3", "300 SetGame", "301 weapons", "301 root Level12",
                   "302 start Start12", "600 objective Objective 12"}},
        StartCase{"MissingChild", 9, 6, true, {.shooting = true}, 7, true, {}},
        StartCase{"ChildWithoutRecord", 4, 6, false, {.shooting = true}, 7, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStart, PauseStretchesTheTimersByThePausedTime) {
    build(3, 4, true, {.shooting = true}, 7);
    host.setActive(true);
    frames(60);
    // The timers follow scaled time: 120 frames at this scale add only 0.00002 s, so events not
    // yet due move by 120 frames: the kill from 120 to 240, the start from 302 to 422, the
    // objective from 600 to 720.
    engine.time().scale = 0.00001; // the pause dialog's scale, for 120 frames
    frames(120);
    engine.time().scale = 1.0;
    frames(600);

    EXPECT_EQ(entriesOf("kill"), (Journal{"240 kill 7"}));
    EXPECT_EQ(entriesOf("start"), (Journal{"422 start Start3"}));
    EXPECT_EQ(entriesOf("objective"), (Journal{"720 objective Objective 3"}));
}

TEST_F(LevelStart, AnEarlyObjectiveFromAMissionDoesNotCancelTheTenSecondOne) {
    build(1, 2, true, {.rescue = true}, 0);
    host.setActive(true);
    frames(420);
    // The direct call raises the channel at once, at frame 420, and the sequence's own
    // announcement still comes at frame 600.
    handler->SetObjectiveText(); // what a mission's ShowLevelObjective leads to
    frames(240);

    EXPECT_EQ(entriesOf("objective"),
              (Journal{"420 objective Objective 1", "600 objective Objective 1"}));
}

TEST_F(LevelStart, DeactivationStopsTheSequenceAndReactivationRunsItAgain) {
    build(3, 4, true, {.shooting = true}, 7);
    host.setActive(true);
    frames(60);
    // Stopped at frame 60, before the first announcement at 120. Had the old run survived, a kill
    // entry would appear before frame 240.
    host.setActive(false);
    frames(60);
    // The timers start from zero again: 120 + 120 = 240 for the kill and 120 + 600 = 720 for the
    // objective.
    host.setActive(true); // at frame 120
    frames(660);

    EXPECT_EQ(entriesOf("kill"), (Journal{"240 kill 7"}));
    EXPECT_EQ(entriesOf("objective"), (Journal{"720 objective Objective 3"}));
}

// Goes through the registry by name, as scene data does, so renaming the component, field or
// operation without its registration breaks this test.
TEST_F(LevelStart, SceneBindingsReachTheOperations) {
    build(3, 4, true, {.shooting = true}, 7);
    const engine::ComponentType* type = engine::ComponentRegistry::instance().find("LevelHandler");
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* startField = type->field("startPosition");
    const engine::OperationInfo* spawn = type->operation("SpawnAtStartPosition");
    ASSERT_NE(startField, nullptr);
    ASSERT_NE(spawn, nullptr);

    engine::GameObject* point = &engine.createObject("Bound start");
    // The setter takes the address of the value to store. The value is itself a pointer, hence the
    // address of a pointer.
    startField->set(*handler, &point);
    spawn->invoke(*handler, {});

    // The host was never activated and no frame was stepped, so the operation works outside the
    // sequence and raises at once, with the newly bound point in place of a record's.
    EXPECT_EQ(journal, (Journal{"0 start Bound start"}));
}

} // namespace
