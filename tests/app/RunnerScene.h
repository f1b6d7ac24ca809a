/*
 * Builds a menu scene in code for tests of the headless runner and records what happens in it. The
 * fixture registers the scenes "Menu" and "Next" and loads the first. The play control's bindings
 * append to `calls`, and the probe object appends to `inputs` once per frame. A test hands script
 * text to run(), which parses it and passes it to the runner made on first use, then compares the
 * recordings with what it expected.
 */
#pragma once
#include "HeadlessRunner.h"

#include "Script.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/Probe.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace runnertest {

// Calls a function in every onFrame of its object.
class EveryFrame : public engine::Component {
public:
    // The function is called unchecked in each frame, so an empty one would throw
    // std::bad_function_call.
    explicit EveryFrame(std::function<void()> f) : f_(std::move(f)) {}
    void onFrame() override { f_(); }

private:
    std::function<void()> f_;
};

// Shows its object's first child when it starts, as screens that open a dialog on their first
// frame do.
class ShowsChildOnStart : public engine::Component {
public:
    // Needs a child by the time onStart runs, not when the component is added: buildMenu creates
    // "Ok" after it.
    void onStart() override { gameObject().child(0)->setActive(true); }
};

// What a control binding saw when it ran.
struct Call {
    std::string what;
    std::int64_t frame;
    // Tells a binding run by a frame from one run between frames, for instance by a pointer event
    // sent from outside.
    bool inFrame;
    std::string scene;
    // Lets EXPECT_EQ compare whole vectors, so the order and number of calls count too.
    bool operator==(const Call&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Call.
inline void PrintTo(const Call& c, std::ostream* os) {
    *os << c.what << "@" << c.frame << (c.inFrame ? " in frame" : " outside a frame") << " in "
        << c.scene;
}

struct InputSeen {
    float horizontal;
    bool backDown;
    bool backHeld;
    bool backUp;
    bool operator==(const InputSeen&) const = default;
};
inline void PrintTo(const InputSeen& s, std::ostream* os) {
    *os << "{" << s.horizontal << " down=" << s.backDown << " held=" << s.backHeld
        << " up=" << s.backUp << "}";
}

// A menu scene built in code: a play control whose click loads "Next", controls that refuse,
// a text, an image, a dialog shown only when the scene starts, two audio sources, an object
// placed under a moved parent, and a probe that runs `everyFrame` and notes the input of each
// frame.
class RunnerTest : public ::testing::Test {
protected:
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and does not
    // compile in a constructor.
    RunnerTest() {
        scenes.scenes["Menu"] = [this](engine::Scene& scene) { buildMenu(scene); };
        scenes.scenes["Next"] = [](engine::Scene& scene) { scene.createObject("Level"); };
        engine.setSceneSource(&scenes);
        EXPECT_TRUE(engine.loadScene("Menu"));
    }

    void buildMenu(engine::Scene& scene) {
        auto& canvas = scene.createObject("Canvas");
        auto& play = scene.createObject("Play", &canvas).addComponent<engine::Button>();
        bind(play.onPress, pressOp, play);
        bind(play.onRelease, releaseOp, play);
        // The note is listed ahead of the load, so that the click is recorded under "Menu" and not
        // "Next".
        bind(play.onClick, clickOp, play);
        bind(play.onClick, loadNextOp, play);
        scene.createObject("Locked", &canvas).addComponent<engine::Button>().setInteractable(false);
        auto& hidden = scene.createObject("Hidden", &canvas);
        hidden.addComponent<engine::Button>();
        hidden.setActive(false);
        // "Open" keeps its own active flag while its parent is inactive, which tells the two kinds
        // of activity apart.
        auto& drawer = scene.createObject("Drawer", &canvas);
        scene.createObject("Open", &drawer).addComponent<engine::Button>();
        drawer.setActive(false);
        auto& popup = scene.createObject("Popup", &canvas);
        popup.addComponent<ShowsChildOnStart>();
        auto& ok = scene.createObject("Ok", &popup);
        ok.addComponent<engine::Button>();
        ok.setActive(false);
        scene.createObject("Title", &canvas).addComponent<engine::Text>().text = "Ironshift";
        scene.createObject("Bar", &canvas).addComponent<engine::Image>().setFillAmount(0.5f);

        auto& music = scene.createObject("Music").addComponent<engine::AudioSource>();
        music.volume = 0.25f;
        music.loop = true;
        music.playOnAwake = true;
        scene.createObject("Quiet").addComponent<engine::AudioSource>();
        auto& rig = scene.createObject("Rig");
        rig.transform().localPosition = {1.0f, 0.0f, 0.0f};
        // In the world this lies at (1, 2, 3): the parent's (1, 0, 0) plus the local (0, 2, 3).
        scene.createObject("Marker", &rig).transform().localPosition = {0.0f, 2.0f, 3.0f};

        scene.createObject("Probe").addComponent<EveryFrame>([this] {
            const auto& in = engine.input();
            // Noted before the hook runs, so `everyFrame` finds its own frame's input in
            // inputs.back().
            inputs.push_back({in.axis("Horizontal"), in.backDown(), in.backHeld(), in.backUp()});
            if (everyFrame)
                everyFrame();
        });
    }

    engine::OperationInfo noting(const std::string& what) {
        return {what, engine::OperationInfo::Arg::None,
                [this, what](engine::Component&, const engine::Argument&) {
                    calls.push_back(
                        {what, engine.time().frame, engine.inFrame(), engine.activeScene().name()});
                }};
    }
    // The binding gets the address of `op`, so operations must be members that outlive the scene,
    // not temporaries.
    static void bind(engine::Event& event, const engine::OperationInfo& op, engine::Button& on) {
        event.bindings.push_back({engine::Ref<engine::Component>(&on), &op, {}});
    }

    bool run(const std::string& text) {
        app::ScriptError error;
        auto parsed = app::Script::parse("probe.txt", text, error);
        if (!parsed) {
            ADD_FAILURE() << "line " << error.line << ": " << error.message;
            return false;
        }
        // Kept in the fixture, so the script is still there when a test questions the runner after
        // run() has returned.
        script = std::move(*parsed);
        return runner().run(script);
    }
    // Made on first use, so a test can set `hooks` before it.
    app::HeadlessRunner& runner() {
        if (!runner_)
            runner_ = std::make_unique<app::HeadlessRunner>(engine, hooks);
        return *runner_;
    }

    std::vector<Call> calls;
    std::vector<InputSeen> inputs;
    std::function<void()> everyFrame;
    // Initialised before `engine` exists. That works because noting() just captures `this` and
    // reads the engine when the binding runs.
    engine::OperationInfo pressOp = noting("press");
    engine::OperationInfo releaseOp = noting("release");
    engine::OperationInfo clickOp = noting("click");
    engine::OperationInfo loadNextOp{
        "loadNext", engine::OperationInfo::Arg::None,
        [this](engine::Component&, const engine::Argument&) { engine.loadScene("Next"); }};
    // Declaration order matters: members die in reverse, so the runner goes before the engine it
    // refers to, and the engine before its scene source and the operations.
    fixtures::CodeSceneSource scenes;
    engine::Engine engine;
    app::RunnerHooks hooks;
    std::unique_ptr<app::HeadlessRunner> runner_;
    app::Script script;
};

} // namespace runnertest
