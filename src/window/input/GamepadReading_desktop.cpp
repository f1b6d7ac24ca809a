/*
 * Copies the first pad that GLFW has a gamepad mapping for into a GamepadReading, writing to it
 * only once a pad was read.
 */
#include "window/input/GamepadReading.h"

#include <GLFW/glfw3.h>

namespace window {
namespace {

constexpr float kTriggerPressed = 0.5f; // triggers rest at -1 and count as buttons past this

} // namespace

bool readGamepad(GamepadReading& reading) {
    GLFWgamepadstate state{};
    bool found = false;
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST && !found; ++jid)
        found = glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state);
    if (!found)
        return false;
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
        reading.buttons[b] = state.buttons[b] == GLFW_PRESS;
    // GLFW reports triggers as axes from -1 to 1. Slots 15 and 16 follow its last button, 14, so
    // this loses none.
    reading.buttons[15] = state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > kTriggerPressed;
    reading.buttons[16] = state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPressed;
    for (int a = 0; a < 4; ++a)
        reading.axes[a] = state.axes[a];
    return true;
}

} // namespace window
