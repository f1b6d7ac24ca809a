#pragma once
#include "engine/Channel.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/scene/ComponentFields.h"
#include "platform/character/ToggledInput.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine
class FollowCamera;

// The robot's third-person controller: walks from the movement inputs `h` and `v` (relative to
// the follow camera's heading), keeps to the ground by a line test down, and flies in its Fly
// base state. The fly and combat inputs are buttons the game presses by toggling them.
// The flying requests, PlayerState, PickUpPerson, GotoNormalMode and RobotFlyingStopped are the
// game's additions.
class ThirdPersonController : public engine::Component {
public:
    enum class BaseState { Ground, Fly };
    enum class AnimationSet { Base, CarryBase }; // plain, and carrying a person

    // --- Scene fields ------------------------------------------------------------------------
    float walkSpeed = 6.0f;   // units per second at full input
    float flySpeed = 14.0f;   // horizontal, units per second at full input
    float climbSpeed = 6.0f;  // rise per second while flying
    float flyHeight = 12.0f;  // height above the ground a take-off climbs to
    float turnSpeed = 360.0f; // degrees per second towards the heading of the input
    float gravity = 20.0f;    // fall acceleration when off the ground and not flying
    engine::Ref<engine::Animator> animator;
    engine::Ref<FollowCamera> followCamera; // heading of the inputs; none: the body's own
    // An object turned by a touch drag: the body turns by as much as it turns, on top of the
    // turning towards the movement inputs.
    engine::Ref<engine::GameObject> turnWith;
    float runInput = 0.6f; // input amount from which the walk is a run
    // Moments of the robot's clips, bound in the scene to the robot's animation hooks.
    float pickUpClipLength = 1.0f; // seconds from "PickUp" to the clip's pick-up moment
    engine::Event onPickUpMoment;  // the pick-up clip reaches the hand
    engine::Event onLanding;       // touch-down after a flight or a fall

    // --- Inputs the game may overwrite ----------------------------------------------------
    float h = 0.0f;        // horizontal movement input, -1..1, read from "Horizontal" each frame
    float v = 0.0f;        // vertical movement input, -1..1, read from "Vertical" each frame
    ToggledInput doFly;    // fly button: toggled to press, toggled again to release
    ToggledInput doCombat; // combat button: same
    bool readInputAxes = true; // off: h and v hold what the game wrote

    // --- Game additions -------------------------------------------------------------------
    using FlyingStopped = engine::Channel<>;
    static inline FlyingStopped RobotFlyingStopped{"ThirdPersonController.RobotFlyingStopped"};

    // True when the base state is Fly.
    bool PlayerState() const { return baseState_ == BaseState::Fly; }
    // Press the fly input every 0.1 s until the requested state is reached, then raise
    // RobotFlyingStopped. A request cancels a pending one of the other direction.
    void StartFlying();
    void StopFlying();
    // In the plain base set: toggle the person in hand and set "PickUp"; otherwise nothing.
    void PickUpPerson();
    // Stop flying, toggle the person in hand and return to the plain base set.
    void GotoNormalMode();

    void SetAnimationSet(AnimationSet set);
    AnimationSet animationSet() const { return animationSet_; }
    // Sets a bool parameter of the controller's animator ("PickUp").
    void SetAnimatorBool(const std::string& name, bool value);
    bool personInHand() const { return personInHand_; }
    bool inCombat() const { return combat_; }
    bool grounded() const { return grounded_; }
    BaseState baseState() const { return baseState_; }

    static void describe(engine::TypeBuilder<ThirdPersonController>& type);

    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

private:
    void readButtons();
    void enterBaseState(BaseState state);
    void followTurn();
    void move(float dt);
    void setGait(bool walking, bool running);
    void keepToGround(float dt);
    glm::vec3 inputDirection() const;
    void setFlyParticles(bool on);
    void cancelRequest(const char* routineName);

    engine::Routine StartCheck();
    engine::Routine StopCheck();
    engine::Routine PickUpClip();

    BaseState baseState_ = BaseState::Ground;
    AnimationSet animationSet_ = AnimationSet::Base;
    bool personInHand_ = false;
    bool combat_ = false;
    bool flyHeld_ = false;
    bool combatHeld_ = false;
    bool grounded_ = false;
    float fallSpeed_ = 0.0f;
    bool airborne_ = false;     // off the ground since the last touch-down
    bool wallClimb_ = false;    // flying, a wall held it back this frame
    float heldHeight_ = 0.0f;   // a height climbed along a wall, held until over it (0: none)
    bool pressPending_ = false; // a request holds the fly input pressed
    float turnWithYaw_ = 0.0f;  // the yaw of turnWith when last read
    bool hasTurnWithYaw_ = false;
    bool walking_ = false;
    bool running_ = false;
};
