/*
 * Pins down when components get their lifecycle calls and in what order. Probes write their id and
 * the hook's name to one journal, and the tests often clear it after the setup so that the
 * comparison covers just the steps of interest. Outside a frame, activation, a plain destroy and a
 * scene load take effect at once; a destroy or load asked for inside a frame waits for its end. A
 * second fixture adds scenes built in code, for loads, refused loads and objects kept across them.
 */
#include "engine/Engine.h"
#include "fixtures/Probe.h"

#include <gtest/gtest.h>

using fixtures::Probe;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose teardown still reports to it
    engine::Engine engine;

    // On an active object the probe's create and activate entries are written before this returns;
    // on an inactive one nothing is written until the object is switched on.
    Probe& probeOn(engine::GameObject& object, const std::string& id) {
        return object.addComponent<Probe>(id, journal);
    }
};

TEST_F(LifecycleTest, ActiveObjectRunsCreateActivateThenStartBeforeFirstFrame) {
    auto& object = engine.createObject("A");
    probeOn(object, "a");
    // Creation and activation happen inside addComponent, while the start waits for the next step
    // and comes once, ahead of the first frame hook.
    EXPECT_EQ(journal, (Journal{"a.create", "a.activate"}));
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.start", "a.frame", "a.late"}));
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.frame", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationOnly) {
    auto& object = engine.createObject("A");
    // Switched off before the probe is added, as adding it to an active object would run its
    // onCreate straight away.
    object.setActive(false);
    probeOn(object, "a");
    engine.step();
    EXPECT_TRUE(journal.empty());

    object.setActive(true);
    object.setActive(false);
    object.setActive(true);
    // Two activations give one create but two activate entries. The start is still owed after this
    // and comes in the first step below.
    EXPECT_EQ(journal, (Journal{"a.create", "a.activate", "a.deactivate", "a.activate"}));
    journal.clear();
    engine.step();
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.start", "a.frame", "a.late", "a.frame", "a.late"}));
}

// activeSelf is the object's own switch; activeInHierarchy also needs its ancestors to be on.
// Hooks follow the second, so the child is deactivated although its own switch stays on.
TEST_F(LifecycleTest, ParentActivationReachesChildrenAndHierarchyFlag) {
    auto& parent = engine.createObject("P");
    auto& child = engine.createObject("C", &parent);
    probeOn(child, "c");
    journal.clear();
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c.deactivate"}));
    // The child is already inactive through its parent, so turning off its own switch adds no
    // entry. It does keep the child off when the parent comes back.
    child.setActive(false);
    parent.setActive(true); // child itself still off
    EXPECT_EQ(journal, (Journal{"c.deactivate"}));
    child.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.activate");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrames) {
    auto& object = engine.createObject("A");
    auto& probe = probeOn(object, "a");
    engine.step();
    journal.clear();
    probe.setEnabled(false);
    engine.step();
    probe.setEnabled(true);
    engine.step();
    // The step taken while disabled leaves nothing between the two switches. Enabling again
    // repeats neither the create nor the start.
    EXPECT_EQ(journal, (Journal{"a.deactivate", "a.activate", "a.frame", "a.late"}));
}

TEST_F(LifecycleTest, ComponentsRunInSceneOrderNotActivationOrder) {
    auto& first = engine.createObject("First");
    auto& second = engine.createObject("Second");
    first.setActive(false);
    second.setActive(false);
    probeOn(first, "1");
    probeOn(second, "2");
    // Activated in the reverse of their creation order, so lists that merely append what becomes
    // active would run 2 before 1.
    second.setActive(true);
    first.setActive(true);
    // Uses up both starts, so that the next step shows frame hooks alone.
    engine.step();
    journal.clear();
    engine.step();
    // The hooks go in passes: both objects finish their frame hook before either gets its late
    // one.
    EXPECT_EQ(journal, (Journal{"1.frame", "2.frame", "1.late", "2.late"}));
}

TEST_F(LifecycleTest, ComponentActivatedDuringFrameStartsNextFrame) {
    auto& trigger = engine.createObject("Trigger");
    auto& later = engine.createObject("Later");
    later.setActive(false);
    auto& t = probeOn(trigger, "t");
    probeOn(later, "l");
    t.onFrameDo = [&] { later.setActive(true); };
    engine.step();
    // Later is created and activated inside t.frame itself, but gets no start, frame or late call
    // in that frame.
    EXPECT_EQ(journal, (Journal{"t.create", "t.activate", "t.start", "t.frame", "l.create",
                                "l.activate", "t.late"}));
    journal.clear();
    t.onFrameDo = nullptr;
    engine.step();
    // The start owed from the last frame comes before the frame hooks, even before that of
    // Trigger, which stands earlier in the scene.
    EXPECT_EQ(journal, (Journal{"l.start", "t.frame", "l.frame", "t.late", "l.late"}));
}

TEST_F(LifecycleTest, DestroyDuringFrameTakesEffectAtItsEnd) {
    auto& victim = engine.createObject("Victim");
    auto& child = engine.createObject("Child", &victim);
    auto& killer = engine.createObject("Killer");
    probeOn(victim, "v");
    probeOn(child, "c");
    auto& k = probeOn(killer, "k");
    engine.step();
    journal.clear();
    // The handle is to the child, which is never destroyed directly and has to go along with its
    // parent.
    engine::Ref<engine::GameObject> handle(&child);
    k.onFrameDo = [&] {
        victim.destroy();
        victim.destroy(); // twice does nothing
    };
    engine.step();
    // Destroyed in k.frame, the victim and its child still get their late hooks. Then the whole
    // subtree is deactivated, parent first, before the first destroy hook runs.
    EXPECT_EQ(journal, (Journal{"v.frame", "c.frame", "k.frame", "v.late", "c.late", "k.late",
                                "v.deactivate", "c.deactivate", "v.destroy", "c.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.find("Victim"), nullptr);
}

// Destroys its own object as soon as it is created, as a duplicate singleton does.
// The per-frame lists are tidied only in frames where something left them; a removal followed by
// additions in later frames must still run exactly the live components, in scene order.
TEST_F(LifecycleTest, FramesAfterRemovalsAndAdditionsRunOnlyTheLive) {
    auto& a = engine.createObject("A");
    probeOn(a, "a");
    auto& b = engine.createObject("B");
    auto& bProbe = probeOn(b, "b");
    engine.step();
    // Outside a frame this takes effect at once. With B disabled as well, the two probes leave the
    // lists in different ways, and the next step has both gaps to close.
    engine.destroy(a);
    bProbe.setEnabled(false);
    engine.step();
    journal.clear();
    engine.step(); // nothing changed: nothing to tidy
    EXPECT_TRUE(journal.empty());
    // C is added before B is enabled again, yet B was created earlier and so has to run first in
    // the frames below.
    probeOn(engine.createObject("C"), "c");
    bProbe.setEnabled(true);
    // Drops the create and activate entries, leaving two frames to compare. B was started long
    // ago, so only C has a start.
    journal.clear();
    engine.step();
    engine.step();
    EXPECT_EQ(journal, (Journal{"c.start", "b.frame", "c.frame", "b.late", "c.late", "b.frame",
                                "c.frame", "b.late", "c.late"}));
}

// Asks for the destroy while addComponent or an activation walk is still at work on the object.
// Freeing it at once would take it away from under that caller.
class SelfDestroyer : public engine::Component {
public:
    void onCreate() override { gameObject().destroy(); }
};

TEST_F(LifecycleTest, DestroyFromOnCreateOutsideAFrameIsDeferredPastTheHook) {
    auto& object = engine.createObject("Dup");
    auto& parent = engine.createObject("Parent");
    engine::Ref<engine::GameObject> handle(&object);
    object.addComponent<SelfDestroyer>();
    EXPECT_FALSE(handle); // freed once the hook returned
    // With the parent off, adding the component does not run its onCreate. The destroy then comes
    // from within the parent's walk over its children, the second way into the same case.
    parent.setActive(false);
    auto& child = engine.createObject("Child", &parent);
    engine::Ref<engine::GameObject> childHandle(&child);
    child.addComponent<SelfDestroyer>();
    parent.setActive(true);
    EXPECT_FALSE(childHandle);
    // The child has to leave its parent's list too, not just be freed.
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    auto& object = engine.createObject("A");
    engine::Ref<engine::GameObject> handle(&object);
    engine.step();
    object.destroy(0.5);
    engine.time().scale = 0.5;
    // Each step adds half of 1/60 s of game time, so 59 steps reach about 0.492 s, just short of
    // the delay.
    for (int i = 0; i < 59; ++i)
        engine.step();
    EXPECT_TRUE(handle);
    engine.step(); // 60 frames at half speed: 0.5 s of game time
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InputHookRunsFirstInTheFrame) {
    auto& object = engine.createObject("A");
    probeOn(object, "a");
    // Takes the start out of the way before the hook is added, so that the journal below holds an
    // ordinary frame.
    engine.step();
    journal.clear();
    engine.addInputHook([&] { journal.push_back("input"); });
    engine.step();
    EXPECT_EQ(journal, (Journal{"input", "a.frame", "a.late"}));
}

// Both scenes have an object named Root, so the tests tell them apart by probe id or scene name.
// Hidden is switched off before it gets its probe, so its hooks do not run during a load.
class SceneLoadTest : public LifecycleTest {
protected:
    fixtures::CodeSceneSource source;
    void SetUp() override {
        engine.setSceneSource(&source);
        source.scenes["One"] = [this](engine::Scene& scene) {
            auto& root = scene.createObject("Root");
            root.addComponent<Probe>("one", journal);
            auto& hidden = scene.createObject("Hidden", &root);
            hidden.setActive(false);
            hidden.addComponent<Probe>("hidden", journal);
        };
        source.scenes["Two"] = [this](engine::Scene& scene) {
            scene.createObject("Root").addComponent<Probe>("two", journal);
        };
    }
};

TEST_F(SceneLoadTest, LoadActivatesOnlyWhatStartsActive) {
    ASSERT_TRUE(engine.loadScene("One"));
    EXPECT_EQ(journal, (Journal{"one.create", "one.activate"}));
    EXPECT_EQ(engine.activeScene().name(), "One");
}

TEST_F(SceneLoadTest, LoadRequestedInAFrameAppliesAtItsEnd) {
    ASSERT_TRUE(engine.loadScene("One"));
    auto* root = engine.find("Root");
    auto& probe = *root->getComponent<Probe>();
    engine.step();
    journal.clear();
    bool codeAfterRequestSawOldScene = false;
    probe.onFrameDo = [&] {
        engine.loadScene("Two");
        // Hidden exists only in scene One. Finding it after the request shows that the rest of the
        // hook still works on the old tree.
        codeAfterRequestSawOldScene = engine.find("Root/Hidden") != nullptr;
    };
    engine.step();
    EXPECT_TRUE(codeAfterRequestSawOldScene);
    // The old scene finishes its late hooks and is taken down before the new one is built. Hidden
    // was never created, so it has no destroy entry either.
    EXPECT_EQ(journal, (Journal{"one.frame", "one.late", "one.deactivate", "one.destroy",
                                "two.create", "two.activate"}));
    EXPECT_EQ(engine.activeScene().name(), "Two");
}

// A refused load must be turned down before the current scene is touched, as there would be
// nothing to go back to.
TEST_F(SceneLoadTest, FailedLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(engine.loadScene("One"));
    EXPECT_FALSE(engine.loadScene("Missing"));
    EXPECT_FALSE(engine.loadScene("../etc"));
    EXPECT_EQ(engine.activeScene().name(), "One");
    EXPECT_TRUE(engine.log().contains("no scene Missing"));
}

// Requests inside a frame are judged when made: a bad one answers false at once and changes
// nothing at the frame's end; of the valid ones the last wins.
TEST_F(SceneLoadTest, RequestsInAFrameAreJudgedWhenMade) {
    struct Case {
        const char* label;
        std::vector<std::string> requests;
        std::vector<bool> answers;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"missing scene", {"Missing"}, {false}, "One"},
        {"bad name", {"../etc"}, {false}, "One"},
        {"bad after good", {"Two", "Missing"}, {true, false}, "Two"},
        {"good after bad", {"Missing", "Two"}, {false, true}, "Two"},
        {"last good wins", {"Two", "One"}, {true, true}, "One"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Called outside a frame, so each case starts at once from a fresh scene One with a new
        // probe, whatever scene the last case ended in.
        ASSERT_TRUE(engine.loadScene("One"));
        auto& probe = *engine.find("Root")->getComponent<Probe>();
        std::vector<bool> answers;
        bool requested = false;
        probe.onFrameDo = [&] {
            // The hook may run in more than one frame; the flag makes sure the requests are made
            // just once.
            if (std::exchange(requested, true))
                return;
            for (const auto& name : c.requests)
                answers.push_back(engine.loadScene(name));
        };
        // Drops the entries of the load above, so the counts below cover this step alone.
        journal.clear();
        engine.step();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(engine.activeScene().name(), c.sceneAfter);
        const bool toTwo = std::string(c.sceneAfter) == "Two";
        // In the last case Two was asked for first and then replaced, so it must never be built:
        // two.create counts 0, while one.destroy counts 1 because One is loaded afresh.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "two.create"), toTwo ? 1 : 0);
        const bool anyGood = std::find(c.answers.begin(), c.answers.end(), true) != c.answers.end();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "one.destroy"), anyGood ? 1 : 0);
    }
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoadsAndAsyncLoadWaitsAFrame) {
    ASSERT_TRUE(engine.loadScene("One"));
    auto& kept = engine.createObject("Kept");
    kept.addComponent<Probe>("kept", journal);
    engine.keepAcrossLoads(kept);
    journal.clear();
    auto& probe = *engine.find("Root")->getComponent<Probe>();
    bool requested = false;
    probe.onFrameDo = [&] {
        // The probe is still alive in the second step, so without the flag it would ask for the
        // load again there.
        if (!std::exchange(requested, true))
            engine.loadSceneAsync("Two");
    };
    engine.step();
    // The first step only takes the request; the switch is complete after the second.
    EXPECT_EQ(engine.activeScene().name(), "One");
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Two");
    EXPECT_NE(engine.find("Kept"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept.destroy"), 0);
}

TEST_F(SceneLoadTest, TagSearchSeesOnlyActiveObjects) {
    ASSERT_TRUE(engine.loadScene("One"));
    engine.find("Root")->setTag("Enemy");
    engine.find("Root/Hidden")->setTag("Enemy");
    // Hidden carries the tag as well but is inactive, so the search leaves it out until it is
    // switched on.
    EXPECT_EQ(engine.findWithTag("Enemy"), (std::vector<engine::GameObject*>{engine.find("Root")}));
    engine.find("Root/Hidden")->setActive(true);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 2u);
    // Giving an object another tag has to take it out of the results for the old one.
    engine.find("Root")->setTag("Untagged");
    EXPECT_EQ(engine.findWithTag("Enemy"),
              (std::vector<engine::GameObject*>{engine.find("Root/Hidden")}));
}

} // namespace
