#pragma once
#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {
class Engine;
}

namespace platform {
struct Settings;
class UrlOpener;
} // namespace platform

namespace window {

class GlfwInput;

// What differs between a desktop window and a page's canvas, so WindowApp stays one loop for
// both: how outside addresses open, what the page needs before each frame (its canvas sized to
// the screen, its touches and its visibility turned into input).
class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;

    // The platform's part of a window just opened, its input installed.
    static std::unique_ptr<WindowPlatform> make(GLFWwindow* window, GlfwInput& input,
                                                engine::Engine& engine);
    // `what` with the window system's own description of its last error, when it gives one.
    static std::string problem(const char* what);

    // Opens outside addresses: only the `https:` ones of the settings.
    virtual std::unique_ptr<platform::UrlOpener> urlOpener(engine::Engine& engine,
                                                           const platform::Settings& settings) = 0;
    // Before each display frame's events are read.
    virtual void beforeFrame() {}
    // Full screen on the monitor, or back to the window it was; a page leaves it to its browser.
    virtual void setFullScreen(bool) {}
    virtual bool fullScreen() const { return false; }
};

} // namespace window
