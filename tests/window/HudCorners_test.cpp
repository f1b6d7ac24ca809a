// The level HUD drawn on screens of other shapes than 16:9: each control stays in its own
// corner, as far from the screen's edges as on a 16:9 screen, and the dialogs' shade still
// covers the whole screen.
#include "engine/ui/Image.h"
#include "fixtures/ContentGame.h"
#include "state/GameConstants.h"
#include "window/UiLayout.h"
#include "window/render/GlContext.h"
#include "window/render/Offscreen.h"
#include "window/ui/UiRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The name goes into snapshot names and failure messages; the size is that of the off-screen
// target in pixels.
struct Screen {
    const char* name;
    int width, height;
};
// 4:3 (a tablet) and 19.5:9 (a tall phone held sideways).
const std::vector<Screen> kScreens = {{"4x3", 1024, 768}, {"19.5x9", 1560, 720}};

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// One probe for one control: a single pixel is sampled at fromCorner, scaled to the screen, and
// handed to looks. The distance counts inwards from the named corner on both axes, so one value
// serves every screen shape.
struct CornerControl {
    const char* path;
    Corner corner;
    glm::vec2 fromCorner; // reference pixels from the screen's corner to a point of the control
    std::function<bool(glm::ivec4)> looks;
    const char* colour;
};

const std::vector<CornerControl> kControls = {
    {"HUD/RobotCanvas/Fire",
     Corner::BottomRight,
     {160, 250}, // above its label
     [](glm::ivec4 c) { return c.r > 150 && c.g < 110 && c.b < 110; },
     "red"},
    {"HUD/RobotCanvas/Rocket",
     Corner::BottomRight,
     {400, 110},
     [](glm::ivec4 c) { return c.r > 170 && c.g > 60 && c.g < 170 && c.b < 90; },
     "orange"},
    {"HUD/Pause",
     Corner::TopRight,
     {50, 50},
     [](glm::ivec4 c) { return c.b > 150 && c.r < 120; },
     "blue"},
    {"HUD/Bars/Health",
     Corner::TopLeft,
     {200, 61},
     [](glm::ivec4 c) { return c.g > 150 && c.r < 130 && c.b < 130; },
     "green"},
    {"HUD/Joystick",
     Corner::BottomLeft,
     {595, 225},
     [](glm::ivec4 c) { return c.r > 90 && std::abs(c.r - c.b) < 20; },
     "grey"},
};

class HudCornersTest : public fixtures::ContentGame {
protected:
    // GTEST_SKIP and the ASSERT macros return from SetUp, and the test body then does not run. An
    // inactive control fails here by its path, instead of later as a wrong colour at some pixel.
    void SetUp() override {
        if (!rendertest::hasDisplay())
            GTEST_SKIP() << "no display to open a GL context on (run under xvfb-run)";
        // A fatal assertion in a helper ends only that helper, so the flag is checked on return,
        // before any control is looked up.
        playSandboxKillLevel();
        if (HasFatalFailure())
            return;
        seconds(0.5);
        for (const CornerControl& control : kControls)
            ASSERT_TRUE(active(control.path)) << control.path;
    }

    // The HUD alone over `clear`.
    static void drawHud(const engine::Engine& engine, window::UiRenderer& ui,
                        const window::UiLayout& layout, glm::vec4 clear) {
        // The viewport persists between calls and has to match the target, whose size changes from
        // screen to screen.
        glViewport(0, 0, layout.framebuffer.x, layout.framebuffer.y);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.drawScene(engine, layout);
        ui.flush(layout);
        // A failure here returns only from drawHud; the caller carries on and its pixel checks
        // still run.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Turns a distance from a corner into a pixel counted from the top left, y downwards. Fire is
    // {160, 250} from the bottom right; on 1024x768 the scale is 1024 / 1920 = 0.533, so d is
    // (85.3, 133.3) and the cast leaves (938, 634).
    static glm::ivec2 at(const Screen& screen, float scale, Corner corner, glm::vec2 from) {
        const glm::vec2 d = from * scale;
        const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
        const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
        return {static_cast<int>(right ? screen.width - d.x : d.x),
                static_cast<int>(bottom ? screen.height - d.y : d.y)};
    }
};

TEST_F(HudCornersTest, ControlsKeepTheirCornersAndTheDialogShadeCoversEveryScreen) {
    // Locals are destroyed in reverse order, so the renderer and each off-screen target go while
    // this context still exists.
    rendertest::GlContext gl(64, 64);
    ASSERT_TRUE(gl) << "no GL 3.3 core context on this display";
    window::UiRenderer ui;
    for (const Screen& screen : kScreens) {
        rendertest::Offscreen context(screen.width, screen.height);
        ASSERT_TRUE(context.complete()) << screen.name;
        {
            const window::UiLayout layout = window::UiLayout::fit({screen.width, screen.height});
            drawHud(engine, ui, layout, {0, 0, 0, 1});
            context.readBack();
            context.snapshot(std::string("hud_") + screen.name);
            for (const CornerControl& control : kControls) {
                const glm::ivec2 p = at(screen, layout.scale, control.corner, control.fromCorner);
                const glm::ivec4 c = context.pixel(p.x, p.y);
                EXPECT_TRUE(control.looks(c))
                    << screen.name << ": " << control.path << " at " << p.x << "," << p.y
                    << " should be " << control.colour << ", is " << c.r << "," << c.g << ","
                    << c.b;
            }

            // Level complete: the shade darkens the bars and reaches the screen's very edges.
            engine::GameObject* complete = engine.find("HUD/LevelComplete");
            complete->setActive(true);
            // The background is white for this pass: a pixel the shade misses sums to 765 over its
            // three channels, well past the limit of 450.
            drawHud(engine, ui, layout, {1, 1, 1, 1});
            context.readBack();
            context.snapshot(std::string("level_complete_") + screen.name);
            // The same point as the Health probe, which needed green above 150 without the dialog.
            const glm::ivec2 bar = at(screen, layout.scale, Corner::TopLeft, {200, 61});
            EXPECT_LT(context.pixel(bar.x, bar.y).g, 110)
                << screen.name << ": bars under the shade";
            for (glm::ivec2 edge : {glm::ivec2(1, 1), glm::ivec2(screen.width - 2, 1),
                                    glm::ivec2(1, screen.height / 2),
                                    glm::ivec2(screen.width - 2, screen.height - 2)}) {
                const glm::ivec4 c = context.pixel(edge.x, edge.y);
                EXPECT_LT(c.r + c.g + c.b, 3 * 150)
                    << screen.name << ": white shows through at " << edge.x << "," << edge.y;
            }
            // Both screens share one engine, so the dialog is hidden again; otherwise the next
            // screen's control colours would be read through the shade.
            complete->setActive(false);
        }
    }
}

} // namespace
