#include "window/WindowPlatform.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveFilesChanged.h"
#include "window/BrowserUrlOpener.h"
#include "window/input/BrowserTouch.h"
#include "window/input/GlfwInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace window {
namespace {

// Past twice the CSS pixels a phone's finer screen costs more drawing than it shows.
constexpr double kMostPixelRatio = 2.0;

class PagePlatform final : public WindowPlatform {
public:
    PagePlatform(GlfwInput& input, engine::Engine& engine)
        : input_(input), engine_(engine), touch_(input) {
        emscripten_set_visibilitychange_callback(this, false, onVisibility);
    }
    ~PagePlatform() override { emscripten_set_visibilitychange_callback(nullptr, false, nullptr); }

    std::unique_ptr<platform::UrlOpener> urlOpener(engine::Engine& engine,
                                                   const platform::Settings& settings) override {
        return std::make_unique<BrowserUrlOpener>(engine.log(), settings);
    }

    // The canvas's pixels follow the size the page shows it at (a turned phone, a resized
    // window). GLFW's window size is set beside it, so framebuffer, window and cursor agree;
    // its own setter would take a canvas the size of the screen for a request to go full screen.
    void beforeFrame() override {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelRatio);
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        EM_ASM(
            {
                var canvas = Module['canvas'];
                if (canvas.width != $0 || canvas.height != $1) {
                    canvas.width = $0;
                    canvas.height = $1;
                }
                if (GLFW.active) {
                    GLFW.active.width = $0;
                    GLFW.active.height = $1;
                }
            },
            width, height);
    }

private:
    // A hidden tab is a window that lost its focus: holds let go and Pause is pressed when it
    // is usable (in the first frame after the tab is shown again: a hidden page gets no
    // frames); the save is copied to storage now, as the page may not come back.
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto* self = static_cast<PagePlatform*>(data);
        if (event->hidden) {
            self->input_.queue().focusLost();
            self->engine_.prefs().commit();
            engine::saveFilesChanged();
        }
        return EM_FALSE;
    }

    GlfwInput& input_;
    engine::Engine& engine_;
    BrowserTouch touch_;
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::make(GLFWwindow*, GlfwInput& input,
                                                     engine::Engine& engine) {
    return std::make_unique<PagePlatform>(input, engine);
}

// Emscripten's GLFW keeps no error text; the page itself says when WebGL 2 is missing.
std::string WindowPlatform::problem(const char* what) {
    return std::string(what) + ": no WebGL 2 in this browser";
}

} // namespace window
