#include "window/WindowPlatform.h"

#include "engine/Engine.h"
#include "platform/SystemUrlOpener.h"

#include <GLFW/glfw3.h>

namespace window {
namespace {

class DesktopPlatform final : public WindowPlatform {
public:
    std::unique_ptr<platform::UrlOpener> urlOpener(engine::Engine& engine,
                                                   const platform::Settings& settings) override {
        return std::make_unique<platform::SystemUrlOpener>(engine.log(), settings);
    }
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::make(GLFWwindow*, GlfwInput&, engine::Engine&) {
    return std::make_unique<DesktopPlatform>();
}

std::string WindowPlatform::problem(const char* what) {
    const char* description = nullptr;
    glfwGetError(&description);
    return std::string(what) + (description ? ": " + std::string(description) : "");
}

} // namespace window
