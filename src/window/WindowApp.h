#pragma once
#include "window/FramePacer.h"
#include "window/FrameTimes.h"
#include "window/UiLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace engine {
class Engine;
class PointerRouter;
} // namespace engine

namespace platform {
class Services;
class SystemWallClock;
class UrlOpener;
} // namespace platform

namespace window {

class ControlBindings;
class GlfwInput;
class Overlays;
class SceneRenderer;
class SoundOutput;
class UiRenderer;
class WindowPlatform;

struct WindowConfig {
    int width = 1280;
    int height = 720;
    std::string settingsFile; // content/settings.json: the key and pad bindings
    std::string screenshot;   // PNG of the last drawn frame, written when the run ends
    // Measured run: this many frames of logic and drawing back to back, then
    // their timings.
    std::optional<long> benchFrames;
    int benchBoxes = 0; // boxes added in front of the camera before a measured run
    // The system's wall clock and address opener instead of the logging
    // stand-ins; off when the session is recorded, so its replay sees the same
    // clock.
    bool systemServices = true;
    bool fullscreen = false; // on the primary monitor at its own resolution; F11 toggles
};

// The window size asked for, no larger than the driver's largest viewport (GL_MAX_VIEWPORT_DIMS)
// on either side: a bigger framebuffer could not be drawn whole and only eats memory.
glm::ivec2 capWindowSize(glm::ivec2 asked, glm::ivec2 largestViewport);

// What the window drives: the game's logic frames and the recording of its
// input.
struct WindowRun {
    std::function<bool()> logicFrame; // one 1/60 s frame; false once the run is over
    std::function<long()> framesRun;  // logic frames completed so far
    engine::PointerRouter* router = nullptr;
    // Each applied input as a runner-script line, with the frame it was applied
    // in (the count of frames completed before it); empty when nothing records.
    std::function<void(long frame, const std::string& line)> record;
};

// The game in a desktop window or a page's canvas: logic at exactly 60 frames
// a second whatever the display's refresh, drawing with vsync, sound, mouse,
// touch, keyboard and game pads, on one thread.
class WindowApp {
public:
    // Null with `error` set when no window with an OpenGL 3.3 context can be
    // opened.
    static std::unique_ptr<WindowApp> open(engine::Engine& engine, platform::Services& services,
                                           const WindowConfig& config, std::string& error);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Until the window is closed, the exit dialog confirmed or the run is over.
    // Writes the screenshot if one was asked for; false when that failed.
    bool run(WindowRun& run);

    // The same run for a loop that must not block (a page's): begin(), then
    // frame() once a display frame until it is false, then end() (the
    // screenshot, false when it failed). `run` must outlive end().
    void begin(WindowRun& run);
    bool frame();
    bool end();
    // The measured run's report lines (empty unless benchFrames was set).
    const std::vector<std::string>& report() const { return report_; }

private:
    WindowApp(engine::Engine& engine, platform::Services& services, const WindowConfig& config);
    void drawFrame();
    void capSize();
    bool pacedFrame();
    bool measuredFrame();
    void measuredReport();
    bool logicFrame(WindowRun& run);

    engine::Engine& engine_;
    platform::Services& services_;
    WindowConfig config_;
    GLFWwindow* window_ = nullptr;
    UiLayout layout_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<SoundOutput> sound_;
    std::unique_ptr<ControlBindings> bindings_;
    std::unique_ptr<GlfwInput> input_;
    std::unique_ptr<platform::SystemWallClock> clock_;
    std::unique_ptr<platform::UrlOpener> urls_;
    std::unique_ptr<WindowPlatform> platform_;
    std::uint64_t inputHook_ = 0;
    WindowRun* run_ = nullptr;
    bool over_ = false;
    FramePacer pacer_;
    double last_ = 0.0;     // when the previous display frame began
    double swapWait_ = 0.0; // how long the previous frame's swap waited for the display
    long measuredLeft_ = 0; // frames still to measure in a measured run
    FrameTimes logicTimes_, submitTimes_, gpuTimes_, totalTimes_;
    std::vector<std::string> report_;
};

} // namespace window
