/*
 * These tests step a tutorial through its stages and check the scene objects it switches, the
 * texts it shows and the channels it sends. A fade opens the tutorial and puts the player at the
 * start; walk points and fly-button presses then move it on, with timed waits between. One fixture
 * wires a complete handler in code, and its clock advances with the engine, so fades can be
 * measured in simulated seconds. Further tests cover the car hint and the edge-climb trigger on
 * their own. The last group loads generated scene files to check that incomplete tutorial settings
 * are refused with an exact message.
 */
#include "levels/EdgeClimbTriggerActivate.h"
#include "levels/TutorialHandler.h"
#include "levels/TutorialWalkPoint.h"
#include "levels/Tutorial_Show_Enabler.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/input/OnScreenJoystick.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Subscribes for its lifetime and counts the sends. It must unsubscribe on destruction because the
// tutorial's channels are static and would otherwise call into a dead object in a later test.
class Count : public engine::Tracked {
public:
    explicit Count(engine::Channel<>& channel) : channel_(channel) {
        channel_.add(this, &Count::hit);
    }
    ~Count() override { channel_.remove(this, &Count::hit); }
    void hit() { ++count; }
    int count = 0;

private:
    engine::Channel<>& channel_;
};

// Holds an engine and a clock that counts simulated time. Stepping has to go through seconds(),
// since a direct engine.step would leave the clock behind and falsify measured durations.
class TutorialTools : public ::testing::Test {
protected:
    engine::GameObject& volume(const char* name, float z, engine::GameObject* parent = nullptr) {
        auto& object = engine.createObject(name, parent);
        object.transform().localPosition = {0.0f, 0.0f, z};
        auto& box = object.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {4.0f, 4.0f, 4.0f};
        return object;
    }
    // Starts at z 100, away from the volumes at 50, 20, 0 and -20, so no trigger fires before a
    // test moves it.
    engine::GameObject& body(const char* name, const char* tag,
                             engine::GameObject* parent = nullptr) {
        auto& object = engine.createObject(name, parent);
        object.setTag(tag);
        object.transform().localPosition = {0.0f, 0.0f, 100.0f};
        object.addComponent<engine::BoxCollider>();
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        return object;
    }
    // Uses the world position, so a body below a parent also lands at the given z. The 0.05 s wait
    // is three frames, time for the trigger to be reported.
    void moveTo(engine::GameObject& object, float z) {
        object.transform().setPosition({0.0f, 0.0f, z});
        seconds(0.05);
    }
    void seconds(double s) {
        // Rounds to whole frames: a wait of 1/60 s gives 1.5, cut to exactly one frame, which
        // fadeAlphas relies on to see every frame.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) {
            engine.step(1.0 / 60.0);
            clock += 1.0 / 60.0;
        }
    }

    engine::Engine engine;
    double clock = 0.0;
};

// The tutorial with its walk points at z 20 and -20, the player far from both and from the
// start point at the origin.
class Tutorial : public TutorialTools {
protected:
    // Wires up each reference the stages use without stepping the engine, so a test can still
    // change handler fields before the first frame. The player already exists here, because member
    // initialisers run before the constructor body.
    Tutorial() {
        auto& stick = engine.createObject("Joystick");
        joystick = &stick.addComponent<OnScreenJoystick>();
        joystick->rect = {0.0f, 0.0f, 200.0f, 200.0f};
        handler = &engine.createObject("Tutorial").addComponent<TutorialHandler>();
        TutorialHandler& tutorial = *handler;
        // Seven texts, as the stages show entries up to index 6; each one carries its index so a
        // test can tell which is on screen.
        for (int i = 0; i < 7; ++i)
            tutorial.tutorialTexts.push_back("text " + std::to_string(i));
        tutorial.joyStickButton = &stick;
        tutorial.FlyButton = hidden("FlyButton");
        tutorial.touchDetails = {hidden("Touch0"), hidden("Touch1")};
        tutorial.tutorialHeading = hidden("Heading");
        tutorial.tutorialTextField = &engine.createObject("Text").addComponent<engine::Text>();
        tutorial.StartPosition = &engine.createObject("Start");
        tutorial.blackImage = &hidden("Black")->addComponent<engine::Image>();
        // Five steps of 0.2 take the alpha from 0 to 1, one every 0.1 s.
        tutorial.fadeAmount = 0.2f;
        tutorial.fadeDelay = 0.1f;
        tutorial.myPlayer = &player;
        tutorial.pointerToFly = hidden("Pointer");
        tutorial.playerPoint = &engine.createObject("PlayerPoint");
        tutorial.mapData = hidden("MapData");
        tutorial.secondPosition = hidden("Second");
        auto& first = volume("Point1", 20.0f).addComponent<TutorialWalkPoint>();
        first.tutorialHandler = handler;
        auto& last = volume("Point2", -20.0f).addComponent<TutorialWalkPoint>();
        last.tutorialHandler = handler;
        // Sets this point apart from the first: reaching it prompts the last fly press instead of
        // ending the joystick stage.
        last.isLevelComplete = true;
    }
    // Begins inactive, so seeing it on later proves that the tutorial switched it on.
    engine::GameObject* hidden(const char* name) {
        auto& object = engine.createObject(name);
        object.setActive(false);
        return &object;
    }
    // The name must belong to an object created by the fixture, as the result of the lookup is
    // used directly. Looking at the hierarchy means that an inactive parent counts as off too.
    bool on(const char* name) { return engine.find(name)->activeInHierarchy(); }
    std::string text() { return handler->tutorialTextField->text; }
    float alpha() { return handler->blackImage->color.a; }
    // Runs until the black image goes, recording each alpha it showed.
    std::vector<float> fadeAlphas(double limit) {
        // The black image must already be on when this is called, or the loop ends at once and the
        // list stays empty. The limit keeps a fade that never finishes from hanging the test.
        std::vector<float> shown;
        for (double end = clock + limit; clock < end && on("Black");) {
            // Records changes only, so an alpha held for many frames appears once and the list
            // length counts the steps of the fade.
            if (shown.empty() || shown.back() != alpha())
                shown.push_back(alpha());
            seconds(1.0 / 60.0);
        }
        return shown;
    }
    // Presses 60 units right of the pad's centre at (100, 100), which must read as 0.75, so a
    // later zero shows a real release. A failed assertion leaves just this helper; the calling
    // test goes on.
    void holdStick() {
        joystick->press({160.0f, 100.0f});
        ASSERT_FLOAT_EQ(engine.input().axis("Horizontal"), 0.75f);
    }

    TutorialHandler* handler = nullptr;
    OnScreenJoystick* joystick = nullptr;
    engine::GameObject& player = body("Player", "Player");
};

// Alpha should run 0, 0.2 up to 1 and back to 0, eleven values with the peak counted once.
TEST_F(Tutorial, TheOpeningFadeTakesFiveStepsEachWayAndPutsThePlayerBack) {
    seconds(0.05);
    EXPECT_TRUE(on("Black"));
    const double startedAt = clock;
    const auto shown = fadeAlphas(5.0);
    const double took = clock - startedAt;
    ASSERT_EQ(shown.size(), 11u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Index 5 is the peak. Beyond it the count mirrors: index 7 gives 10 - 7 = 3 steps, an
        // alpha of 0.6.
        const float expected = 0.2f * static_cast<float>(i <= 5 ? i : 10 - i);
        EXPECT_NEAR(shown[i], expected, 1e-4) << "step " << i;
    }
    // Three holds of 0.5 s and ten steps of 0.1 s.
    EXPECT_NEAR(took, 2.5, 0.2);
    // The player began at z 100, so z 0 means it was moved to the start point, which stands at the
    // origin.
    EXPECT_FALSE(on("Black"));
    EXPECT_NEAR(player.transform().position().z, 0.0f, 1e-4);
    EXPECT_TRUE(on("Heading"));
}

// Samples at 1.2 s and 1.8 s. Both find full black and the jump from z 100 to 0 lies between them,
// so it is never seen on screen.
TEST_F(Tutorial, ThePlayerIsPutBackWhileTheScreenIsBlack) {
    seconds(1.2);
    EXPECT_NEAR(player.transform().position().z, 100.0f, 1e-4);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4);
    seconds(0.6);
    EXPECT_NEAR(player.transform().position().z, 0.0f, 1e-4);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4);
}

// The fade paints in `temp`'s colour, whatever colour the image was authored with.
struct FadeColourCase {
    glm::vec4 temp;
    glm::vec3 shown;
};

class TutorialFadeColour : public Tutorial, public ::testing::WithParamInterface<FadeColourCase> {};

// The image is given white at half alpha, a colour neither case uses, so a fade that kept the
// image's own colour would show. At 0.8 s the fade is under way and the alpha is above zero.
TEST_P(TutorialFadeColour, TheFadeTakesTheWorkingColourNotTheImagesOwn) {
    handler->temp = GetParam().temp;
    handler->blackImage->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
    seconds(0.8);
    const glm::vec4 colour = handler->blackImage->color;
    EXPECT_NEAR(colour.r, GetParam().shown.r, 1e-5);
    EXPECT_NEAR(colour.g, GetParam().shown.g, 1e-5);
    EXPECT_NEAR(colour.b, GetParam().shown.b, 1e-5);
    EXPECT_GT(colour.a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Colours, TutorialFadeColour,
                         ::testing::Values(FadeColourCase{glm::vec4(0.0f), glm::vec3(0.0f)},
                                           FadeColourCase{glm::vec4(0.6f, 0.1f, 0.1f, 1.0f),
                                                          glm::vec3(0.6f, 0.1f, 0.1f)}));

// Plays the whole tutorial in order; each part relies on the stage the previous one left behind,
// so steps cannot be reordered or dropped. Waits straddle each delay to pin it from both sides.
TEST_F(Tutorial, StagesRunFromTheJoystickToCompletion) {
    Count disabled(TutorialHandler::DisableJoyStick);
    Count completed(TutorialHandler::LevelCompleteHandler);
    // Outlasts the opening fade of about 2.5 s, so the joystick stage is running.
    seconds(2.8);
    ASSERT_TRUE(on("Heading"));

    // Joystick stage ends at the first walk point.
    holdStick();
    moveTo(player, 20.0f);
    EXPECT_FALSE(on("PlayerPoint"));
    EXPECT_FALSE(on("Heading"));
    // The stick was held on arrival. It must be released and its axis zeroed, or the player would
    // walk on through the fade.
    EXPECT_FALSE(joystick->held());
    EXPECT_EQ(engine.input().axis("Horizontal"), 0.0f);
    EXPECT_EQ(disabled.count, 1);
    EXPECT_TRUE(on("Black"));
    // A second entry into the same point must not end the stage again.
    moveTo(player, 100.0f);
    moveTo(player, 20.0f);
    EXPECT_EQ(disabled.count, 1);

    // Touch pad after the second fade: hints for 6 s, then the fly button.
    fadeAlphas(5.0);
    // The fade above was run to its end just to wait for it, as the touch-pad stage shows itself
    // once the black image has gone.
    EXPECT_TRUE(on("Heading"));
    EXPECT_EQ(text(), "text 1");
    EXPECT_TRUE(on("Touch0"));
    EXPECT_TRUE(on("Touch1"));
    EXPECT_FALSE(on("FlyButton"));
    // Ends just short of the 6 s, and the 0.2 s below passes them.
    seconds(5.9);
    EXPECT_TRUE(on("Touch1"));
    seconds(0.2);
    EXPECT_FALSE(on("Touch0"));
    EXPECT_FALSE(on("Touch1"));
    EXPECT_EQ(text(), "text 2");
    ASSERT_TRUE(on("FlyButton"));

    // First fly press: the fly stage, 6 s and 6 s.
    handler->FlyButtonClicked();
    EXPECT_FALSE(on("FlyButton"));
    EXPECT_TRUE(handler->isFlying);
    EXPECT_EQ(text(), "text 3");
    EXPECT_TRUE(on("Touch0"));
    EXPECT_FALSE(on("Touch1"));
    EXPECT_TRUE(on("Pointer"));
    // The 0.1 s beyond the first 6 s carries over, so the next wait of 6.0 s ends at 12.1 s, past
    // the second delay as well.
    seconds(6.1);
    EXPECT_EQ(text(), "text 4");
    EXPECT_FALSE(on("Pointer"));
    EXPECT_TRUE(on("Joystick"));
    EXPECT_FALSE(on("MapData"));
    seconds(6.0);
    EXPECT_EQ(text(), "text 5");
    EXPECT_TRUE(on("MapData"));
    EXPECT_TRUE(on("Second"));

    // The final point prompts the last press.
    holdStick();
    // The point marked isLevelComplete: it releases the stick and sends DisableJoyStick a second
    // time, then shows the button for the last press.
    moveTo(player, -20.0f);
    EXPECT_FALSE(on("MapData"));
    EXPECT_FALSE(on("Second"));
    EXPECT_FALSE(joystick->held());
    EXPECT_EQ(disabled.count, 2);
    EXPECT_TRUE(on("Heading"));
    EXPECT_EQ(text(), "text 6");
    ASSERT_TRUE(on("FlyButton"));

    // Second press: completion 4 s later, the tutorial gone 1 s after that.
    handler->FlyButtonClicked();
    // The same handler call as before, but in this stage it hides the button and heading and
    // starts the countdown to completion.
    EXPECT_FALSE(on("FlyButton"));
    EXPECT_FALSE(on("Heading"));
    // Checks at 3.9 s and 4.1 s bracket the completion at 4 s. The further second reaches 5.1 s,
    // when the tutorial object itself has gone.
    seconds(3.9);
    EXPECT_EQ(completed.count, 0);
    seconds(0.2);
    EXPECT_EQ(completed.count, 1);
    EXPECT_TRUE(on("Tutorial"));
    seconds(1.0);
    EXPECT_FALSE(on("Tutorial"));
}

// Waits out the opening fade first, so the joystick stage is there to be ended if the untagged
// body were accepted.
TEST_F(Tutorial, AWalkPointIgnoresAnythingButThePlayer) {
    Count disabled(TutorialHandler::DisableJoyStick);
    seconds(2.8);
    moveTo(body("Traffic", "Untagged"), 20.0f);
    EXPECT_EQ(disabled.count, 0);
    EXPECT_TRUE(on("PlayerPoint"));
}

struct CarHintCase {
    const char* title;
    const char* rootTag;
    bool stops;
};

// The tag sits on the car's parent while the car itself stays untagged, so the result has to
// follow the parent's tag.
class CarHint : public TutorialTools, public ::testing::WithParamInterface<CarHintCase> {};

TEST_P(CarHint, StopsThePlayersCarAndAnimatesTheTransformButton) {
    const CarHintCase& c = GetParam();
    auto& button = engine.createObject("TransformButton");
    auto& animator = button.addComponent<engine::Animator>();
    animator.setEnabled(false);
    auto& form = engine.createObject("Form");
    form.setTag(c.rootTag);
    auto& car = body("Car", "Untagged", &form);
    auto& rigidbody = *car.getComponent<engine::Rigidbody>();
    // Starts non-kinematic, so a kinematic car afterwards shows that the hint stopped it. Gravity
    // is off to keep the car from falling out of the volume's height.
    rigidbody.isKinematic = false;
    rigidbody.useGravity = false;
    auto& hint = volume("Hint", 0.0f).addComponent<Tutorial_Show_Enabler>();
    hint.transformButton = &button;
    hint.car = &car;
    seconds(0.05);
    moveTo(car, 0.0f);
    EXPECT_EQ(car.getComponent<engine::Rigidbody>()->isKinematic, c.stops);
    EXPECT_EQ(animator.enabled(), c.stops);
}

INSTANTIATE_TEST_SUITE_P(Roots, CarHint,
                         ::testing::Values(CarHintCase{"PlayerCar", "PlayerCar", true},
                                           CarHintCase{"OtherCar", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.title); });

// The preference is set before the hint exists, and no body enters: the hint must switch itself
// off.
TEST_F(TutorialTools, TheCarHintGoesOnceTheTutorialIsDone) {
    engine.prefs().setInt("Tutorial_Done", 1);
    auto& hint = volume("Hint", 0.0f);
    hint.addComponent<Tutorial_Show_Enabler>();
    seconds(0.05);
    EXPECT_FALSE(hint.activeSelf());
}

// The volume to switch on lies at z 50, away from the crate's stop at 0. The check before the move
// shows that it was not enabled at startup.
TEST_F(TutorialTools, AnEdgeClimbTriggerSwitchesItsVolumeOnForAnyBody) {
    auto& target = volume("Climb", 50.0f);
    auto& climb = *target.getComponent<engine::BoxCollider>();
    climb.setEnabled(false);
    volume("Edge", 0.0f).addComponent<EdgeClimbTriggerActivate>().triggerToActivate = &climb;
    seconds(0.05);
    EXPECT_FALSE(climb.enabled());
    moveTo(body("Crate", "Untagged"), 0.0f);
    EXPECT_TRUE(climb.enabled());
}

// A tutorial scene whose handler takes `texts` texts, `hints` touch hints and the fade amount.
std::string tutorialScene(int texts, int hints, const std::string& fadeAmount) {
    // The fade amount is pasted in as raw JSON text, so a case decides exactly how the number is
    // written.
    std::string textList, hintList, hintObjects;
    for (int i = 0; i < texts; ++i)
        textList += std::string(i ? ", " : "") + "\"t" + std::to_string(i) + "\"";
    for (int i = 0; i < hints; ++i) {
        hintList += std::string(i ? ", " : "") + "\"H" + std::to_string(i) + "\"";
        // Each hint object brings its own leading comma because it follows the "Img" entry. With
        // no hints the string is empty and the JSON stays valid.
        hintObjects += R"(, {"name": "H)" + std::to_string(i) + R"("})";
    }
    // The single object "O" serves all the references whose target does not matter, so they
    // resolve and just the varied fields can make the load fail.
    return R"({"objects": [{"name": "T", "components": [{"type": "TutorialHandler",
        "tutorialTexts": [)" +
           textList + R"(], "joyStickButton": "O", "FlyButton": "O", "touchDetails": [)" +
           hintList + R"(], "tutorialTextField": "Txt", "tutorialHeading": "O",
        "StartPosition": "O", "blackImage": "Img", "fadeDelay": 0.05, "fadeAmount": )" +
           fadeAmount + R"(, "myPlayer": "O", "pointerToFly": "O", "playerPoint": "O",
        "mapData": "O", "secondPosition": "O"}]},
      {"name": "O"}, {"name": "Txt", "components": [{"type": "Text"}]},
      {"name": "Img", "components": [{"type": "Image"}]})" +
           hintObjects + "]}";
}

struct BadTutorialCase {
    const char* title;
    int texts, hints;
    const char* fadeAmount;
    // The text expected after "field " in the log line, starting with the quoted field name.
    const char* expected; // "" : the scene loads
};

class TutorialLoad : public ::testing::TestWithParam<BadTutorialCase> {};

TEST_P(TutorialLoad, FailsWhenTheStagesWouldRunHalfConfigured) {
    const BadTutorialCase& c = GetParam();
    // Order of declaration matters: the scene folder and the library are destroyed after the
    // engine that was pointed at them.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    engine.setSceneSource(&library);
    scenes.write("S.json", tutorialScene(c.texts, c.hints, c.fadeAmount));
    const bool loaded = engine.loadScene("S");
    if (!*c.expected) {
        // The message is evaluated only on failure, so the log may be empty when the scene loads.
        EXPECT_TRUE(loaded) << engine.log().lines().back();
        return;
    }
    EXPECT_FALSE(loaded);
    // Compares the complete last log line, so the file path, the object name and the reason must
    // all match.
    EXPECT_EQ(engine.log().lines().back(),
              (scenes.root() / "S.json").string() + ": T: field " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialLoad,
    ::testing::Values(
        BadTutorialCase{"Complete", 7, 2, "0.1", ""},
        BadTutorialCase{"SixTexts", 6, 2, "0.1",
                        R"("tutorialTexts": 6 texts; the stages show entries up to 6, so 7 are )"
                        R"(needed)"},
        BadTutorialCase{"NoTouchHints", 7, 0, "0.1", R"("touchDetails": no touch-pad hints)"},
        BadTutorialCase{"FadeAmountZero", 7, 2, "0", R"("fadeAmount": must be above 0, found 0)"},
        BadTutorialCase{"FadeAmountNegative", 7, 2, "-0.2",
                        R"("fadeAmount": must be above 0, found -0.2)"}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
