/*
 * Swaps the robot and the jet in either direction through one shared routine. Each conversion
 * first copies the position of the outgoing body to the incoming one, then handOver turns the
 * outgoing body and its camera off, shows the conversion object and, after the wait, turns the
 * incoming pair on. The two directions differ only in the order of the arguments.
 */
#include "player/PlayerPositionSwitching.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_COMPONENT(PlayerPositionSwitching);

void PlayerPositionSwitching::describe(engine::TypeBuilder<PlayerPositionSwitching>& t) {
    using P = PlayerPositionSwitching;
    t.field("robot", &P::robot)
        .required()
        .field("jet", &P::jet)
        .required()
        .field("jetcam", &P::jetcam)
        .required()
        .field("robotcam", &P::robotcam)
        .required()
        .field("robotToJet", &P::robotToJet)
        .required()
        .field("jetToRobot", &P::jetToRobot)
        .required()
        .op("ConvertyToJet", &P::ConvertyToJet)
        .op("ConvertyToRobot", &P::ConvertyToRobot)
        .op("GetCurrentRobotPosition", &P::GetCurrentRobotPosition)
        .op("GetCurrentJetPosition", &P::GetCurrentJetPosition);
}

void PlayerPositionSwitching::GetCurrentRobotPosition() {
    // Only the position is copied; the jet keeps its own rotation.
    if (robot && jet)
        jet->transform().setPosition(robot->transform().position());
}

void PlayerPositionSwitching::GetCurrentJetPosition() {
    if (robot && jet)
        robot->transform().setPosition(jet->transform().position());
}

void PlayerPositionSwitching::ConvertyToJet() {
    // Done before the handover, so the jet is already in place when it appears.
    GetCurrentRobotPosition();
    startRoutine(handOver(robot, robotcam, robotToJet, jet, jetcam));
}

void PlayerPositionSwitching::ConvertyToRobot() {
    GetCurrentJetPosition();
    startRoutine(handOver(jet, jetcam, jetToRobot, robot, robotcam));
}

// The references are taken by value, so the routine keeps its own copies across the wait, and
// reassigning a field meanwhile does not change which body appears.
engine::Routine PlayerPositionSwitching::handOver(engine::Ref<engine::GameObject> from,
                                                  engine::Ref<engine::GameObject> fromCam,
                                                  engine::Ref<engine::GameObject> shown,
                                                  engine::Ref<engine::GameObject> to,
                                                  engine::Ref<engine::GameObject> toCam) {
    engine::setActive(from, false);
    engine::setActive(fromCam, false);
    engine::setActive(shown, true);
    co_await engine::wait(kConversionSeconds);
    engine::setActive(to, true);
    engine::setActive(toCam, true);
}
