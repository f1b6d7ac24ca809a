#include "engine/scene/SceneCompiler.h"

#include "engine/scene/SceneError.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fieldNames(const engine::CompiledTree& tree) {
    std::vector<std::string> names;
    for (const engine::CompiledField& field : tree.fields)
        names.push_back(field.field->name);
    return names;
}

class SceneCompilerTest : public ::testing::Test {
protected:
    engine::CompiledScene compile(const std::string& text) {
        scenes.write("S.json", text);
        engine::SceneFiles files(scenes.root());
        return engine::SceneCompiler(files, 1000).compile("S.json");
    }

    scenetest::TempScenes scenes;
};

// Setters run in the order the file gives, which is not the order the type declares.
TEST_F(SceneCompilerTest, FieldsKeepTheFileOrder) {
    const auto scene = compile(R"({"objects": [{"name": "A", "components": [
        {"type": "TestFieldHolder", "speed": 2.5, "label": "x", "count": 1, "flag": true},
        {"type": "TestFieldHolder", "offset": [1, 2, 3], "counts": [4, 5]}]}]})");
    EXPECT_EQ(fieldNames(scene.tree),
              (std::vector<std::string>{"speed", "label", "count", "flag", "offset", "counts"}));
    ASSERT_EQ(scene.tree.components.size(), 2u);
    EXPECT_EQ(scene.tree.components[1].firstField, 4u);
    EXPECT_EQ(std::get<std::vector<int>>(scene.tree.fields[5].value), (std::vector<int>{4, 5}));
}

// Text the fast reader leaves to the slow one (a key written twice, a whole number too long
// for 64 bits) compiles to the same values: a repeated key keeps its first place and its last
// value.
TEST_F(SceneCompilerTest, RepeatedKeysAndHugeNumbersCompile) {
    const auto scene = compile(R"({"objects": [{"name": "A", "name": "B",
        "position": [18446744073709551616, 0, -1],
        "components": [{"type": "TestFieldHolder", "count": 1, "label": "x", "count": 3}]}]})");
    ASSERT_EQ(scene.tree.objects.size(), 1u);
    EXPECT_EQ(scene.tree.objects[0].name, "B");
    EXPECT_FLOAT_EQ(scene.tree.objects[0].position.x, 18446744073709551616.0f);
    EXPECT_EQ(scene.tree.objects[0].position.z, -1.0f);
    EXPECT_EQ(fieldNames(scene.tree), (std::vector<std::string>{"count", "label"}));
    EXPECT_EQ(std::get<int>(scene.tree.fields[0].value), 3);
}

TEST_F(SceneCompilerTest, TopLevelThatIsNoObjectFails) {
    for (const char* text : {"[]", "\"objects\"", "null"}) {
        SCOPED_TRACE(text);
        try {
            compile(text);
            ADD_FAILURE() << "compiled";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(std::string(e.what()),
                      scenes.root().generic_string() +
                          R"(/S.json: expected an object with "objects" and "templates")");
        }
    }
}

} // namespace
