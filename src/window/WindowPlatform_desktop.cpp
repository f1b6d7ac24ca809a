/*
 * Gives the window loop its desktop side: full screen on the primary monitor and back, outside
 * addresses opened through the system's opener, and GLFW's error text added to a message. Whether
 * the window is full screen is asked of GLFW each time, so only the windowed rectangle is stored
 * here, filled on the way in and used on the way out.
 */
#include "window/WindowPlatform.h"

#include "engine/Engine.h"
#include "platform/SystemUrlOpener.h"

#include <GLFW/glfw3.h>

#include <glm/glm.hpp>

namespace window {
namespace {

class DesktopPlatform final : public WindowPlatform {
public:
    explicit DesktopPlatform(GLFWwindow* window) : window_(window) {}

    void setFullScreen(bool on) override {
        // Without this, a second call with true would save the full screen rectangle over the
        // window's own.
        if (on == fullScreen())
            return;
        if (!on) {
            glfwSetWindowMonitor(window_, nullptr, windowed_.x, windowed_.y, windowed_.z,
                                 windowed_.w, 0);
            return;
        }
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // No monitor, or no mode for it, leaves the window as it is.
        if (!mode)
            return;
        // Kept to come back to the same window.
        glfwGetWindowPos(window_, &windowed_.x, &windowed_.y);
        glfwGetWindowSize(window_, &windowed_.z, &windowed_.w);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    }
    bool fullScreen() const override { return glfwGetWindowMonitor(window_) != nullptr; }

    std::unique_ptr<platform::UrlOpener> urlOpener(engine::Engine& engine,
                                                   const platform::Settings& settings) override {
        return std::make_unique<platform::SystemUrlOpener>(engine.log(), settings);
    }

private:
    GLFWwindow* window_;
    glm::ivec4 windowed_{0, 0, 1280, 720}; // x, y, width, height before going full screen
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::make(GLFWwindow* window, GlfwInput&,
                                                     engine::Engine&) {
    return std::make_unique<DesktopPlatform>(window);
}

std::string WindowPlatform::problem(const char* what) {
    // Reading the error also clears it in GLFW; with no error the description stays null and
    // `what` stands alone.
    const char* description = nullptr;
    glfwGetError(&description);
    return std::string(what) + (description ? ": " + std::string(description) : "");
}

} // namespace window
