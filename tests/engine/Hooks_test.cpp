/*
 * Checks how the engine tells which lifecycle hooks a component type overrides, and that objects
 * then get just those calls. Compile-time assertions ask hooksOf about small types that come by a
 * hook in different ways. The tests build scenes in code, load them by name, change the object
 * tree from outside or from within a hook, and step the engine. Components report to a shared
 * journal or counter, which is compared with the calls expected.
 */
#include "engine/Engine.h"
#include "fixtures/Probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using engine::Component;
using engine::GameObject;
using fixtures::Probe;
using Journal = std::vector<std::string>;

namespace {

// Types that differ only in how they come by onDestroy.
struct Plain : Component {};
struct Counted : Component {
    explicit Counted(int& calls) : calls_(calls) {}
    void onDestroy() override { ++calls_; }
    int& calls_;
};
// The override is private, so code outside the class cannot name it, yet a virtual call through
// Component still reaches it. hooksOf has to report it all the same.
class Hidden : public Component {
public:
    explicit Hidden(int& calls) : calls_(calls) {}

private:
    void onDestroy() override { ++calls_; }
    int& calls_;
};
// Declares no hook itself: looking only at what the type adds to its base would miss the onDestroy
// it gets from Counted.
struct Inherited : Counted {
    using Counted::Counted;
};

// Without this negative case, the three below would also hold for a hooksOf that said yes to
// everything.
static_assert(!engine::hooksOf<Plain>().destroy);
static_assert(engine::hooksOf<Counted>().destroy);
static_assert(engine::hooksOf<Hidden>().destroy);
static_assert(engine::hooksOf<Inherited>().destroy);

// Types that each act in one of the start and per-frame hooks, noting it in a journal.
struct Noter : Component {
    // In the initializers the name in brackets is the parameter, the one outside it the member.
    // The journal is held by reference and has to outlive the component.
    Noter(std::string id, Journal& journal) : id(std::move(id)), journal(journal) {}
    void note(const char* hook) { journal.push_back(id + "." + hook); }
    std::string id;
    Journal& journal;
};
struct StartOnly : Noter {
    using Noter::Noter;
    void onStart() override { note("start"); }
};
struct FrameOnly : Noter {
    using Noter::Noter;
    std::function<void()> alsoDo;
    void onFrame() override {
        note("frame");
        // Calling an empty std::function throws, hence the test. The exchange empties the member
        // before the call, so the action runs in one frame only and may set a new one.
        if (alsoDo)
            std::exchange(alsoDo, nullptr)();
    }
};
struct LateOnly : Noter {
    using Noter::Noter;
    void onLateFrame() override { note("late"); }
};
struct PhysicsOnly : Noter {
    using Noter::Noter;
    void onPhysicsStep() override { note("physics"); }
};
struct PlainNoter : Noter {
    using Noter::Noter;
};

static_assert(!engine::hooksOf<PlainNoter>().start && !engine::hooksOf<PlainNoter>().frame &&
              !engine::hooksOf<PlainNoter>().lateFrame &&
              !engine::hooksOf<PlainNoter>().physicsStep);
static_assert(engine::hooksOf<StartOnly>().start && !engine::hooksOf<StartOnly>().frame);
static_assert(engine::hooksOf<FrameOnly>().frame && !engine::hooksOf<FrameOnly>().start);
static_assert(engine::hooksOf<Probe>().start && engine::hooksOf<Probe>().lateFrame);

class HooksTest : public ::testing::Test {
protected:
    // The source and the journal stand ahead of the engine and so are destroyed after it, since
    // components still refer to the journal while the engine goes down.
    fixtures::CodeSceneSource source;
    Journal journal;
    engine::Engine engine;
    int calls = 0;

    void SetUp() override {
        engine.setSceneSource(&source);
        // Loading this scene unloads the one before it and adds nothing that could call a hook
        // itself.
        source.scenes["Empty"] = [](engine::Scene&) {};
    }
};

// A scene of plain objects with one component deep in it that acts in onDestroy.
TEST_F(HooksTest, AnUnloadCallsEveryOnDestroyHoweverTheTypeCameByIt) {
    const std::vector<std::pair<std::string, std::function<void(GameObject&, int&)>>> cases = {
        {"public override", [](GameObject& o, int& n) { o.addComponent<Counted>(n); }},
        {"private override", [](GameObject& o, int& n) { o.addComponent<Hidden>(n); }},
        {"override from a base", [](GameObject& o, int& n) { o.addComponent<Inherited>(n); }},
        {"type not known to the adder",
         [](GameObject& o, int& n) { o.addComponent(std::make_unique<Counted>(n)); }},
    };
    for (const auto& [label, addHooked] : cases) {
        SCOPED_TRACE(label);
        calls = 0;
        // The builder stays in source.scenes after the loop's binding is gone, so it takes its own
        // copy of addHooked.
        source.scenes["Scene"] = [&, addHooked = addHooked](engine::Scene& scene) {
            GameObject* parent = nullptr;
            // Builds the chain Level0/Level1/Level2/Level3, where a null parent makes Level0 a
            // root. The hooked component sits on Level3 alone, so an unload that passes over a
            // tree because its upper objects have no onDestroy would miss it.
            for (int depth = 0; depth < 4; ++depth) {
                parent = &scene.createObject("Level" + std::to_string(depth), parent);
                parent->addComponent<Plain>();
            }
            addHooked(*parent, calls);
        };
        ASSERT_TRUE(engine.loadScene("Scene"));
        ASSERT_TRUE(engine.loadScene("Empty"));
        EXPECT_EQ(calls, 1);
    }
}

// The loaded scene has no onDestroy of its own. Whatever the engine noted about it at load time
// must not hide the hook that arrives later with the moved object.
TEST_F(HooksTest, AnObjectMovedIntoAPlainSceneBringsItsOnDestroyAlong) {
    source.scenes["Plain"] = [](engine::Scene& scene) {
        scene.createObject("Root").addComponent<Plain>();
    };
    auto& kept = engine.createObject("Kept");
    kept.addComponent<Counted>(calls);
    engine.keepAcrossLoads(kept);
    ASSERT_TRUE(engine.loadScene("Plain"));
    kept.setParent(engine.find("Root")); // now part of the loaded scene
    ASSERT_TRUE(engine.loadScene("Empty"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.find("Root/Kept"), nullptr);
}

// A component of an earlier child acting on the tree while the activation walk is under way:
// the later child must see the tree as it is now.
TEST_F(HooksTest, ALaterChildSeesWhatAnEarlierChildsHookDidToTheTree) {
    // The action has to be set before the first activation, as calling an empty std::function
    // throws. It is cleared before it runs, so it acts once.
    struct Meddler : Component {
        std::function<void()> act;
        void onActivate() override { std::exchange(act, nullptr)(); }
    };
    const std::vector<std::pair<std::string, std::function<void(GameObject&, GameObject&)>>> cases =
        {
            {"parent hidden", [](GameObject&, GameObject& parent) { parent.setActive(false); }},
            {"parent destroyed", [](GameObject&, GameObject& parent) { parent.destroy(); }},
            {"grandparent hidden", [](GameObject& top, GameObject&) { top.setActive(false); }},
        };
    for (const auto& [label, act] : cases) {
        SCOPED_TRACE(label);
        journal.clear();
        auto& top = engine.createObject("Top");
        // With Top off, adding the components below runs no hooks, which leaves time to set the
        // action. Turning Top on then starts one walk that reaches First before Second.
        top.setActive(false);
        auto& parent = engine.createObject("Parent", &top);
        auto& meddler = engine.createObject("First", &parent).addComponent<Meddler>();
        engine.createObject("Second", &parent).addComponent<Probe>("second", journal);
        meddler.act = [&, act = act] { act(top, parent); };
        top.setActive(true);
        // A Probe notes its creation as well as its activation, so an empty journal means the walk
        // did not reach Second at all.
        EXPECT_EQ(journal, Journal{});
        top.destroy();
    }
}

TEST_F(HooksTest, AHandleTakenWhileItsObjectIsFreedReadsEmpty) {
    struct Witness : Component {
        bool* sawEmpty = nullptr;
        // Runs while the object is being freed. A handle made here that read as full would soon
        // point at freed memory. sawEmpty is followed without a check, so it has to be set before
        // the object goes.
        ~Witness() override { *sawEmpty = !engine::Ref<GameObject>(&gameObject()); }
    };
    bool sawEmpty = false;
    auto& object = engine.createObject("Doomed");
    object.addComponent<Witness>().sawEmpty = &sawEmpty;
    const engine::Ref<Component> before(object.getComponent<Witness>());
    object.destroy();
    EXPECT_TRUE(sawEmpty);
    EXPECT_FALSE(before);
}

// Each type gets the hooks it has, in scene order, from the first frame after it became active;
// one made active inside a frame waits for the next. Disabled and enabled again, each resumes.
TEST_F(HooksTest, TypesWithSomeHooksGetThoseInSceneOrder) {
    source.scenes["Mixed"] = [&](engine::Scene& scene) {
        scene.createObject("A").addComponent<StartOnly>("a", journal);
        scene.createObject("B").addComponent<FrameOnly>("b", journal);
        scene.createObject("C").addComponent<PlainNoter>("c", journal);
        scene.createObject("D").addComponent<LateOnly>("d", journal);
        scene.createObject("E").addComponent<PhysicsOnly>("e", journal);
        auto& late = scene.createObject("Late");
        late.setActive(false);
        late.addComponent<FrameOnly>("late", journal);
    };
    ASSERT_TRUE(engine.loadScene("Mixed"));
    auto* b = engine.find("B")->getComponent<FrameOnly>();
    b->alsoDo = [&] { engine.find("Late")->setActive(true); };
    engine.step(engine::Time::kFixedStep);
    // A step of kFixedStep holds exactly one physics step. Late is switched on inside b.frame and
    // so has no entry yet, and C has no hook to note.
    EXPECT_EQ(journal, (Journal{"a.start", "e.physics", "b.frame", "d.late"}));

    journal.clear();
    engine.step(engine::Time::kFixedStep);
    // Late takes its place after B in scene order, and its frame hook still comes before the late
    // hook of D.
    EXPECT_EQ(journal, (Journal{"e.physics", "b.frame", "late.frame", "d.late"}));

    journal.clear();
    for (const char* name : {"B", "C", "D"})
        engine.find(name)->setActive(false);
    engine.step(engine::Time::kFixedStep);
    for (const char* name : {"B", "C", "D"})
        engine.find(name)->setActive(true);
    engine.step(engine::Time::kFixedStep);
    // The first two entries are the step with B, C and D off, the other four the step after they
    // came back. B is again ahead of Late, and its one-time action does not run again.
    EXPECT_EQ(journal,
              (Journal{"e.physics", "late.frame", "e.physics", "b.frame", "late.frame", "d.late"}));
    // C has no hook that could write to the journal, so its return to the active state is read
    // directly.
    EXPECT_TRUE(engine.find("C")->getComponent<PlainNoter>()->isActiveAndEnabled());
}

} // namespace
