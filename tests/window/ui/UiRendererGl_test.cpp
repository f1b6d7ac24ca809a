// The UI pass drawn by a real GL 3.3 context (a hidden window; Xvfb in CI) and read back.
#include "window/ui/UiRenderer.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fixtures/ContentGame.h"
#include "platform/StandInNativePlugin.h"
#include "state/GameConstants.h"
#include "window/Screenshot.h"
#include "window/ui/Overlays.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Size of both the window and the offscreen target. Test rectangles use a 1920 by 1080 reference
// space, so one reference unit is two thirds of a pixel here.
constexpr int kWidth = 1280, kHeight = 720;

// One hidden window and an offscreen colour target for the whole suite.
struct GlTarget {
    GLFWwindow* window = nullptr;
    GLuint framebuffer = 0, colour = 0;
    std::unique_ptr<window::UiRenderer> ui;
    // Empty while the target is usable. Otherwise it holds the reason that SetUp() gives for
    // skipping the tests.
    std::string problem;

    GlTarget() {
        if (!glfwInit()) {
            problem = "GLFW cannot start";
            return;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        window = glfwCreateWindow(kWidth, kHeight, "ui test", nullptr, nullptr);
        if (!window) {
            problem = "no OpenGL 3.3 core context";
            return;
        }
        // GL calls act on the current context, so this comes before the texture, the framebuffer
        // and the UiRenderer are created.
        glfwMakeContextCurrent(window);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            problem = "offscreen target incomplete";
        ui = std::make_unique<window::UiRenderer>();
    }
    ~GlTarget() {
        if (window) {
            // The renderer must go while its context still exists. Left to the member's own
            // destructor, it would be released after the window and glfwTerminate().
            ui.reset();
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &colour);
            glfwDestroyWindow(window);
        }
        // Also reached when no window could be made, so a successful glfwInit() is still undone.
        glfwTerminate();
    }
};

class UiRendererGlTest : public ::testing::Test {
protected:
    // Releases the target with the suite. ContentPictures inherits this function and the static
    // pointer, so its first SetUp() finds the pointer empty and makes a new target.
    static void TearDownTestSuite() { target_.reset(); }

    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display to open a GL context on (run under xvfb-run)";
        // Made on first use, after the display check. A target that failed is kept along with its
        // problem, so later tests in the suite skip for the same reason without trying again.
        if (!target_)
            target_ = std::make_unique<GlTarget>();
        if (!target_->problem.empty())
            GTEST_SKIP() << target_->problem;
        // Binding, viewport and clear are repeated for each test, so none depends on the GL state
        // or picture left by the one before. Black is the background that lit() counts against.
        glfwMakeContextCurrent(target_->window);
        glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    window::UiRenderer& ui() { return *target_->ui; }
    static window::UiLayout layout() { return window::UiLayout::fit({kWidth, kHeight}); }

    // Flushes what the test has queued and copies the target into pixels_, which pixel(), lit()
    // and area comparisons then rely on; call it before them. The ASSERT leaves only this
    // function, so after a GL error the test itself carries on.
    void draw() {
        ui().flush(layout());
        pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Screen pixel, top left origin.
    glm::ivec4 pixel(int x, int y) const {
        // glReadPixels delivers the bottom row first, so the row is flipped: y = 0 reads row 719,
        // at byte 719 * 1280 * 4. There is no range check; x and y must lie inside the target.
        const std::size_t at = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
    }
    glm::ivec4 pixelAt(glm::vec2 reference) const {
        // The fraction is cut off after scaling: reference (960, 540) becomes pixel (640, 360).
        const glm::vec2 p = layout().toScreen(reference);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Pixels of a reference rectangle (shrunk by `margin` screen pixels) brighter than
    // `threshold` (the sum of red, green and blue).
    int lit(glm::vec4 reference, int margin = 0, int threshold = 30) const {
        const glm::vec4 r = layout().toScreen(reference);
        // The comparison binds tighter than +=, so each pixel adds 0 or 1 and not its brightness.
        int count = 0;
        for (int y = static_cast<int>(r.y) + margin; y < static_cast<int>(r.y + r.w) - margin; ++y)
            for (int x = static_cast<int>(r.x) + margin; x < static_cast<int>(r.x + r.z) - margin;
                 ++x)
                count += pixel(x, y).r + pixel(x, y).g + pixel(x, y).b > threshold;
        return count;
    }
    // Number of pixels lit() visits for the same rectangle and margin, so lit() == area() means
    // that each of them is bright. Edges are cut to whole pixels before subtracting, just as
    // there: {480, 270, 480, 540} with margin 1 gives 318 * 358 = 113844. A margin larger than the
    // rectangle gives 0.
    int area(glm::vec4 reference, int margin = 0) const {
        const glm::vec4 r = layout().toScreen(reference);
        const int width = static_cast<int>(r.x + r.z) - static_cast<int>(r.x) - 2 * margin;
        const int height = static_cast<int>(r.y + r.w) - static_cast<int>(r.y) - 2 * margin;
        return std::max(width, 0) * std::max(height, 0);
    }
    // Written when IRONSHIFT_UI_SNAPSHOTS names a folder, to look at by eye.
    void snapshot(const std::string& name) const {
        const char* folder = std::getenv("IRONSHIFT_UI_SNAPSHOTS");
        if (folder) {
            EXPECT_TRUE(window::writeScreenshot(std::string(folder) + "/" + name + ".png", kWidth,
                                                kHeight));
        }
    }

    engine::Engine engine;
    std::vector<unsigned char> pixels_;
    static std::unique_ptr<GlTarget> target_;
};
std::unique_ptr<GlTarget> UiRendererGlTest::target_;

engine::Image& redImage(engine::Engine& engine, glm::vec4 rect) {
    auto& image = engine.createObject("Image").addComponent<engine::Image>();
    image.rect = rect;
    image.color = {1, 0, 0, 1};
    return image;
}

TEST_F(UiRendererGlTest, HalfHorizontalFillColoursTheLeftHalfOnly) {
    const glm::vec4 rect{480, 270, 960, 540};
    auto& bar = redImage(engine, rect);
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.setFillAmount(0.5f);
    engine.step(1.0 / 60.0);
    ui().drawScene(engine, layout());
    draw();
    const glm::vec4 left{rect.x, rect.y, rect.z / 2, rect.w};
    const glm::vec4 right{rect.x + rect.z / 2, rect.y, rect.z / 2, rect.w};
    // A margin of 1 leaves out the border pixels, where the edge of the fill may be blended.
    EXPECT_EQ(lit(left, 1), area(left, 1));
    EXPECT_EQ(lit(right, 1), 0);
    EXPECT_EQ(pixelAt({600, 500}), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(lit({0, 0, 480, 1080}), 0) << "nothing outside the image";
}

TEST_F(UiRendererGlTest, RadialQuarterFillColoursOneQuadrant) {
    const glm::vec4 rect{760, 340, 400, 400};
    auto& ring = redImage(engine, rect);
    ring.fillMethod = engine::Image::FillMethod::Radial;
    ring.setFillAmount(0.25f);
    engine.step(1.0 / 60.0);
    ui().drawScene(engine, layout());
    draw();
    const float h = 200;
    // The fill starts at the top and runs clockwise, so a quarter covers the square from the
    // centre (960, 540) up and to the right.
    const glm::vec4 topRight{rect.x + h, rect.y, h, h};
    EXPECT_EQ(lit(topRight, 2), area(topRight, 2));
    for (const glm::vec4 other :
         {glm::vec4(rect.x, rect.y, h, h), glm::vec4(rect.x, rect.y + h, h, h),
          glm::vec4(rect.x + h, rect.y + h, h, h)})
        EXPECT_EQ(lit(other, 2), 0) << other.x << ", " << other.y;
}

TEST_F(UiRendererGlTest, TextDrawsInkInsideItsRectangle) {
    const glm::vec4 rect{560, 400, 800, 200};
    ui().text(rect, "Ironshift", 120.0f, {1, 1, 1, 1});
    draw();
    const int ink = lit(rect);
    // Between a twentieth and a half of the area: less would mean missing glyphs, more would mean
    // solid boxes instead of letters.
    EXPECT_GT(ink, area(rect) / 20);
    EXPECT_LT(ink, area(rect) / 2);
    // The bands above and below the rectangle must stay black; the strips beside it are not
    // checked.
    EXPECT_EQ(lit({0, 0, 1920, 400}) + lit({0, 600, 1920, 480}), 0);
}

TEST_F(UiRendererGlTest, ControlStatesLookDifferent) {
    auto& button = engine.createObject("Button").addComponent<engine::Button>();
    button.rect = {760, 440, 400, 200};
    engine.step(1.0 / 60.0);
    const auto centre = [&] {
        // Each state starts from black. A see-through panel would otherwise blend with the
        // previous state and spoil the comparison.
        glClear(GL_COLOR_BUFFER_BIT);
        ui().drawScene(engine, layout());
        draw();
        return pixelAt({960, 540});
    };
    const glm::ivec4 normal = centre();
    ASSERT_TRUE(button.press());
    const glm::ivec4 held = centre();
    ASSERT_TRUE(button.release());
    button.setInteractable(false);
    const glm::ivec4 greyed = centre();
    EXPECT_GT(normal.b, 100) << "a blue panel";
    EXPECT_LT(held.r + held.g + held.b, normal.r + normal.g + normal.b);
    EXPECT_NE(greyed, normal);
    // Red and blue may differ by 2 of 255 to allow for rounding to bytes.
    EXPECT_NEAR(greyed.r, greyed.b, 2) << "grey";
}

TEST_F(UiRendererGlTest, OverlayPanelsDrawOverTheGame) {
    platform::Settings settings;
    settings.nativePluginClass = "com.ironshift.Utility";
    platform::Services services(engine, settings, ":memory:");
    // Built before the dialog is requested, because overlays built after a request do not show it.
    window::Overlays overlays(services.mediation(), services.plugin());
    services.plugin().callStatic(services.settings().nativePluginClass, "showExitDialog", {});
    overlays.update(1.0 / 60.0);
    overlays.draw(ui(), layout());
    draw();
    snapshot("exit_dialog");
    EXPECT_GT(lit(window::Overlays::kExitYes, 2), area(window::Overlays::kExitYes, 2) * 9 / 10);
    EXPECT_GT(lit({620, 390, 680, 150}), 0) << "the question";
}

class ContentPictures : public UiRendererGlTest {
protected:
    fixtures::SavedGameConstants saved;
    engine::SceneLibrary library{std::string(IRONSHIFT_CONTENT_DIR) + "/scenes"};
    platform::Services services{engine, platform::Settings{}, ":memory:"};

    // Gives the engine its scene source before a test calls loadScene() with a scene's name.
    ContentPictures() { engine.setSceneSource(&library); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest step, so a product landing just under 612 for 10.2 s
        // still runs 612 steps.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Draws the scene as it stands without stepping the engine, so no game time passes between
    // changing an element and looking at it.
    void picture(const std::string& name) {
        glClear(GL_COLOR_BUFFER_BIT);
        ui().drawScene(engine, layout());
        draw();
        snapshot(name);
    }
    glm::vec4 rectOf(const std::string& path) {
        auto* object = engine.find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* element = object ? object->getComponent<engine::UiElement>() : nullptr;
        EXPECT_NE(element, nullptr) << path;
        // With an element missing, the zero rectangle avoids a null access, and the test goes on.
        // Both lit() and area() are then 0, so checks for more light fail as well.
        return element ? element->rect : glm::vec4(0.0f);
    }
};

TEST_F(ContentPictures, MainMenuShowsItsTitleAndControls) {
    // These are static and outlive the engine, so each test sets the ones it relies on before the
    // scene loads.
    GameConstants::PlayLevel = false;
    GameConstants::TakeToSs = false;
    GameConstants::takeToMm = false;
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    seconds(3.0); // past the loading fade
    picture("main_menu");
    for (const char* path : {"MainMenu/Play", "MainMenu/Settings", "MainMenu/PrivacyPolicy"}) {
        const glm::vec4 rect = rectOf(path);
        EXPECT_GT(lit(rect, 4), area(rect, 4) / 2) << path;
    }
    EXPECT_GT(lit(rectOf("MainMenu/Title")), 0);

    // The click runs in the input part of a step, like a player's, and the button is looked up at
    // that moment. Removing the hook after one step keeps it to a single click.
    const auto hook = engine.addInputHook(
        [&] { engine.find("MainMenu/Play")->getComponent<engine::Button>()->click(); });
    engine.step(1.0 / 60.0);
    engine.removeInputHook(hook);
    seconds(1.0);
    picture("level_selection");
    ASSERT_TRUE(engine.find("LevelSelection")->activeInHierarchy());
    const glm::vec4 back = rectOf("LevelSelection/Back");
    EXPECT_GT(lit(back, 4), area(back, 4) / 2);
}

TEST_F(ContentPictures, LevelHudShowsBarsAndControls) {
    GameConstants::currentLevel = 1;
    GameConstants::currentRobot = 0;
    GameConstants::PlayLevel = true;
    GameConstants::TakeToSs = false;
    GameConstants::takeToMm = false;
    GameConstants::isWatchVideoLevel = false;
    ASSERT_TRUE(engine.loadScene("GamePlay"));
    // The objective dialogue is not there from the start; 612 steps are run before its Ok button
    // is expected to be active.
    seconds(10.2);
    picture("level_objective");
    ASSERT_TRUE(engine.find("HUD/ObjectiveDialogue/Ok")->activeInHierarchy());
    const glm::vec4 ok = rectOf("HUD/ObjectiveDialogue/Ok");
    EXPECT_GT(lit(ok, 4), area(ok, 4) / 2);

    const auto hook = engine.addInputHook(
        [&] { engine.find("HUD/ObjectiveDialogue/Ok")->getComponent<engine::Button>()->click(); });
    engine.step(1.0 / 60.0);
    engine.removeInputHook(hook);
    seconds(3.0);
    picture("level_hud");
    for (const char* path : {"HUD/Bars/Health", "HUD/Pause"}) {
        ASSERT_TRUE(engine.find(path)->activeInHierarchy()) << path;
        const glm::vec4 rect = rectOf(path);
        EXPECT_GT(lit(rect, 4), area(rect, 4) * 9 / 10) << path;
    }
    // Half the health shows as the bar's left half; the dark frame shows through the rest.
    auto* health = engine.find("HUD/Bars/Health")->getComponent<engine::Image>();
    // Set straight on the image and drawn without a step, so game code has no chance to write the
    // real health back.
    health->setFillAmount(0.5f);
    picture("level_hud_half_health");
    const glm::vec4 bar = health->rect;
    const glm::vec4 full{bar.x, bar.y, bar.z / 2, bar.w},
        empty{bar.x + bar.z / 2, bar.y, bar.z / 2, bar.w};
    // A threshold of 150 tells the bright bar from the dark frame. At the default 30 the frame
    // counts as lit too, which the last check uses to show that it is there.
    EXPECT_EQ(lit(full, 2, 150), area(full, 2));
    EXPECT_EQ(lit(empty, 2, 150), 0);
    EXPECT_GT(lit(empty, 2), 0) << "the frame behind the bar";
}

} // namespace
