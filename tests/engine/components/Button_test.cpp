/*
 * Checks when a button fires its press, release and click events and when it refuses input. The
 * fixture binds each event to an operation that appends a name to calls, so tests compare the
 * exact sequence of events. A hook inside the release operation lets a test change the button
 * between its release and its click.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A button with each event bound to an operation that notes the event's name.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        bind(button.onPress, pressOp);
        bind(button.onRelease, releaseOp);
        bind(button.onClick, clickOp);
    }

    // The name is captured by value because the operation outlives this call. It is recorded
    // before onRelease runs, so whatever the hook causes is listed after it.
    engine::OperationInfo noting(const std::string& name) {
        return {name, engine::OperationInfo::Arg::None,
                [this, name](engine::Component&, const engine::Argument&) {
                    calls.push_back(name);
                    if (name == "release" && onRelease)
                        onRelease();
                }};
    }
    // The binding keeps a pointer to op, not a copy, so op must live as long as the button can
    // fire.
    void bind(engine::Event& event, const engine::OperationInfo& op) {
        event.bindings.push_back({engine::Ref<engine::Component>(&button), &op, {}});
    }

    std::vector<std::string> calls;
    std::function<void()> onRelease;
    // Declared before engine, so these are built before the button binds them and destroyed after
    // it.
    engine::OperationInfo pressOp = noting("press");
    engine::OperationInfo releaseOp = noting("release");
    engine::OperationInfo clickOp = noting("click");
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("Canvas");
    engine::GameObject& object = engine.createObject("Fire", &parent);
    engine::Button& button = object.addComponent<engine::Button>();
};

TEST_F(ButtonTest, ReleaseAfterPressFiresReleaseThenClick) {
    EXPECT_TRUE(button.press());
    EXPECT_TRUE(button.pressed());
    EXPECT_TRUE(button.release());
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(ButtonTest, ReleaseWithoutPressIsNoClick) {
    // True says that the button took the release, not that a click came of it.
    EXPECT_TRUE(button.release());
    EXPECT_EQ(calls, (std::vector<std::string>{"release"}));
}

TEST_F(ButtonTest, ClickIsPressAndReleaseInOneCall) {
    EXPECT_TRUE(button.click());
    // The second click gives the full sequence again, so the first left no hold behind.
    EXPECT_TRUE(button.click());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"press", "release", "click", "press", "release", "click"}));
}

TEST_F(ButtonTest, ControlHiddenByItsReleaseBindingGetsNoClick) {
    // Hides the button after its release event and before its click, so the button has to look at
    // its state again between the two. The call as a whole still returns true.
    onRelease = [&] { object.setActive(false); };
    EXPECT_TRUE(button.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"}));
}

// A held control that is hidden (its own object or its control set) ends the hold with its
// release binding, never a click; the pointer's later release is no click either.
TEST_F(ButtonTest, HidingAHeldControlFiresItsReleaseNotItsClick) {
    // Hiding the parent must end the hold just as hiding the object does.
    for (auto* hidden : {&object, &parent}) {
        calls.clear();
        ASSERT_TRUE(button.press());
        hidden->setActive(false);
        EXPECT_FALSE(button.pressed());
        EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"})) << hidden->name();
        // An inactive button refuses release, so it is shown again first. The later release then
        // fires its own event but no click, since the hold ended with the hiding.
        hidden->setActive(true);
        EXPECT_TRUE(button.release());
        EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "release"}))
            << hidden->name();
    }
}

TEST_F(ButtonTest, HidingAControlNotHeldFiresNothing) {
    ASSERT_TRUE(button.click());
    calls.clear();
    object.setActive(false);
    EXPECT_TRUE(calls.empty());
}

// One way to make a button refuse input. The function is a plain pointer, so the lambdas below
// cannot capture and get all they need as arguments.
struct Refusal {
    const char* title;
    void (*apply)(engine::GameObject& parent, engine::GameObject& object, engine::Button& button);
};

// GoogleTest finds this by argument type and prints the title in failure messages instead of the
// raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.title;
}

class ButtonRefusalTest : public ButtonTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ButtonRefusalTest, PressReleaseAndClickRefuseAndFireNothing) {
    ASSERT_TRUE(button.press()); // a press in progress must not turn into a click either
    GetParam().apply(parent, object, button);
    calls.clear(); // hiding a held control releases it (see above); nothing may follow
    EXPECT_FALSE(button.press());
    EXPECT_FALSE(button.release());
    EXPECT_FALSE(button.click());
    EXPECT_TRUE(calls.empty());
}

// The last argument turns each title into part of the test's name, so titles must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRefusalTest,
    ::testing::Values(Refusal{"NotInteractable",
                              [](engine::GameObject&, engine::GameObject&, engine::Button& b) {
                                  b.setInteractable(false);
                              }},
                      Refusal{"ObjectInactive", [](engine::GameObject&, engine::GameObject& o,
                                                   engine::Button&) { o.setActive(false); }},
                      Refusal{"ParentInactive", [](engine::GameObject& p, engine::GameObject&,
                                                   engine::Button&) { p.setActive(false); }},
                      Refusal{"ComponentDisabled", [](engine::GameObject&, engine::GameObject&,
                                                      engine::Button& b) { b.setEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
