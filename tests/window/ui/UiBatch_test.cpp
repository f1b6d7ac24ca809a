/*
 * Checks how a UI batch turns the images, texts, buttons and sliders of an engine scene into one
 * list of coloured vertices, cut into runs of glyphs and shapes. A test builds its objects in a
 * fresh engine, steps it once, then fills the batch, either from the whole scene or from a single
 * element. Results are read back from the vertices alone: colour tells which element drew them,
 * positions tell where. The font atlas is the one thing the tests share.
 */
#include "window/ui/UiBatch.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "window/ui/FontAtlas.h"
#include "window/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class UiBatchTest : public ::testing::Test {
protected:
    // GoogleTest runs this before the first fixture of the suite is built, so the batch member can
    // dereference font_ in its initialiser.
    static void SetUpTestSuite() { font_ = new window::FontAtlas(IRONSHIFT_FONT_FILE); }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static window::FontAtlas* font_;

    engine::Engine engine;
    window::UiBatch batch{*font_};

    // A coloured image whose colour names it in the batch.
    engine::Image& image(const std::string& name, float red, engine::GameObject* parent = nullptr) {
        // The component is returned by reference, so a test can still change its rectangle, colour
        // or anchors before the batch reads them.
        auto& image = engine.createObject(name, parent).addComponent<engine::Image>();
        image.rect = {10, 10, 100, 50};
        image.color = {red, 0.0f, 0.0f, 1.0f};
        return image;
    }
    // The reds in the order the batch draws them.
    std::vector<float> reds() const {
        // Neighbouring vertices of equal red collapse into one entry, so a box gives one number
        // however many vertices it has. Two elements drawn in a row with the same red would merge,
        // which is why a test gives its images different reds.
        std::vector<float> out;
        for (const auto& v : batch.vertices())
            if (out.empty() || out.back() != v.color.r)
                out.push_back(v.color.r);
        return out;
    }
};
window::FontAtlas* UiBatchTest::font_ = nullptr;

TEST_F(UiBatchTest, DrawsActiveEnabledElementsInSceneOrderKeptSceneLast) {
    auto& kept = image("Kept", 0.9f);
    // Kept is created first yet expected last, so creation order alone can't produce the expected
    // list.
    engine.keepAcrossLoads(kept.gameObject());
    auto& parent = image("Parent", 0.1f);
    image("Child", 0.2f, &parent.gameObject());
    auto& hidden = image("Hidden", 0.3f, &parent.gameObject());
    // This object stays active itself; it must vanish because its parent is switched off below.
    image("UnderHidden", 0.4f, &hidden.gameObject());
    image("Disabled", 0.5f).setEnabled(false);
    image("Last", 0.6f);
    hidden.gameObject().setActive(false);
    engine.step(1.0 / 60.0);

    batch.addScene(engine);
    EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.6f, 0.9f}));
}

TEST_F(UiBatchTest, ElementsWithoutARectangleOrAlphaDrawNothing) {
    // An empty rectangle has zero width and height, while the colour is still opaque.
    image("Unplaced", 0.1f).rect = {};
    // A fade steps its alpha below zero on its last frame.
    image("FadedOut", 0.2f).color.a = -0.05f;
    auto& text = engine.createObject("Text").addComponent<engine::Text>();
    text.text = "Hidden";
    engine.step(1.0 / 60.0);
    batch.addScene(engine);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(UiBatchTest, RunsCutTheBatchWhereGlyphsAndShapesTakeTurns) {
    image("Panel", 0.1f);
    auto& label = engine.createObject("Label").addComponent<engine::Text>();
    label.rect = {10, 10, 100, 50};
    label.text = "OK";
    image("Badge", 0.2f);
    image("Ribbon", 0.3f);
    engine.step(1.0 / 60.0);
    batch.addScene(engine);

    const std::vector<window::UiBatch::Run> runs = batch.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].glyphs);
    EXPECT_TRUE(runs[1].glyphs);
    EXPECT_FALSE(runs[2].glyphs); // both images after the text: one run
    std::size_t next = 0;
    for (const auto& run : runs) {
        // Runs must join without gap or overlap: each starts where the one before ended, and the
        // last ends at the vertex count. Otherwise some vertices would be drawn twice or not at
        // all.
        EXPECT_EQ(run.first, next);
        next = run.first + run.count;
        for (std::size_t i = run.first; i < next; ++i)
            EXPECT_EQ(batch.vertices()[i].shape.y == 0.0f, run.glyphs) << i; // glyph mode
    }
    EXPECT_EQ(next, batch.vertices().size());
}

TEST_F(UiBatchTest, ControlShowsItsState) {
    using window::UiBatch;
    const glm::vec4 base{0.2f, 0.6f, 1.0f, 1.0f};
    // The two flags are held and interactable, in that order.
    const glm::vec4 normal = UiBatch::buttonTint(base, false, true);
    const glm::vec4 held = UiBatch::buttonTint(base, true, true);
    const glm::vec4 off = UiBatch::buttonTint(base, false, false);
    EXPECT_EQ(normal, base);
    EXPECT_LT(held.r + held.g + held.b, normal.r + normal.g + normal.b);
    EXPECT_FLOAT_EQ(off.r, off.g); // grey
    EXPECT_FLOAT_EQ(off.g, off.b);
    EXPECT_LT(off.a, base.a);

    // Its own image takes the tint; without one the control draws a panel of its own.
    auto& looked = image("Looked", 1.0f);
    auto& button = looked.gameObject().addComponent<engine::Button>();
    // Image and button cover the same rectangle, so a panel wrongly drawn for the button would
    // show up as six extra vertices, 18 instead of 12.
    button.rect = looked.rect;
    auto& plain = engine.createObject("Plain").addComponent<engine::Button>();
    plain.rect = {200, 10, 100, 50};
    plain.setInteractable(false);
    engine.step(1.0 / 60.0);
    // The held tint checked below depends on this press being accepted, so a refusal ends the test
    // here.
    ASSERT_TRUE(button.press());
    batch.addScene(engine);
    std::set<std::pair<float, float>> colours; // (red, alpha)
    for (const auto& v : batch.vertices())
        colours.insert({v.color.r, v.color.a});
    EXPECT_EQ(colours.size(), 2u);
    // The image's red of 1.0 is scaled to 0.65 while held, and its alpha stays 1.
    EXPECT_EQ(colours.count({0.65f, 1.0f}), 1u) << "held image darkened";
    EXPECT_EQ(batch.vertices().size(), 12u) << "one box each: the image, the plain panel";
    EXPECT_LT(batch.vertices().back().color.a, 1.0f) << "switched-off panel";
}

TEST_F(UiBatchTest, SliderHandleFollowsTheValue) {
    auto& slider = engine.createObject("Volume").addComponent<engine::Slider>();
    slider.rect = {100, 100, 400, 40};
    slider.minValue = 0.0f;
    slider.maxValue = 2.0f;
    engine.step(1.0 / 60.0);
    const auto handleCentre = [&](float value) {
        slider.setValue(value);
        batch.clear();
        batch.slider(slider);
        // The handle is the last box drawn; its local coordinates are from its own centre.
        const auto& v = batch.vertices().back();
        // Position minus local offset gives the centre from whichever corner the last vertex is.
        return v.position.x - v.local.x;
    };
    EXPECT_NEAR(handleCentre(0.0f), 100.0f, 0.01f);
    // 0.5 is a quarter of the range 0 to 2, so the handle sits at 100 + 0.25 * 400 = 200.
    EXPECT_NEAR(handleCentre(0.5f), 200.0f, 0.01f);
    EXPECT_NEAR(handleCentre(2.0f), 500.0f, 0.01f);
}

// Small text stays readable on a small screen: at least the smallest size in screen pixels.
TEST_F(UiBatchTest, TextIsNeverDrawnBelowTheSmallestScreenSize) {
    auto& label = engine.createObject("Label").addComponent<engine::Text>();
    label.rect = {0, 0, 1200, 200};
    label.text = "H";
    label.fontSize = 16.0f;
    engine.step(1.0 / 60.0);
    // At scale 1 the label's 16 units are 16 pixels, above the minimum. At 0.375 they would be
    // only 6 pixels, so the size must be raised to about 14 / 0.375 = 37.3 units.
    for (const float pixelsPerUnit : {1.0f, 0.375f}) {
        SCOPED_TRACE(pixelsPerUnit);
        batch.clear();
        batch.setScreen(engine::UiPlacement{}, pixelsPerUnit);
        batch.label(label);
        ASSERT_FALSE(batch.vertices().empty());
        float top = 1e9f, bottom = -1e9f;
        for (const auto& v : batch.vertices()) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        // A capital is about 0.73 of the size: of 14 pixels, some 10 on screen.
        EXPECT_GE((bottom - top) * pixelsPerUnit, 0.7f * window::kSmallestTextPixels);
    }
}

// Elements are drawn where their anchors put them on the screen set.
TEST_F(UiBatchTest, ElementsAreDrawnAtTheirAnchoredPlace) {
    auto& corner = image("Corner", 0.5f);
    // The rectangle ends at 1920 by 1080, flush with the bottom right corner that both anchors
    // name.
    corner.rect = {1820, 980, 100, 100};
    corner.anchorMin = corner.anchorMax = {1.0f, 1.0f};
    engine.step(1.0 / 60.0);
    const engine::UiPlacement tall = engine::UiPlacement::forScreen(800, 600);
    // 800 pixels across 1920 units make 600 pixels 1440 units high, so a corner left at its
    // unanchored place would miss the screen's bottom edge.
    batch.setScreen(tall, 800.0f / 1920.0f);
    batch.image(corner);
    ASSERT_FALSE(batch.vertices().empty());
    float right = -1e9f, bottom = -1e9f;
    for (const auto& v : batch.vertices()) {
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    const glm::vec4 screen = tall.screenRect();
    EXPECT_NEAR(right, screen.x + screen.z, 0.01f);
    EXPECT_NEAR(bottom, screen.y + screen.w, 0.01f);
}

} // namespace
