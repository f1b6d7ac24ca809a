// The UI drawn on screens that are not 16:9, by a real GL context (a hidden window; Xvfb in CI)
// into offscreen targets of each shape, and read back.
#include "window/render/GlContext.h"
#include "window/render/Offscreen.h"

#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "platform/Services.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInNativePlugin.h"
#include "window/UiLayout.h"
#include "window/ui/Overlays.h"
#include "window/ui/UiRenderer.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnchoredScreenGlTest : public rendertest::SharedContext<64, 64> {
protected:
    void SetUp() override {
        RENDERTEST_NEED_DISPLAY();
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(*context) << "no OpenGL 3.3 core context";
        if (!ui_)
            ui_ = std::make_unique<window::UiRenderer>();
    }
    static void TearDownTestSuite() {
        ui_.reset();
        SharedContext::TearDownTestSuite();
    }
    static inline std::unique_ptr<window::UiRenderer> ui_;
};

// Primary colours as drawn by an image with no sprite (its look tints them a little).
bool isColour(glm::ivec4 p, glm::ivec3 want) {
    for (int i = 0; i < 3; ++i)
        if (want[i] ? p[i] < 180 : p[i] > 40)
            return false;
    return true;
}

TEST_F(AnchoredScreenGlTest, CornerElementsReachTheCornersOfAnyScreen) {
    scenetest::TempScenes scenes;
    scenes.write("AnchorTest.json", readFile(IRONSHIFT_TEST_DATA "/AnchorTest.json"));
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    engine.setSceneSource(&library);
    ASSERT_TRUE(engine.loadScene("AnchorTest"));
    engine.step(1.0 / 60.0);

    struct Case {
        const char* name;
        glm::ivec2 size;
    };
    for (const Case c : {Case{"anchors_4x3", {800, 600}}, Case{"anchors_19x9", {1170, 540}}}) {
        SCOPED_TRACE(c.name);
        rendertest::Offscreen target(c.size.x, c.size.y);
        ASSERT_TRUE(target.complete());
        const window::UiLayout layout = window::UiLayout::fit(c.size);
        ui_->drawScene(engine, layout);
        ui_->flush(layout);
        target.readBack();
        target.snapshot(c.name);
        const int w = c.size.x, h = c.size.y;
        // A few pixels in from each corner of the framebuffer: the corner element's colour.
        EXPECT_TRUE(isColour(target.pixel(4, 4), {1, 0, 0})) << "top left";
        EXPECT_TRUE(isColour(target.pixel(w - 5, 4), {0, 1, 0})) << "top right";
        EXPECT_TRUE(isColour(target.pixel(4, h - 5), {0, 0, 1})) << "bottom left";
        EXPECT_TRUE(isColour(target.pixel(w - 5, h - 5), {1, 1, 0})) << "bottom right";
        EXPECT_TRUE(isColour(target.pixel(w / 2, h / 2), {1, 0, 1})) << "centre";
        // The stretched shade fills the rest right to the edges: no bars.
        for (const glm::ivec2 edge : {glm::ivec2(w / 2, 2), glm::ivec2(w / 2, h - 3),
                                      glm::ivec2(2, h / 2), glm::ivec2(w - 3, h / 2)}) {
            const glm::ivec4 p = target.pixel(edge.x, edge.y);
            EXPECT_NEAR(p.r, 44, 12) << edge.x << "," << edge.y;
            EXPECT_EQ(p.r, p.b) << edge.x << "," << edge.y;
        }
    }
}

platform::Settings pluginSettings() {
    platform::Settings settings;
    settings.nativePluginClass = "com.ironshift.Utility";
    return settings;
}

// The window's panels over a bare screen, with the stand-ins a phone would have.
struct PanelsOnScreen {
    engine::Engine engine;
    platform::Services services{engine, pluginSettings(), ":memory:"};
    window::Overlays overlays{services.mediation(), services.plugin()};

    void frame() {
        const auto hook = engine.addInputHook([this] { overlays.update(1.0 / 60.0); });
        engine.step(1.0 / 60.0);
        engine.removeInputHook(hook);
    }
    std::vector<unsigned char> draw(window::UiRenderer& ui, glm::ivec2 size) {
        rendertest::Offscreen target(size.x, size.y);
        const window::UiLayout layout = window::UiLayout::fit(size);
        ui.begin(layout);
        overlays.draw(ui, layout);
        ui.flush(layout);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

// The exit dialog is answered first: it is drawn alone, nothing of a waiting advert under it.
TEST_F(AnchoredScreenGlTest, TheExitDialogHidesAnAdvertWaitingUnderIt) {
    const glm::ivec2 size{800, 600};
    PanelsOnScreen exitOnly, exitOverAd;
    for (PanelsOnScreen* panels : {&exitOnly, &exitOverAd})
        panels->services.plugin().callStatic("com.ironshift.Utility", "showExitDialog", {});
    exitOverAd.services.mediation().showInterstitial(0);
    exitOnly.frame();
    exitOverAd.frame();
    ASSERT_EQ(exitOverAd.overlays.panel(), window::Overlays::Panel::Exit);
    ASSERT_TRUE(exitOverAd.overlays.interstitialSecondsLeft().has_value());
    const auto alone = exitOnly.draw(*ui_, size);
    const auto overAd = exitOverAd.draw(*ui_, size);
    ASSERT_EQ(alone.size(), overAd.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < alone.size(); ++i)
        differing += alone[i] != overAd[i];
    EXPECT_EQ(differing, 0u);
    // Once answered, the advert shows: the same screen is now different.
    exitOverAd.overlays.dismiss();
    EXPECT_NE(exitOverAd.draw(*ui_, size), alone);
}

TEST_F(AnchoredScreenGlTest, AScreenHeldUprightShowsOnlyTheTurnScreen) {
    PanelsOnScreen panels;
    window::Overlays& overlays = panels.overlays;
    overlays.setHelp({"Fire: Space"});
    overlays.toggleHelp(); // under the turn screen nothing else shows
    const glm::ivec2 size{540, 960};
    rendertest::Offscreen target(size.x, size.y);
    ASSERT_TRUE(target.complete());
    const window::UiLayout layout = window::UiLayout::fit(size);
    ASSERT_TRUE(layout.portrait());
    overlays.setPortrait(true);
    ui_->begin(layout);
    overlays.draw(*ui_, layout);
    ui_->flush(layout);
    target.readBack();
    target.snapshot("turn_screen");
    // Its opaque backdrop from corner to corner, where the help would otherwise be.
    for (const glm::ivec2 corner :
         {glm::ivec2(3, 3), glm::ivec2(size.x - 4, 3), glm::ivec2(3, size.y - 4),
          glm::ivec2(size.x - 4, size.y - 4)}) {
        const glm::ivec4 p = target.pixel(corner.x, corner.y);
        EXPECT_LT(p.r, 20);
        EXPECT_GT(p.b, p.r);
    }
    // The message's band holds lit text at a readable size: white pixels across a good width.
    int white = 0, left = size.x, right = 0;
    for (int y = size.y / 2; y < size.y / 2 + size.y / 8; ++y)
        for (int x = 0; x < size.x; ++x)
            if (const glm::ivec4 p = target.pixel(x, y); p.r > 200 && p.g > 200 && p.b > 200) {
                ++white;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(white, 400);
    EXPECT_GT(right - left, size.x / 2);
    // The picture above it: the phones' blue screens.
    int blue = 0;
    for (int y = size.y / 4; y < size.y / 2; ++y)
        for (int x = 0; x < size.x; ++x)
            blue += isColour(target.pixel(x, y), {0, 0, 1}) || target.pixel(x, y).b > 180;
    EXPECT_GT(blue, 1000);
}

} // namespace
