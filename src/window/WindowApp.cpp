/*
 * Opens the window with its renderers, sound and input, then drives the game one display frame at
 * a time. Whether through run() or a page's own loop, the order is begin(), frame() until it is
 * false, then end(). Each frame() polls events, runs logic frames, draws and swaps; a paced run
 * asks the pacer how many logic frames are due, a measured run does exactly one and times it.
 * Polled input waits for the hook set in begin(), which applies it inside the logic frame, and
 * over_ carries the end of the run from the logic back to the loop.
 */
#include "window/WindowApp.h"

#include "engine/Engine.h"
#include "engine/ui/PointerRouter.h"
#include "platform/Services.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInNativePlugin.h"
#include "platform/SystemWallClock.h"
#include "platform/UrlOpener.h"
#include "window/Screenshot.h"
#include "window/WindowPlatform.h"
#include "window/audio/SoundOutput.h"
#include "window/input/ControlBindings.h"
#include "window/input/GlfwInput.h"
#include "window/render/BoxField.h"
#include "window/render/SceneRenderer.h"
#include "window/ui/Overlays.h"
#include "window/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <stdexcept>

namespace window {
namespace {

constexpr double kLogicFrame = FramePacer::kFrame;

} // namespace

// Each side is limited separately, so the shape may change: 20000x1000 with a limit of 16384x16384
// gives 16384x1000. The inner max keeps the upper bound at 1 or more even for a reported limit of
// 0.
glm::ivec2 capWindowSize(glm::ivec2 asked, glm::ivec2 largestViewport) {
    return glm::clamp(asked, glm::ivec2(1), glm::max(largestViewport, glm::ivec2(1)));
}

std::unique_ptr<WindowApp> WindowApp::open(engine::Engine& engine, platform::Services& services,
                                           const WindowConfig& config, std::string& error) {
    if (!glfwInit()) {
        error = WindowPlatform::problem("no window system");
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Opened small and hidden: the driver's size limit is known only once its context is.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "Ironshift", nullptr, nullptr);
    if (!window) {
        error = WindowPlatform::problem("no window with OpenGL 3.3 could be opened");
        // No WindowApp exists yet whose destructor would do this.
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // From here on an early return runs the destructor, which destroys the window and ends GLFW.
    // capSize() needs both window_ and the current context.
    std::unique_ptr<WindowApp> app(new WindowApp(engine, services, config));
    app->window_ = window;
    app->capSize();
    // The renderers report failure by throwing; this turns it into the null and error text that
    // open() promises.
    try {
        app->scene_ = std::make_unique<SceneRenderer>();
        app->ui_ = std::make_unique<UiRenderer>();
    } catch (const std::exception& e) {
        error = std::string("the window cannot draw: ") + e.what();
        return nullptr; // the destructor closes the window
    }
    app->overlays_ = std::make_unique<Overlays>(services.mediation(), services.plugin());
    app->sound_ = std::make_unique<SoundOutput>(engine.log());
    app->bindings_ = std::make_unique<ControlBindings>(
        ControlBindings::read(services.settings(), config.settingsFile, engine.log()));
    app->overlays_->setHelp(app->bindings_->helpLines());
    app->input_ = std::make_unique<GlfwInput>(window);
    app->platform_ = WindowPlatform::make(window, *app->input_, engine);
    // The callback holds a plain pointer to the platform object, so it must not be called once
    // platform_ is gone.
    app->input_->onToggleFullScreen = [platform = app->platform_.get()] {
        platform->setFullScreen(!platform->fullScreen());
    };
    if (config.fullscreen)
        app->platform_->setFullScreen(true);
    if (config.systemServices) {
        app->clock_ = std::make_unique<platform::SystemWallClock>();
        app->urls_ = app->platform_->urlOpener(engine, services.settings());
        // The services are given plain pointers while this object keeps ownership, so the
        // destructor has to take them back.
        engine.services().set<platform::WallClock>(app->clock_.get());
        engine.services().set<platform::UrlOpener>(app->urls_.get());
    }
    return app;
}

WindowApp::WindowApp(engine::Engine& engine, platform::Services& services,
                     const WindowConfig& config)
    : engine_(engine), services_(services), config_(config) {}

// Settles the final size and shows the window for the first time. The capped size replaces the one
// in config_.
void WindowApp::capSize() {
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    const glm::ivec2 asked{config_.width, config_.height};
    const glm::ivec2 size = capWindowSize(asked, {largest[0], largest[1]});
    if (size != asked)
        engine_.log().write("Window size " + std::to_string(asked.x) + "x" +
                            std::to_string(asked.y) + " is over the driver's largest viewport " +
                            std::to_string(largest[0]) + "x" + std::to_string(largest[1]) +
                            ": opening " + std::to_string(size.x) + "x" + std::to_string(size.y));
    config_.width = size.x;
    config_.height = size.y;
    glfwSetWindowSize(window_, size.x, size.y);
    glfwShowWindow(window_);
}

// Also runs for a half-built object when open() fails, hence the checks. Whatever the engine holds
// that points into this object is withdrawn before any member goes.
WindowApp::~WindowApp() {
    // Still set only when begin() was not followed by end(); the hook captures this object.
    if (inputHook_)
        engine_.removeInputHook(inputHook_);
    if (clock_)
        engine_.services().clear<platform::WallClock>(clock_.get());
    if (urls_)
        engine_.services().clear<platform::UrlOpener>(urls_.get());
    // GL objects go while their context is still there.
    platform_.reset();
    input_.reset();
    ui_.reset();
    scene_.reset();
    sound_.reset();
    if (window_)
        glfwDestroyWindow(window_);
    glfwTerminate();
}

bool WindowApp::run(WindowRun& run) {
    // Vsync paces the drawing; a measured run draws back to back.
    glfwSwapInterval(config_.benchFrames ? 0 : 1);
    begin(run);
    while (frame()) {
        // Without vsync (a virtual display) the swap returns at once: wait for the
        // next logic frame instead of drawing the same picture again and again.
        const double untilNext = pacer_.untilNext() - (glfwGetTime() - last_);
        // A swap shorter than 1 ms means that the display did not hold the loop back. With nothing
        // owed and 4 ms spent since the frame began, the wait is about 12.7 ms; an arriving event
        // ends it early, and the pacer then finds no frame due.
        if (!config_.benchFrames && swapWait_ < 0.001 && untilNext > 0.001)
            glfwWaitEventsTimeout(untilNext);
    }
    return end();
}

void WindowApp::begin(WindowRun& run) {
    // Set before the hook is added, since the hook reads the router and the recorder through it.
    run_ = &run;
    // Input queued since the last logic frame reaches the game in that frame's
    // input phase, as a touch would; the window's own panels see it first.
    inputHook_ = engine_.addInputHook([this] {
        // Runs once per logic frame, so the overlays advance in steps of 1/60 s, not with the
        // display.
        overlays_->update(kLogicFrame);
        input_->apply(engine_, *overlays_, *run_->router, *bindings_,
                      [this](const std::string& line) {
                          if (run_->record)
                              run_->record(run_->framesRun(), line);
                      });
    });
    if (config_.benchBoxes > 0)
        addBoxField(engine_, config_.benchBoxes);
    // A measured run of 0 frames is still a measured run: its first frame() returns false.
    measuredLeft_ = config_.benchFrames.value_or(0);
    last_ = glfwGetTime();
}

bool WindowApp::frame() {
    // Nothing clears over_, so once the run has ended every further call returns false.
    if (over_ || glfwWindowShouldClose(window_))
        return false;
    platform_->beforeFrame();
    glfwPollEvents();
    return config_.benchFrames ? measuredFrame() : pacedFrame();
}

bool WindowApp::end() {
    if (config_.benchFrames)
        measuredReport();
    bool written = true;
    // Drawn afresh because the back buffer's content is undefined after a swap. The pixels are
    // read before the next swap for the same reason.
    if (!config_.screenshot.empty()) {
        drawFrame();
        glReadBuffer(GL_BACK);
        written = writeScreenshot(config_.screenshot, layout_.framebuffer.x, layout_.framebuffer.y);
        if (!written)
            engine_.log().write("Cannot write the screenshot " + config_.screenshot);
        glfwSwapBuffers(window_);
    }
    engine_.removeInputHook(inputHook_);
    inputHook_ = 0;
    run_ = nullptr;
    return written;
}

// Marks the run as over when the game says so or the overlays ask to quit. The sound is updated
// even after the last logic frame.
bool WindowApp::logicFrame(WindowRun& run) {
    if (!run.logicFrame())
        over_ = true;
    sound_->update(engine_);
    if (overlays_->quitRequested())
        over_ = true;
    return !over_;
}

void WindowApp::drawFrame() {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    // A minimised window can report 0x0; layout, viewport and screenshot then use 1x1. No insets
    // are passed, so the layout fills the whole framebuffer.
    layout_ = UiLayout::fit({std::max(width, 1), std::max(height, 1)});
    input_->setLayout(layout_);
    // Pointers are tested against the rects as this frame places them.
    if (run_ && run_->router)
        run_->router->setPlacement(layout_.placement);
    overlays_->setPortrait(layout_.portrait());
    glViewport(0, 0, layout_.framebuffer.x, layout_.framebuffer.y);
    ui_->begin(layout_);
    if (layout_.portrait()) {
        // The turn screen covers it all: the game is not drawn under it.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        scene_->draw(engine_, layout_);
        ui_->drawScene(engine_, layout_);
    }
    overlays_->draw(*ui_, layout_);
    ui_->flush(layout_);
}

// At 30 Hz about two logic frames run before each drawing; at 144 Hz many drawings have none and
// show the same state again. The first call after begin() runs one, because the pacer starts with
// a frame owed.
bool WindowApp::pacedFrame() {
    const double now = glfwGetTime();
    const int due = pacer_.framesDue(now - last_);
    last_ = now;
    // When the run ends partway, the remaining due frames are dropped and nothing is drawn or
    // swapped.
    for (int i = 0; i < due; ++i)
        if (!logicFrame(*run_))
            return false;
    drawFrame();
    const double swapStart = glfwGetTime();
    glfwSwapBuffers(window_);
    // run() reads this to tell whether vsync is holding the loop back.
    swapWait_ = glfwGetTime() - swapStart;
    return true;
}

bool WindowApp::measuredFrame() {
    // The test sees the count before it is lowered: 3 lets three frames through and stops the
    // fourth call.
    if (measuredLeft_-- <= 0)
        return false;
    const double t0 = glfwGetTime();
    // A frame that ends the run is left out of all four timings, so their sample counts stay
    // equal.
    if (!logicFrame(*run_))
        return false;
    const double t1 = glfwGetTime();
    drawFrame();
    const double t2 = glfwGetTime();
    // Blocks until the GPU has finished, so t3 - t2 is the time it still needed after the draw
    // calls were submitted. The swap comes after t3 and is in none of the timings.
    glFinish();
    const double t3 = glfwGetTime();
    glfwSwapBuffers(window_);
    logicTimes_.add((t1 - t0) * 1000.0);
    submitTimes_.add((t2 - t1) * 1000.0);
    gpuTimes_.add((t3 - t2) * 1000.0);
    totalTimes_.add((t3 - t0) * 1000.0);
    return true;
}

// Called from end() before the screenshot is drawn, so the mesh and draw call counts do not
// include that extra drawing.
void WindowApp::measuredReport() {
    const SceneRenderer::Stats stats = scene_->stats();
    report_ = {"frames " + std::to_string(totalTimes_.size()) + " at " +
                   std::to_string(layout_.framebuffer.x) + "x" +
                   std::to_string(layout_.framebuffer.y) + ", meshes " +
                   std::to_string(stats.meshes) + ", draw calls " + std::to_string(stats.drawCalls),
               describe("frame", totalTimes_), describe("logic", logicTimes_),
               describe("draw submission", submitTimes_), describe("gpu wait", gpuTimes_)};
}

} // namespace window
