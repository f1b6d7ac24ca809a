#include "window/input/GamepadReading.h"

#include <GLFW/glfw3.h>

namespace window {
namespace {

// A browser's pad in its "standard" layout, button by button, as GLFW gamepad buttons (15 and
// 16 are the triggers); the guide button is the standard's last.
constexpr int kFromStandard[17] = {
    GLFW_GAMEPAD_BUTTON_A,
    GLFW_GAMEPAD_BUTTON_B,
    GLFW_GAMEPAD_BUTTON_X,
    GLFW_GAMEPAD_BUTTON_Y,
    GLFW_GAMEPAD_BUTTON_LEFT_BUMPER,
    GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    15,
    16,
    GLFW_GAMEPAD_BUTTON_BACK,
    GLFW_GAMEPAD_BUTTON_START,
    GLFW_GAMEPAD_BUTTON_LEFT_THUMB,
    GLFW_GAMEPAD_BUTTON_RIGHT_THUMB,
    GLFW_GAMEPAD_BUTTON_DPAD_UP,
    GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
    GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
    GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,
    GLFW_GAMEPAD_BUTTON_GUIDE,
};

} // namespace

bool readGamepad(GamepadReading& reading) {
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        if (!glfwJoystickPresent(jid))
            continue;
        int buttonCount = 0, axisCount = 0;
        const unsigned char* buttons = glfwGetJoystickButtons(jid, &buttonCount);
        const float* axes = glfwGetJoystickAxes(jid, &axisCount);
        GamepadReading read;
        for (int b = 0; b < buttonCount && b < 17; ++b)
            read.buttons[kFromStandard[b]] = buttons[b] == GLFW_PRESS;
        for (int a = 0; a < axisCount && a < 4; ++a)
            read.axes[a] = axes[a];
        reading = read;
        return true;
    }
    return false;
}

} // namespace window
