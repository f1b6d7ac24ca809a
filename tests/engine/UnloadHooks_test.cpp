/*
 * Checks what components get to see when scenes unload, trees activate and objects are destroyed.
 * Scenes are built by functions stored in the source, and loading "Empty" is the way a test
 * unloads the scene before it. A shared counter shows how often onDestroy ran, a journal shows
 * which hooks a probe received, and the last test reads handles during and after an object's
 * destruction.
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
// A private override cannot be named from outside the class, yet a virtual call through Component
// still reaches it, so it must count as a hook.
class Hidden : public Component {
public:
    explicit Hidden(int& calls) : calls_(calls) {}

private:
    void onDestroy() override { ++calls_; }
    int& calls_;
};
// Declares no onDestroy itself; the hook comes from Counted along with the constructor.
struct Inherited : Counted {
    using Counted::Counted;
};

// Settled at compile time: false only for Plain, which leaves onDestroy as Component has it.
static_assert(!engine::mayHaveDestroyHook<Plain>());
static_assert(engine::mayHaveDestroyHook<Counted>());
static_assert(engine::mayHaveDestroyHook<Hidden>());
static_assert(engine::mayHaveDestroyHook<Inherited>());

class UnloadHooksTest : public ::testing::Test {
protected:
    fixtures::CodeSceneSource source;
    Journal journal;
    engine::Engine engine;
    int calls = 0;

    // The engine uses the source on later loads, so source is declared before engine and outlives
    // it.
    void SetUp() override {
        engine.setSceneSource(&source);
        source.scenes["Empty"] = [](engine::Scene&) {};
    }
};

// A scene of plain objects with one component deep in it that acts in onDestroy.
TEST_F(UnloadHooksTest, AnUnloadCallsEveryOnDestroyHoweverTheTypeCameByIt) {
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
        // Copies the function into the scene builder under its own name, because C++17 does not
        // let a lambda capture a structured binding directly.
        source.scenes["Scene"] = [&, addHooked = addHooked](engine::Scene& scene) {
            GameObject* parent = nullptr;
            // Nests Level0 to Level3 and leaves parent at the deepest. The hooked component goes
            // there, so an unload that looked only at the root would miss it.
            for (int depth = 0; depth < 4; ++depth) {
                parent = &scene.createObject("Level" + std::to_string(depth), parent);
                parent->addComponent<Plain>();
            }
            addHooked(*parent, calls);
        };
        ASSERT_TRUE(engine.loadScene("Scene"));
        ASSERT_TRUE(engine.loadScene("Empty"));
        // Exactly one call: the hook is neither skipped nor run twice.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(UnloadHooksTest, AnObjectMovedIntoAPlainSceneBringsItsOnDestroyAlong) {
    // Nothing in this scene has an onDestroy when it is built. Anything the engine concluded from
    // that has to be brought up to date when Kept moves in.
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
TEST_F(UnloadHooksTest, ALaterChildSeesWhatAnEarlierChildsHookDidToTheTree) {
    struct Meddler : Component {
        std::function<void()> act;
        // Empties act before calling it, so the action runs once and the function object stays
        // alive even if the call destroys this component. Calling it with act unset would throw.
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
        // The tree is built under an inactive top, so no hook runs before act is set;
        // setActive(true) then starts the whole walk.
        top.setActive(false);
        auto& parent = engine.createObject("Parent", &top);
        auto& meddler = engine.createObject("First", &parent).addComponent<Meddler>();
        engine.createObject("Second", &parent).addComponent<Probe>("second", journal);
        meddler.act = [&, act = act] { act(top, parent); };
        top.setActive(true);
        // First acts before the walk gets to Second, whose parent is by then hidden or gone, so
        // the probe must record nothing.
        EXPECT_EQ(journal, Journal{});
        top.destroy();
    }
}

TEST_F(UnloadHooksTest, AHandleTakenWhileItsObjectIsFreedReadsEmpty) {
    struct Witness : Component {
        bool* sawEmpty = nullptr;
        // Makes a new handle from inside the destructor. It must already read empty, or it would
        // outlive the object it points to.
        ~Witness() override { *sawEmpty = !engine::Ref<GameObject>(&gameObject()); }
    };
    bool sawEmpty = false;
    auto& object = engine.createObject("Doomed");
    object.addComponent<Witness>().sawEmpty = &sawEmpty;
    // Taken while the component was alive, this handle has to turn empty as well.
    const engine::Ref<Component> before(object.getComponent<Witness>());
    object.destroy();
    EXPECT_TRUE(sawEmpty);
    EXPECT_FALSE(before);
}

} // namespace
