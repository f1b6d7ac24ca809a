// Anchored placement of UI rects on screens of any shape, for drawing and for pointers alike.
#include "engine/ui/UiPlacement.h"

#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::UiPlacement;

// Only the proportions of width and height matter to the expected extents: 800 by 600 gives the
// same 1920 by 1440 as any other 4:3 size would.
struct Screen {
    const char* name;
    float width, height;
};
// The first table in the tests below picks its screens by index, so a new entry belongs at the
// end. The first screen has the reference's own shape and adds no room, 4:3 and portrait add
// height, and 19.5:9 adds width.
const Screen kScreens[] = {
    {"16:9", 1920, 1080}, {"4:3", 800, 600}, {"19.5:9", 2340, 1080}, {"portrait", 720, 1280}};

// Rects are packed as x, y, width, height. The tolerance absorbs float rounding, since portrait
// gives a height of 3413.33 that has no exact value.
void expectRect(glm::vec4 actual, glm::vec4 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
    EXPECT_NEAR(actual.w, expected.w, 0.01f);
}

TEST(UiPlacementTest, TheReferenceGrowsAlongTheLongerSideOnly) {
    struct Case {
        Screen screen;
        glm::vec2 extent;
    };
    // The side that fits tighter keeps its reference length and the other grows. For 800 by 600
    // the width decides: 1920 / 800 = 2.4 units per pixel, so the height becomes 600 * 2.4 = 1440.
    // A screen of zero size falls back to the plain reference.
    const Case cases[] = {{kScreens[0], {1920, 1080}},
                          {kScreens[1], {1920, 1440}},
                          {kScreens[2], {2340, 1080}},
                          {kScreens[3], {1920, 1920.0f * 1280 / 720}},
                          {{"degenerate", 0, 0}, {1920, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        const UiPlacement placement = UiPlacement::forScreen(c.screen.width, c.screen.height);
        EXPECT_NEAR(placement.extent.x, c.extent.x, 0.01f);
        EXPECT_NEAR(placement.extent.y, c.extent.y, 0.01f);
        // The screen's rect is that extent with the 16:9 block in its middle.
        const glm::vec4 screen = placement.screenRect();
        // Extra room is split evenly on both sides, so the origin can be negative: at 4:3 the rect
        // is {0, -180, 1920, 1440}, whose middle is still 540 down.
        EXPECT_NEAR(screen.x + screen.z * 0.5f, 960.0f, 0.01f);
        EXPECT_NEAR(screen.y + screen.w * 0.5f, 540.0f, 0.01f);
    }
}

// Each anchor kept at its corner's distance from the screen's edges, on every screen.
TEST(UiPlacementTest, AnchorsKeepEdgesAtTheirDistanceFromTheScreensSides) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const UiPlacement placement = UiPlacement::forScreen(s.width, s.height);
        const glm::vec4 screen = placement.screenRect();
        // These are the screen's far edges in reference units, such as bottom = -180 + 1440 = 1260
        // at 4:3.
        const float right = screen.x + screen.z, bottom = screen.y + screen.w;
        struct Case {
            const char* what;
            glm::vec4 rect;
            glm::vec2 min, max;
            glm::vec4 expected;
        };
        // Rects are authored against 1920 by 1080, and the expected offsets come from there. The
        // bottom right one starts 1920 - 1800 = 120 from the right and 1080 - 1000 = 80 from the
        // bottom, so at 4:3 its y is 1260 - 80 = 1180. Equal anchors on an axis keep the size;
        // anchors 0 and 1 keep both margins and stretch it.
        const Case cases[] = {
            {"top left",
             {20, 30, 100, 50},
             {0, 0},
             {0, 0},
             {screen.x + 20, screen.y + 30, 100, 50}},
            {"bottom right",
             {1800, 1000, 100, 50},
             {1, 1},
             {1, 1},
             {right - 120, bottom - 80, 100, 50}},
            {"bottom left",
             {20, 1000, 100, 50},
             {0, 1},
             {0, 1},
             {screen.x + 20, bottom - 80, 100, 50}},
            {"top right",
             {1800, 30, 100, 50},
             {1, 0},
             {1, 0},
             {right - 120, screen.y + 30, 100, 50}},
            {"centre", {860, 490, 200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 490, 200, 100}},
            {"stretched shade", {0, 0, 1920, 1080}, {0, 0}, {1, 1}, screen},
            // A top bar: full width with a margin, fixed height, at the top.
            {"top bar",
             {10, 0, 1900, 80},
             {0, 0},
             {1, 0},
             {screen.x + 10, screen.y, screen.z - 20, 80}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            expectRect(placement.place(c.rect, c.min, c.max), c.expected);
        }
    }
}

// --- The router hits what is drawn -------------------------------------------------------------

class AnchoredPointerTest : public ::testing::Test {
protected:
    // The centre button is given no anchors, so it relies on the default of the middle. The corner
    // button sits 120 units from the right and bottom edges of the reference.
    AnchoredPointerTest() {
        corner.rect = {1800, 960, 100, 100};
        corner.anchorMin = corner.anchorMax = {1.0f, 1.0f};
        centre.rect = {860, 490, 200, 100};
        bar.rect = {0, 0, 1920, 40};
        bar.anchorMin = {0.0f, 0.0f};
        bar.anchorMax = {1.0f, 0.0f};
        bar.minValue = 0.0f;
        bar.maxValue = 1.0f;
    }

    // Members are built in this order: the engine must exist before the objects made through it
    // and before the router that refers to it.
    engine::Engine engine;
    engine::GameObject& hud = engine.createObject("HUD");
    engine::Button& corner = engine.createObject("Corner", &hud).addComponent<engine::Button>();
    engine::Button& centre = engine.createObject("Centre", &hud).addComponent<engine::Button>();
    engine::Slider& bar = engine.createObject("Bar", &hud).addComponent<engine::Slider>();
    engine::PointerRouter router{engine};
};

TEST_F(AnchoredPointerTest, HitsMatchThePlacedRectsOnEveryScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const UiPlacement placement = UiPlacement::forScreen(s.width, s.height);
        router.setPlacement(placement);
        for (engine::UiElement* element : std::vector<engine::UiElement*>{&corner, &centre}) {
            const glm::vec4 drawn = placement.place(*element);
            const glm::vec2 middle{drawn.x + drawn.z * 0.5f, drawn.y + drawn.w * 0.5f};
            EXPECT_EQ(router.hit(middle), element);
            // One unit past the right edge must miss, which catches a hit area that is wider than
            // the drawn rect or left unshifted.
            EXPECT_EQ(router.hit({drawn.x + drawn.z + 1.0f, middle.y}), nullptr);
        }
        // Where the corner control was authored is empty once the screen has grown.
        if (placement.extra() != glm::vec2(0.0f)) {
            // At 4:3 the corner button has moved down to y 1140, and at 19.5:9 right to x 2010, so
            // its authored middle is bare.
            EXPECT_EQ(router.hit({1850, 1010}), nullptr);
        }
    }
}

// The drawn bar runs from x -210 to 2130, so three quarters along is x 1545. Measured against the
// authored width that would read 1545 / 1920 = 0.80, outside the tolerance.
TEST_F(AnchoredPointerTest, AStretchedControlReadsThePointerInItsOwnFrame) {
    const UiPlacement wide = UiPlacement::forScreen(2340, 1080); // 420 reference units wider
    router.setPlacement(wide);
    const glm::vec4 drawn = wide.place(bar);
    ASSERT_NEAR(drawn.z, 2340.0f, 0.01f);
    // Three quarters along the drawn bar is three quarters of its value.
    router.down(0, {drawn.x + drawn.z * 0.75f, 20});
    EXPECT_NEAR(bar.value(), 0.75f, 0.01f);
    // Down, move and up share pointer 0, so this continues the drag begun above.
    router.move(0, {drawn.x + drawn.z * 0.25f, 20});
    EXPECT_NEAR(bar.value(), 0.25f, 0.01f);
    router.up(0, {drawn.x + drawn.z * 0.25f, 20});
}

TEST_F(AnchoredPointerTest, ReleaseOverTheMovedControlStillClicks) {
    int clicks = 0;
    // The binding stores the address of this operation, which must therefore outlive the click;
    // the lambda counts into the local above it.
    const engine::OperationInfo op{"click", engine::OperationInfo::Arg::None,
                                   [&](engine::Component&, const engine::Argument&) { ++clicks; }};
    corner.onClick.bindings.push_back({engine::Ref<engine::Component>(&corner), &op, {}});
    const UiPlacement tall = UiPlacement::forScreen(800, 600);
    router.setPlacement(tall);
    // The button is drawn at {1800, 1140, 100, 100}, so the press at y 1190 lies outside its
    // authored rect, and the click counts only if press and release both use the placed one.
    const glm::vec4 drawn = tall.place(corner);
    const glm::vec2 middle{drawn.x + 50, drawn.y + 50};
    router.down(0, middle);
    router.up(0, middle);
    EXPECT_EQ(clicks, 1);
}

// --- Scene files set the anchors ---------------------------------------------------------------

class AnchorFieldsTest : public ::testing::Test {
protected:
    AnchorFieldsTest() { engine.setSceneSource(&library); }

    // The fields are spliced in right after the rect, so the text must be empty or begin with a
    // comma. Each call writes a scene under a new name, S1, S2 and so on. On failure the last log
    // line is handed back; otherwise the error is left untouched.
    bool load(const std::string& fields, std::string* error = nullptr) {
        const std::string name = "S" + std::to_string(++loads_);
        scenes.write(
            name + ".json",
            R"({"objects": [{"name": "A", "components": [{"type": "Button", "rect": [0, 0, 10, 10])" +
                fields + "}]}]}");
        const bool loaded = engine.loadScene(name);
        if (!loaded && error && !engine.log().lines().empty())
            *error = engine.log().lines().back();
        return loaded;
    }

    // The library reads from the temporary folder and the engine keeps using the library, so
    // destruction in reverse order takes the engine down first.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    int loads_ = 0;
};

TEST_F(AnchorFieldsTest, DefaultIsTheCentreAndGivenAnchorsAreKept) {
    ASSERT_TRUE(load(""));
    const auto* centred = engine.find("A")->getComponent<engine::Button>();
    EXPECT_EQ(centred->anchorLow(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(centred->anchorHigh(), glm::vec2(0.5f, 0.5f));
    ASSERT_TRUE(load(R"(, "anchorMin": [0, 1], "anchorMax": [1, 1])"));
    // The button is looked up again because the second load has brought in a new scene.
    const auto* stretched = engine.find("A")->getComponent<engine::Button>();
    EXPECT_EQ(stretched->anchorLow(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(stretched->anchorHigh(), glm::vec2(1.0f, 1.0f));
}

TEST_F(AnchorFieldsTest, BadAnchorsFailTheLoadNamingTheField) {
    struct Case {
        const char* fields;
        const char* field;
    };
    // The cases are too few numbers, too many, a value above 1, and a low anchor beyond the high
    // one. In the last both are in range on their own, and the error names anchorMax.
    for (const Case& c : {Case{R"(, "anchorMin": [0.5])", "anchorMin"},
                          Case{R"(, "anchorMax": [0, 0, 1])", "anchorMax"},
                          Case{R"(, "anchorMin": [1.5, 0])", "anchorMin"},
                          Case{R"(, "anchorMin": [1, 0], "anchorMax": [0, 0])", "anchorMax"}}) {
        std::string error;
        EXPECT_FALSE(load(c.fields, &error)) << c.fields;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

} // namespace
