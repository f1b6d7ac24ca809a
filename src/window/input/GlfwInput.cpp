/*
 * Turns one window's GLFW callbacks into queued pointer, key and focus events, and finds game pad
 * changes by comparing each reading with the last. GLFW calls plain functions, so a table from
 * window to object leads each callback back to its input. Mouse positions go through the current
 * layout before they are queued; F11 alone skips the queue. The window must outlive the object,
 * whose destructor still calls GLFW with it.
 */
#include "window/input/GlfwInput.h"

#include "window/input/ControlBindings.h"
#include "window/input/GamepadReading.h"

#include <GLFW/glfw3.h>

#include <map>

namespace window {
namespace {

// The input each window feeds; GLFW's user pointer is left to the window's owner.
std::map<GLFWwindow*, GlfwInput*>& inputs() {
    static std::map<GLFWwindow*, GlfwInput*> byWindow;
    return byWindow;
}

} // namespace

GlfwInput::GlfwInput(GLFWwindow* window) : window_(window) {
    // GLFW keeps one callback of each kind per window, so a second input on the same window would
    // take over both this entry and the callbacks.
    inputs()[window] = this;
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetKeyCallback(window, onKey);
    glfwSetWindowFocusCallback(window, onFocus);
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    // A minimised window can report a 0 by 0 framebuffer; the default layout then stays until
    // setLayout.
    if (width > 0 && height > 0)
        layout_ = UiLayout::fit({width, height});
}

GlfwInput::~GlfwInput() {
    glfwSetMouseButtonCallback(window_, nullptr);
    glfwSetCursorPosCallback(window_, nullptr);
    glfwSetKeyCallback(window_, nullptr);
    glfwSetWindowFocusCallback(window_, nullptr);
    inputs().erase(window_);
}

glm::vec2 GlfwInput::toReference(glm::dvec2 cursor, glm::ivec2 windowSize,
                                 glm::ivec2 framebufferSize, const UiLayout& layout) {
    // Example: an 800x450 window with a 1600x900 framebuffer turns a cursor at (100, 50) into
    // pixel (200, 100). A zero window size would divide by zero, so the cursor is then used
    // unscaled.
    glm::dvec2 pixels = cursor;
    if (windowSize.x > 0 && windowSize.y > 0)
        pixels *= glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
    return layout.toReference(glm::vec2(pixels));
}

glm::vec2 GlfwInput::cursor(double x, double y) const {
    glm::ivec2 windowSize{0}, framebufferSize{0};
    glfwGetWindowSize(window_, &windowSize.x, &windowSize.y);
    glfwGetFramebufferSize(window_, &framebufferSize.x, &framebufferSize.y);
    return toReference({x, y}, windowSize, framebufferSize, layout_);
}

void GlfwInput::onMouseButton(GLFWwindow* window, int button, int action, int) {
    // Looking up an unknown window adds a null entry, hence the null test.
    GlfwInput* self = inputs()[window];
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    const glm::vec2 point = self->cursor(x, y);
    if (action == GLFW_PRESS) {
        self->mouseDown_ = true;
        self->queue_.pointerDown(0, point);
    } else if (action == GLFW_RELEASE && self->mouseDown_) {
        // A release counts only after a queued press, so one that follows a focus loss is dropped.
        self->mouseDown_ = false;
        self->queue_.pointerUp(0, point);
    }
}

void GlfwInput::onCursor(GLFWwindow* window, double x, double y) {
    GlfwInput* self = inputs()[window];
    if (self && self->mouseDown_)
        self->queue_.pointerMove(0, self->cursor(x, y));
}

void GlfwInput::onKey(GLFWwindow* window, int key, int, int action, int) {
    GlfwInput* self = inputs()[window];
    // Repeats are dropped so a held key gives one down and one up.
    if (!self || key == GLFW_KEY_UNKNOWN || action == GLFW_REPEAT)
        return;
    if (key == GLFW_KEY_F11) {
        if (action == GLFW_PRESS && self->onToggleFullScreen)
            self->onToggleFullScreen();
        return;
    }
    self->queue_.key(key, action == GLFW_PRESS);
}

void GlfwInput::onFocus(GLFWwindow* window, int focused) {
    GlfwInput* self = inputs()[window];
    if (self && !focused) {
        self->mouseDown_ = false;
        self->queue_.focusLost();
    }
}

// A pad that goes away lets go of everything it held.
void GlfwInput::pollPads() {
    GamepadReading reading;
    readGamepad(reading);
    const std::array<bool, 17>& buttons = reading.buttons;
    const std::array<float, 4>& axes = reading.axes;
    for (int b = 0; b < 17; ++b)
        if (buttons[b] != padButtons_[b]) {
            // Readings 15 and 16 are the triggers and get the bindings' own codes; 0 to 14 pass
            // unchanged.
            const int code = b == 15   ? ControlBindings::kLeftTrigger
                             : b == 16 ? ControlBindings::kRightTrigger
                                       : b;
            queue_.padButton(code, buttons[b]);
        }
    for (int a = 0; a < 4; ++a)
        if (axes[a] != padAxes_[a])
            queue_.padAxis(a, axes[a]);
    // Stored last: the loops above queue only what differs from the previous reading.
    padButtons_ = buttons;
    padAxes_ = axes;
}

} // namespace window
