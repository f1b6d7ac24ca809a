/*
 * Moves a character that walks or flies, one step per frame. onFrame takes the inputs and button
 * presses, applies the turn of a followed object, moves the body across the ground plane, then
 * settles its height, and last sets the walk and run animation from the result. The order matters:
 * followTurn also turns the camera that inputDirection reads, and move leaves wallClimb_ for
 * keepToGround to use in the same frame. Changes between ground and flight made here go through
 * enterBaseState, which keeps the animator and the height state in step.
 */
#include "platform/character/ThirdPersonController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/character/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
// Starting above the feet lets the downward ray still hit a floor level with them or slightly
// higher.
constexpr float kProbeLift = 1.0f;     // line tests start this far above the feet
constexpr float kBodyClearance = 0.6f; // walls closer than this ahead stop the body
// Height of the forward wall ray; an obstacle lower than this passes beneath it.
constexpr float kChestHeight = 1.0f;
constexpr float kFallHeight = 0.5f; // a drop deeper than this ends with a landing

// Degrees around the up axis: 0 along +z, 90 along +x. The vertical part is ignored.
float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}
} // namespace

void ThirdPersonController::onActivate() {
    fallSpeed_ = 0.0f;
    hasTurnWithYaw_ = false; // what the drag turned while the robot was away is not replayed
    // Presses made while the robot was away are taken and dropped, so it does not take off or
    // change stance on return.
    doFly.takePresses();
    doCombat.takePresses();
}

// onFrame no longer runs to update the gait, so the input and both animation flags are cleared
// here.
void ThirdPersonController::onDeactivate() {
    h = v = 0.0f;
    setGait(false, false);
}

void ThirdPersonController::onFrame() {
    // When this is off, h and v keep the values last set from elsewhere.
    if (readInputAxes) {
        h = engine().input().movementAxis("Horizontal");
        v = engine().input().movementAxis("Vertical");
    }
    // Read before the time check, so presses still count in a frame where game time stands still.
    readButtons();
    const float dt = time().deltaTime();
    if (dt <= 0.0f)
        return;
    followTurn();
    move(dt);
    keepToGround(dt);
    const float amount = glm::length(inputDirection());
    const bool walking = grounded_ && !PlayerState() && amount > 0.05f;
    // Running also needs walking, so both go off in flight, in a fall or without input.
    setGait(walking, walking && amount >= runInput);
}

// The animator is told only when a value changes, not every frame.
void ThirdPersonController::setGait(bool walking, bool running) {
    if (walking != walking_) {
        walking_ = walking;
        SetAnimatorBool("Walk", walking);
    }
    if (running != running_) {
        running_ = running;
        SetAnimatorBool("Run", running);
    }
}

// Adds to the body the yaw its source has gained since the last frame. The first frame after
// activation only records the source's yaw and turns nothing.
void ThirdPersonController::followTurn() {
    const engine::GameObject* source = turnWith.get();
    if (!source)
        return;
    const glm::vec3 facing = source->transform().forward();
    // A source facing straight up or down has no heading; the stored yaw stays, and the turn is
    // measured from it once a heading returns.
    if (facing.x * facing.x + facing.z * facing.z < 1e-6f)
        return;
    const float yaw = yawOf(facing);
    // The remainder takes the short way round: from 170 to -170 degrees is a turn of 20, not -340.
    const float turned = hasTurnWithYaw_ ? std::remainder(yaw - turnWithYaw_, 360.0f) : 0.0f;
    turnWithYaw_ = yaw;
    hasTurnWithYaw_ = true;
    if (std::abs(turned) < 1e-5f)
        return;
    engine::Transform& body = transform();
    body.setRotation(
        glm::angleAxis(glm::radians(yawOf(body.forward()) + turned), glm::vec3(0, 1, 0)));
    // The view turns along, so the movement inputs, read against it, keep the new heading
    // instead of turning the body back.
    if (FollowCamera* view = followCamera.get())
        view->Rotate(turned, 0.0f);
}

// Each press is played in turn, so two fly presses in one frame enter and leave flight, ending in
// the state they began in.
void ThirdPersonController::readButtons() {
    // A press toggles the base state, as the package's fly button does.
    for (int presses = doFly.takePresses(); presses > 0; --presses)
        enterBaseState(PlayerState() ? BaseState::Ground : BaseState::Fly);
    for (int presses = doCombat.takePresses(); presses > 0; --presses) {
        combat_ = !combat_;
        SetAnimatorBool("Combat", combat_);
    }
}

void ThirdPersonController::enterBaseState(BaseState state) {
    if (state == baseState_)
        return;
    baseState_ = state;
    SetAnimatorBool("Fly", state == BaseState::Fly);
    if (state == BaseState::Fly) {
        // Cleared so that the fall after flight starts from rest; airborne_ is set so that
        // touching down raises onLanding even from a small height.
        fallSpeed_ = 0.0f;
        airborne_ = true;
    } else {
        setFlyParticles(false); // leaving the fly state puts the particles out
        // Otherwise the next flight would climb to a height won against an earlier wall.
        heldHeight_ = 0.0f;
    }
}

// Turns h and v into a ground direction relative to the camera, or to the body without one. The
// length is at most 1 and serves as the speed factor: h = v = 1 is scaled from 1.41 to 1, while a
// lone 0.5 stays 0.5.
glm::vec3 ThirdPersonController::inputDirection() const {
    glm::vec3 forward = followCamera ? followCamera->forwardOnGround() : transform().forward();
    forward.y = 0.0f;
    // A forward with no ground part cannot be normalized, so +z stands in.
    if (glm::length(forward) < 1e-4f)
        forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    // A quarter turn on the ground plane: forward +z gives right +x.
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec3 direction = forward * v + right * h;
    const float amount = glm::length(direction);
    return amount > 1.0f ? direction / amount : direction;
}

// The step follows the input direction at once, even while the body is still turning towards it.
void ThirdPersonController::move(float dt) {
    const glm::vec3 direction = inputDirection();
    const float amount = glm::length(direction);
    if (amount < 1e-3f)
        return;
    engine::Transform& body = transform();
    // Turn towards the input, at most turnSpeed degrees this frame.
    const float currentYaw = yawOf(body.forward());
    float delta = std::remainder(yawOf(direction) - currentYaw, 360.0f);
    // At a turnSpeed of 360 and a dt of 0.02 the body turns at most 7.2 degrees in the frame.
    const float maxTurn = turnSpeed * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    body.setRotation(glm::angleAxis(glm::radians(currentYaw + delta), glm::vec3(0, 1, 0)));

    const float speed = PlayerState() ? flySpeed : walkSpeed;
    const float step = speed * amount * dt;
    const glm::vec3 heading = direction / amount;
    const glm::vec3 chest = body.position() + glm::vec3(0.0f, kChestHeight, 0.0f);
    // The ray covers this frame's step plus the clearance: a step of 0.1 looks 0.7 ahead. On a hit
    // the whole step is dropped, with no sliding along the wall.
    if (engine().physics().raycast(chest, heading, step + kBodyClearance, false, &gameObject())) {
        // A wall ahead stops a walker; a flyer rises along it until it clears the top.
        if (PlayerState())
            wallClimb_ = true;
        return;
    }
    body.setPosition(body.position() + heading * step);
}

// Sets the height from the ground below: flight steers towards a wanted height, walking applies
// gravity. Must run after move, so that the ray starts from the new position.
void ThirdPersonController::keepToGround(float dt) {
    engine::Transform& body = transform();
    glm::vec3 position = body.position();
    const auto ground =
        engine().physics().raycast(position + glm::vec3(0.0f, kProbeLift, 0.0f),
                                   glm::vec3(0.0f, -1.0f, 0.0f), 1e4f, false, &gameObject());
    // With nothing below, the floor counts as very deep, so a flyer sinks unless a held height
    // keeps it up.
    const float floor = ground ? ground->point.y : -1e4f;
    if (PlayerState()) {
        // Climb to the flying height over what is below, never below the ground; while a wall
        // holds it back, keep climbing, and hold the height won until over what it climbed.
        if (wallClimb_)
            heldHeight_ = std::max(heldHeight_, position.y + climbSpeed * dt);
        else if (heldHeight_ > 0.0f && floor + flyHeight >= heldHeight_ - 0.5f)
            heldHeight_ = 0.0f;
        // Lasts one frame; move must meet the wall again to keep the climb going.
        wallClimb_ = false;
        // With a flyHeight of 3 and a wall 10 high, the chest ray clears the top at about 9. The
        // ground ahead of the wall asks for only 3, so the held 9 keeps the body up; over the top
        // 13 is wanted and the hold is released.
        const float wanted = std::max(floor + flyHeight, heldHeight_);
        const float rise = std::clamp(wanted - position.y, -climbSpeed * dt, climbSpeed * dt);
        // The climb limit gives way to the floor: ground that rises faster lifts the body at once.
        position.y = std::max(position.y + rise, floor);
        grounded_ = false;
        body.setPosition(position);
        return;
    }
    fallSpeed_ -= gravity * dt;
    const float next = position.y + fallSpeed_ * dt;
    // Gravity pulls on a standing body too: from rest, gravity 10 and dt 0.1 give a next height
    // 0.1 below the floor, which snaps back to it. Without a ray hit the body is never grounded.
    grounded_ = ground && next <= floor;
    if (grounded_) {
        position.y = floor;
        fallSpeed_ = 0.0f;
        if (airborne_) {
            // Cleared before the event, so a handler that takes off again keeps the flag it sets.
            airborne_ = false;
            onLanding.invoke();
        }
    } else {
        position.y = next;
        // Once set, this holds until touchdown. A step down of 0.3 never sets it and ends without
        // onLanding; walking off a ledge 2 high does.
        airborne_ = airborne_ || position.y - floor > kFallHeight;
    }
    body.setPosition(position);
}

void ThirdPersonController::SetAnimationSet(AnimationSet set) {
    animationSet_ = set;
    SetAnimatorBool("Carry", set == AnimationSet::CarryBase);
}

// Does nothing without an animator, so the controller moves the same with or without one.
void ThirdPersonController::SetAnimatorBool(const std::string& name, bool value) {
    if (engine::Animator* target = animator.get())
        target->setBool(name, value);
}

// The quoted names are separate from the C++ ones: renaming a member does not change the name
// registered for it.
void ThirdPersonController::describe(engine::TypeBuilder<ThirdPersonController>& type) {
    type.field("walkSpeed", &ThirdPersonController::walkSpeed)
        .field("flySpeed", &ThirdPersonController::flySpeed)
        .field("climbSpeed", &ThirdPersonController::climbSpeed)
        .field("flyHeight", &ThirdPersonController::flyHeight)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("gravity", &ThirdPersonController::gravity)
        .field("animator", &ThirdPersonController::animator)
        .field("followCamera", &ThirdPersonController::followCamera)
        .field("turnWith", &ThirdPersonController::turnWith)
        .field("runInput", &ThirdPersonController::runInput)
        .field("pickUpClipLength", &ThirdPersonController::pickUpClipLength)
        .field("onPickUpMoment", &ThirdPersonController::onPickUpMoment)
        .field("onLanding", &ThirdPersonController::onLanding)
        .field("readInputAxes", &ThirdPersonController::readInputAxes)
        .op("StartFlying", &ThirdPersonController::StartFlying)
        .op("StopFlying", &ThirdPersonController::StopFlying)
        .op("PickUpPerson", &ThirdPersonController::PickUpPerson)
        .op("GotoNormalMode", &ThirdPersonController::GotoNormalMode);
}

ENGINE_COMPONENT(ThirdPersonController);
