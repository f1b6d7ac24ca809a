/*
 * Exercises which trigger and collision reports reach components, in what order and at which step.
 * The tests build small scenes, mostly from a trigger cube and little balls, whose recorders
 * append one line per report to a shared journal. They then step the engine and compare the whole
 * journal, so a missing, extra or reordered report fails as well as a wrong one. Tests that look
 * at a single step clear the journal before it.
 */
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Collider;
using engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

// Writes "<id>.<report>:<other object>" for every report it receives.
class Recorder : public engine::Component {
public:
    Recorder(std::string id, Journal& journal) : id_(std::move(id)), journal_(journal) {}

    std::function<void(Collider&)> onEnterDo; // extra work inside onTriggerEnter

    void onTriggerEnter(Collider& other) override {
        note("enter", other);
        // The line is already noted when the handler runs, so it stands whatever the handler
        // destroys, and nothing in the recorder is used after the call.
        if (onEnterDo)
            onEnterDo(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collider& other) override { note("hit", other); }

private:
    // The recorder's id stands left of the dot and the other object's name right of the colon. The
    // cube is therefore "zone" when it hears and "Zone" when it is heard about, as in
    // "ball.enter:Zone".
    void note(const char* what, Collider& other) {
        journal_.push_back(id_ + "." + what + ":" + std::string(other.gameObject().name()));
    }
    std::string id_;
    Journal& journal_;
};

// Counts fixed steps; onPhysicsStep runs right after each one.
class StepCounter : public engine::Component {
public:
    // Compared before and after a frame to learn whether that frame ran a fixed step at all.
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

class TriggerReports : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose teardown still reports to it
    engine::Engine engine;

    // A trigger cube of side 1 at the origin.
    GameObject& zone() {
        auto& object = engine.createObject("Zone");
        object.addComponent<engine::BoxCollider>().isTrigger = true;
        object.addComponent<Recorder>("zone", journal);
        return object;
    }
    // A ball of radius 0.25 with a kinematic body.
    GameObject& mover(const std::string& name, float x, bool withBody = true) {
        auto& object = engine.createObject(name);
        object.transform().localPosition = {x, 0, 0};
        object.addComponent<engine::SphereCollider>().radius = 0.25f;
        // Without a body the ball is a bare collider, for the test that puts the body on a parent
        // instead.
        if (withBody)
            object.addComponent<engine::Rigidbody>().isKinematic = true;
        object.addComponent<Recorder>(name, journal);
        return object;
    }
    // Runs a whole frame as long as one fixed step, so work done at the end of a frame, such as
    // removing destroyed objects, happens too.
    void fixedStep() { engine.step(engine::Time::kFixedStep); }
};

TEST_F(TriggerReports, EnterStayExitFollowTheFixedStepsAsABodyCrosses) {
    zone();
    // With 0.05 added before each step, x passes from -0.77 to -0.72 and later from 0.73 to 0.78.
    // No position falls on the 0.75 border, so rounding cannot change the expected result.
    auto& ball = mover("ball", -1.52f);
    auto& counter = engine.createObject("Clock").addComponent<StepCounter>();

    // Overlapping while |x| <= 0.5 + 0.25. At 1/60 s frames some frames run no fixed step.
    bool wasInside = false;
    int framesWithoutStep = 0;
    for (int frame = 0; frame < 70; ++frame) {
        ball.transform().localPosition.x += 0.05f;
        const float x = ball.transform().localPosition.x;
        const int stepsBefore = counter.steps;
        journal.clear();
        engine.step(1.0 / 60.0);
        SCOPED_TRACE("frame " + std::to_string(frame) + " at x " + std::to_string(x));
        // The expected journal below describes a single step; two steps in one frame would add a
        // second set of lines.
        ASSERT_LE(counter.steps - stepsBefore, 1);
        if (counter.steps == stepsBefore) {
            ++framesWithoutStep;
            EXPECT_TRUE(journal.empty());
            // wasInside stays as it was, so a border crossed in a frame without a step is expected
            // to be reported by the next frame that has one.
            continue;
        }
        const bool inside = std::abs(x) <= 0.75f;
        // Stays empty when the ball is outside now and was outside at the last step.
        Journal expected;
        if (inside)
            expected = wasInside ? Journal{"zone.stay:ball", "ball.stay:Zone"}
                                 : Journal{"zone.enter:ball", "ball.enter:Zone"};
        else if (wasInside)
            expected = {"zone.exit:ball", "ball.exit:Zone"};
        EXPECT_EQ(journal, expected);
        wasInside = inside;
    }
    EXPECT_GT(framesWithoutStep, 0);
    EXPECT_FALSE(wasInside); // it went all the way through
}

TEST_F(TriggerReports, APairNeedsARigidbodyOnEitherObjectOrAParent) {
    zone();
    auto& holder = engine.createObject("Holder");
    auto& ball = mover("ball", 0.0f, false);
    ball.setParent(&holder);

    // The ball overlaps the cube, but neither has a body. Two steps are run so that neither an
    // enter nor a later stay can slip by.
    fixedStep();
    fixedStep();
    EXPECT_TRUE(journal.empty());

    // The body sits on the parent, yet the reports still go to the ball's recorder and name the
    // ball.
    auto& body = holder.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    fixedStep();
    EXPECT_EQ(journal, (Journal{"zone.enter:ball", "ball.enter:Zone"}));

    // A disabled body counts as none: the pair ends.
    journal.clear();
    body.setEnabled(false);
    fixedStep();
    EXPECT_EQ(journal, (Journal{"zone.exit:ball", "ball.exit:Zone"}));
}

TEST_F(TriggerReports, DeactivatingTheOtherObjectEndsThePairAtTheNextStep) {
    zone();
    auto& ball = mover("ball", 0.0f);
    fixedStep();
    journal.clear();

    ball.setActive(false);
    EXPECT_TRUE(journal.empty()); // not from inside setActive
    fixedStep();
    // The inactive side hears nothing.
    EXPECT_EQ(journal, (Journal{"zone.exit:ball"}));

    journal.clear();
    // The pair is gone after its exit, so the exit is not repeated. Activating the ball again
    // starts a new pair with an enter, not a stay.
    fixedStep();
    EXPECT_TRUE(journal.empty());
    ball.setActive(true);
    fixedStep();
    EXPECT_EQ(journal, (Journal{"zone.enter:ball", "ball.enter:Zone"}));
}

TEST_F(TriggerReports, DestroyingTheOtherObjectReportsExitWhileItIsStillAlive) {
    zone();
    auto& ball = mover("ball", 0.0f);
    // The two balls overlap each other as well, with centres 0.1 apart and radii of 0.25, but the
    // journals expected below hold lines for the zone's pairs only.
    mover("other", 0.1f);
    fixedStep();
    journal.clear();

    ball.destroy(); // outside a frame: freed at once
    EXPECT_EQ(journal, (Journal{"zone.exit:ball"}));
    journal.clear();
    // A further step shows that the freed ball gets no second exit and that the other pair carries
    // on with a stay.
    fixedStep();
    EXPECT_EQ(journal, (Journal{"zone.stay:other", "other.stay:Zone"}));
}

TEST_F(TriggerReports, HandlerDestroyingItsOwnObjectDuringAFrameIsSafe) {
    zone();
    auto& ball = mover("ball", 0.0f);
    ball.getComponent<Recorder>()->onEnterDo = [&](Collider&) { ball.destroy(); };
    // A second recorder on the same object: its enter line shows that a destroy during a frame
    // does not cut off reports still due to that object.
    ball.addComponent<Recorder>("ball2", journal);
    fixedStep();
    // Removed at the end of the frame; the pair ends then with an exit to the zone.
    EXPECT_EQ(journal, (Journal{"zone.enter:ball", "ball.enter:Zone", "ball2.enter:Zone",
                                "zone.exit:ball"}));
    EXPECT_EQ(engine.find("ball"), nullptr);
    journal.clear();
    fixedStep();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerReports, HandlerFreeingItsOwnObjectMidReportIsSafe) {
    auto& zoneObject = zone();
    auto& ball = mover("ball", 0.0f);
    mover("late", 0.1f); // reported after the ball
    // Turns empty once the object is freed, which the plain reference could not show.
    engine::Ref<GameObject> ballRef(&ball);
    ball.getComponent<Recorder>()->onEnterDo = [&](Collider&) {
        // Grows the list being reported to, then frees the object at once (outside a frame).
        ball.addComponent<Recorder>("added", journal);
        ball.destroy();
    };
    // Gets no line in this test: the first recorder's handler frees the object before this one has
    // its turn.
    ball.addComponent<Recorder>("ball2", journal);
    zoneObject.getComponent<Recorder>()->onEnterDo = [&](Collider& other) {
        if (other.gameObject().name() == "late")
            zoneObject.setActive(false); // the zone stops hearing, "late" still does
    };

    // Stepping the physics directly, with no engine frame around it, is what makes destroy() free
    // the ball at once.
    engine.physics().step(engine::Time::kFixedStep);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(journal, (Journal{"zone.enter:ball", "ball.enter:Zone", "zone.exit:ball",
                                "zone.enter:late", "late.enter:Zone"}));
    journal.clear();
    // The zone is inactive by now, so the pair with "late" ends and just the active side hears of
    // it.
    engine.physics().step(engine::Time::kFixedStep);
    EXPECT_EQ(journal, (Journal{"late.exit:Zone"}));
}

TEST_F(TriggerReports, StepFromInsideAReportIsRefused) {
    zone();
    auto& ball = mover("ball", 0.0f);
    ball.getComponent<Recorder>()->onEnterDo = [&](Collider&) {
        engine.physics().step(engine::Time::kFixedStep);
    };
    fixedStep();
    // The nested step adds no lines, and the outer one still reports the pair once.
    EXPECT_EQ(journal, (Journal{"zone.enter:ball", "ball.enter:Zone"}));
    EXPECT_TRUE(engine.log().contains("Physics step ignored: already inside a physics step"));
}

TEST_F(TriggerReports, CollisionEnterComesOnceWhenContactBegins) {
    auto& floor = engine.createObject("Floor");
    // Centred at -0.5 with height 1, the floor has its top at y = 0, so a ball of radius 0.25
    // rests with its centre at 0.25.
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<engine::BoxCollider>().size = {10, 1, 10};
    floor.addComponent<Recorder>("floor", journal);
    auto& ball = mover("ball", 0.0f);
    ball.transform().localPosition = {0, 1, 0};
    auto& body = *ball.getComponent<engine::Rigidbody>();
    body.isKinematic = false;

    for (int i = 0; i < 100; ++i)
        fixedStep();
    // One line per side after 100 steps: lasting contact does not repeat the report.
    EXPECT_EQ(journal, (Journal{"floor.hit:ball", "ball.hit:Floor"}));
    // It came to rest on the floor instead of falling through.
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(body.velocity.y, 0.0f, 0.25f);

    // Lifted off and dropped again: a new contact.
    journal.clear();
    ball.transform().localPosition.y = 1.0f;
    // Clears what speed is left, so the second drop starts from rest like the first.
    body.velocity = glm::vec3(0.0f);
    for (int i = 0; i < 100; ++i)
        fixedStep();
    EXPECT_EQ(journal, (Journal{"floor.hit:ball", "ball.hit:Floor"}));
}

TEST_F(TriggerReports, StaticCollidersNeverReportToEachOther) {
    zone();
    auto& wall = engine.createObject("Wall");
    // Fills the same space as the zone, but neither object has a body.
    wall.addComponent<engine::BoxCollider>();
    wall.addComponent<Recorder>("wall", journal);
    fixedStep();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerReports, TriggersDoNotStopBodies) {
    zone();
    auto& ball = mover("ball", 0.0f);
    auto& body = *ball.getComponent<engine::Rigidbody>();
    body.isKinematic = false;
    body.useGravity = false;
    body.velocity = {5, 0, 0};
    fixedStep();
    // One step at speed 5 covers 0.1, which is the full distance for a fixed step of 0.02 s, so
    // the cube has not slowed the ball.
    EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-5f);
    EXPECT_EQ(body.velocity.x, 5.0f);
}

} // namespace
