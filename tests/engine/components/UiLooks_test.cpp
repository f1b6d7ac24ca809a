// The drawing fields of the UI elements, as scene files set them.
#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Align = engine::Text::Alignment;
using Method = engine::Image::FillMethod;
using Origin = engine::Image::FillOrigin;

// Each test writes a small scene file to a temporary folder and loads it through the real scene
// library. The members depend on their order: library takes its folder from scenes, and engine is
// given library's address, so each is declared after what it uses.
class UiLooksTest : public ::testing::Test {
protected:
    UiLooksTest() { engine.setSceneSource(&library); }

    // Loads one object "A" with the component; false with the log's last line in `error`.
    bool load(const std::string& component, std::string* error = nullptr) {
        // Parsed scenes are kept, so each load gets a file of its own.
        const std::string name = "S" + std::to_string(++loads_);
        // The text goes unchanged into the components list, so a caller can pass several
        // components separated by commas. The first load writes S1.json and asks for scene "S1".
        scenes.write(name + ".json",
                     R"({"objects": [{"name": "A", "components": [)" + component + "]}]}");
        const bool loaded = engine.loadScene(name);
        // The error is left untouched when the load succeeds or the log is empty.
        if (!loaded && error && !engine.log().lines().empty())
            *error = engine.log().lines().back();
        return loaded;
    }
    // Finds the component on "A" in the scene loaded last. The reference belongs to that scene, so
    // it must not be used after another load.
    template <class T> const T& loaded() const {
        const auto* found = engine.find("A")->getComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    int loads_ = 0;
};

TEST_F(UiLooksTest, DefaultsKeepScenesWithoutTheFields) {
    // Neither component names a drawing field, so the values checked below are the built-in ones.
    ASSERT_TRUE(load(R"({"type": "Text", "text": "Hi"}, {"type": "Image"})"));
    EXPECT_EQ(loaded<engine::Text>().alignment, Align::Center);
    EXPECT_FLOAT_EQ(loaded<engine::Text>().fontSize, 40.0f);
    EXPECT_EQ(loaded<engine::Image>().fillMethod, Method::None);
    EXPECT_TRUE(loaded<engine::Image>().clockwise);
}

TEST_F(UiLooksTest, TextTakesItsSizeAndAlignment) {
    // Only the first pair spells out its type. The list's element type is deduced from it, and the
    // other braces are converted to it.
    for (const auto& [name, alignment] :
         {std::pair{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}}) {
        ASSERT_TRUE(
            load(std::string(R"({"type": "Text", "fontSize": 28, "alignment": ")") + name + "\"}"))
            << name;
        EXPECT_EQ(loaded<engine::Text>().alignment, alignment) << name;
        EXPECT_FLOAT_EQ(loaded<engine::Text>().fontSize, 28.0f);
    }
}

TEST_F(UiLooksTest, ImageTakesItsFill) {
    struct Case {
        const char* json;
        Method method;
        Origin origin;
        bool clockwise;
    };
    // Cases without a fillOrigin show what each method falls back on: left for horizontal, bottom
    // for vertical and top for radial. Cases that do not mention clockwise expect true.
    for (const Case& c :
         {Case{R"("fillMethod": "horizontal")", Method::Horizontal, Origin::Left, true},
          Case{R"("fillMethod": "horizontal", "fillOrigin": "right")", Method::Horizontal,
               Origin::Right, true},
          Case{R"("fillMethod": "vertical")", Method::Vertical, Origin::Bottom, true},
          Case{R"("fillMethod": "radial", "clockwise": false)", Method::Radial, Origin::Top, false},
          Case{R"("fillMethod": "radial", "fillOrigin": "left")", Method::Radial, Origin::Left,
               true}}) {
        ASSERT_TRUE(load(std::string(R"({"type": "Image", )") + c.json + "}")) << c.json;
        const auto& image = loaded<engine::Image>();
        EXPECT_EQ(image.fillMethod, c.method) << c.json;
        // Read through origin(), which gives the start that applies even when the file names none.
        EXPECT_EQ(image.origin(), c.origin) << c.json;
        EXPECT_EQ(image.clockwise, c.clockwise) << c.json;
    }
}

TEST_F(UiLooksTest, BadValuesFailTheLoadNamingTheField) {
    struct Case {
        const char* component;
        // Looked for anywhere in the line, so a case can stop early, as the fontSize one does
        // after the field's name.
        const char* expected; // the end of the log line
    };
    // The last case combines two values that are valid alone: "left" is a known origin, but a
    // vertical fill cannot start there. The message must name fillOrigin, not fillMethod.
    for (
        const Case& c : {
            Case{R"({"type": "Text", "alignment": "middle"})",
                 R"(A: field "alignment": unknown alignment "middle" (left, center or right))"},
            Case{R"({"type": "Text", "fontSize": 0})", R"(A: field "fontSize": )"},
            Case{
                R"({"type": "Image", "fillMethod": "diagonal"})",
                R"(A: field "fillMethod": unknown fill method "diagonal" (none, horizontal, vertical or radial))"},
            Case{
                R"({"type": "Image", "fillOrigin": "middle"})",
                R"(A: field "fillOrigin": unknown fill origin "middle" (left, right, bottom or top))"},
            Case{R"({"type": "Image", "fillMethod": "vertical", "fillOrigin": "left"})",
                 R"(A: field "fillOrigin": a vertical fill starts bottom or top)"},
        }) {
        // New for each case, so a load that wrongly succeeds leaves it empty and the search below
        // fails too, instead of matching an earlier case's message.
        std::string error;
        EXPECT_FALSE(load(c.component, &error)) << c.component;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
