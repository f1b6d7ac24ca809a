#pragma once
#include "window/UiLayout.h"
#include "window/input/InputQueue.h"

#include <array>
#include <functional>
#include <string>

struct GLFWwindow;

namespace engine {
class Engine;
class PointerRouter;
} // namespace engine

namespace window {

class ControlBindings;

// The window's mouse, keyboard, focus and game pads as queued input events. Installs its GLFW
// callbacks on the window (and takes them off when it goes); the mouse is pointer 0, its cursor
// turned from window to framebuffer pixels (the content scale) and then to reference
// coordinates with the layout last set. Game pads are read when the events are applied.
class GlfwInput {
public:
    explicit GlfwInput(GLFWwindow* window);
    ~GlfwInput();
    GlfwInput(const GlfwInput&) = delete;
    GlfwInput& operator=(const GlfwInput&) = delete;

    void setLayout(const UiLayout& layout) { layout_ = layout; }
    const UiLayout& layout() const { return layout_; }
    InputQueue& queue() { return queue_; }

    // F11: a window matter, not the game's, so it is acted on at once and never queued.
    std::function<void()> onToggleFullScreen;

    // In the engine's input phase: the queued events reach the panels first, then the game; see
    // InputQueue. `overlays` is window::Overlays or anything with its input members.
    template <class Panels>
    void apply(engine::Engine& engine, Panels& overlays, engine::PointerRouter& router,
               ControlBindings& bindings, const InputQueue::Record& record) {
        pollPads();
        PanelsOf<Panels> panels(overlays);
        queue_.apply(engine, panels, router, bindings, record);
    }

    // Window coordinates of a cursor → reference coordinates.
    static glm::vec2 toReference(glm::dvec2 cursor, glm::ivec2 windowSize,
                                 glm::ivec2 framebufferSize, const UiLayout& layout);

private:
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onFocus(GLFWwindow* window, int focused);
    glm::vec2 cursor(double x, double y) const;
    void pollPads();

    GLFWwindow* window_;
    UiLayout layout_;
    InputQueue queue_;
    bool mouseDown_ = false;
    // The game pad as last read: buttons (with the triggers as two more) and axes.
    std::array<bool, 17> padButtons_{};
    std::array<float, 4> padAxes_{};
};

} // namespace window
