/*
 * Checks the message for each kind of mistake a scene file can hold in this table, and that a
 * failed load leaves the running scene untouched. A case lists the files to write and the log line
 * to expect; the test brings up Good, writes the files, loads S and compares the last line, with
 * the temporary folder put in for ROOT. A second fixture looks past the message: it counts created
 * components and objects around a failed load, and asks the library directly about a bad scene
 * name.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/Engine.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using scenetest::TestCallRecorder;

namespace {

struct ErrorCase {
    const char* title;
    // An empty list leaves S.json missing, which is the whole of the MissingSceneFile case. Names
    // may include a subfolder, as in parts/p.json.
    std::vector<std::pair<std::string, std::string>> files; // the scene is S.json
    std::string expected;                                   // ROOT stands for the folder
};

// Keeps a failure report to the case's title instead of a byte dump. It has to sit in the same
// namespace as ErrorCase for GoogleTest to find it.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.title;
}

std::string replaceRoot(std::string text, const std::string& root) {
    // Loops because one message can name two files: DuplicateTemplate reports both a.json and
    // S.json under ROOT.
    for (auto at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT", at))
        text.replace(at, 4, root);
    return text;
}

// One object with no trailing comma, spliced in before the object under test. Only Bar has an
// Image, so "HUD/Bar" is a target that works, while "HUD" exists but lacks the component. It
// stands above kCases because the table copies it during initialisation, which runs from top to
// bottom.
const std::string kHud = R"({"name": "HUD", "children": [{"name": "Bar",
    "components": [{"type": "Image"}]}]})";

// A message names the file at fault, but the object path runs from the root of the whole scene: an
// error in parts/p.json is at World/X, because World includes it. A template's root is written
// <T>, and a broken template fails even if no object copies it. List items and bindings count from
// 1, so in [1, "two"] the text is item 2. Columns do as well: four spaces and 13 characters stand
// before the stray brace in MalformedJson, which puts it at 18.
const std::vector<ErrorCase> kCases = {
    {"MalformedJson",
     {{"S.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     "ROOT/S.json: malformed JSON: parse error at line 3, column 18: syntax error while parsing "
     "object key - unexpected '}'; expected string literal"},
    {"MissingSceneFile", {}, "ROOT/S.json: no such scene file"},
    {"UnknownTopLevelKey",
     {{"S.json", R"({"object": []})"}},
     R"(ROOT/S.json: field "object": unknown key (a scene file holds "objects" and "templates"))"},
    {"ObjectWithoutName",
     {{"S.json", R"({"objects": [{"tag": "Enemy"}]})"}},
     R"(ROOT/S.json: an object node has no "name")"},
    {"UnknownObjectKey",
     {{"S.json", R"({"objects": [{"name": "A", "colour": 1}]})"}},
     R"(ROOT/S.json: A: field "colour": unknown key)"},
    {"WrongPoseType",
     {{"S.json", R"({"objects": [{"name": "A", "position": [1, 2]}]})"}},
     R"(ROOT/S.json: A: field "position": expected [x, y, z], found [1,2])"},
    {"UnknownComponentType",
     {{"S.json", R"({"objects": [{"name": "A", "components": [{"type": "Imagee"}]}]})"}},
     R"(ROOT/S.json: A: field "type": unknown component type "Imagee")"},
    {"UnknownField",
     {{"S.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "fill": 1}]}]})"}},
     R"(ROOT/S.json: A: field "fill": no such field on Image)"},
    {"WrongFieldType",
     {{"S.json", R"({"objects": [{"name": "HUD", "children": [{"name": "Bar",
        "components": [{"type": "Image", "fillAmount": "full"}]}]}]})"}},
     R"(ROOT/S.json: HUD/Bar: field "fillAmount": expected a number, found "full")"},
    {"WrongListItem",
     {{"S.json",
       R"({"objects": [{"name": "A", "components": [{"type": "TestFieldHolder", "counts": [1, "two"]}]}]})"}},
     R"(ROOT/S.json: A: field "counts": item 2: expected a whole number, found "two")"},
    {"MissingObjectReference",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A",
        "components": [{"type": "TestFieldHolder", "target": "HUD/Missing"}]}]})"}},
     R"(ROOT/S.json: A: field "target": no object at "HUD/Missing")"},
    {"NoComponentOfTheFieldsType",
     {{"S.json", R"({"objects": [{"name": "B"}, {"name": "A",
        "components": [{"type": "TestFieldHolder", "image": "B"}]}]})"}},
     R"(ROOT/S.json: A: field "image": no engine::Image on "B")"},
    {"NamedComponentOfAnotherType",
     {{"S.json", R"({"objects": [{"name": "B", "components": [{"type": "Text"}]}, {"name": "A",
        "components": [{"type": "TestFieldHolder", "image": {"path": "B", "component": "Text"}}]}]})"}},
     R"(ROOT/S.json: A: field "image": the Text on "B" does not fit a field of type engine::Image)"},
    {"UnknownTemplateReference",
     {{"S.json",
       R"({"objects": [{"name": "A", "components": [{"type": "TestFieldHolder", "spawn": "Ghost"}]}]})"}},
     R"(ROOT/S.json: A: field "spawn": no template "Ghost")"},
    {"BindingUnknownOperation",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "HUD/Bar", "component": "Image", "op": "explode"}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 1: Image has no operation "explode")"},
    {"BindingUnknownComponentType",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "HUD/Bar", "component": "Imagee", "op": "setFillAmount"}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 1: unknown component type "Imagee")"},
    {"BindingComponentMissingOnTarget",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "HUD", "component": "Image", "op": "setFillAmount", "arg": 1}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 1: no Image on "HUD")"},
    {"BindingWrongArgumentType",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "HUD/Bar", "component": "Image", "op": "setFillAmount", "arg": 1},
                    {"target": "HUD/Bar", "component": "Image", "op": "setFillAmount", "arg": "x"}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 2: operation "setFillAmount" takes a float argument: expected a number, found "x")"},
    {"BindingMissingArgument",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "A", "components": [{"type": "Button",
        "onClick": [{"target": "HUD/Bar", "component": "Image", "op": "setFillAmount"}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 1: operation "setFillAmount" takes a float argument ("arg"))"},
    {"BindingArgumentForNone",
     {{"S.json", R"({"objects": [{"name": "A", "components": [{"type": "TestCallRecorder"},
        {"type": "Button", "onClick": [{"target": "A", "component": "TestCallRecorder", "op": "ping", "arg": 1}]}]}]})"}},
     R"(ROOT/S.json: A: field "onClick": binding 1: operation "ping" takes no argument)"},
    {"MissingInclude",
     {{"S.json",
       R"({"objects": [{"name": "World", "children": [{"include": "parts/none.json"}]}]})"}},
     R"(ROOT/S.json: World: field "include": no such file "ROOT/parts/none.json")"},
    {"IncludeLeavingTheFolder",
     {{"S.json", R"({"objects": [{"include": "../S.json"}]})"}},
     R"(ROOT/S.json: field "include": an include may not leave the scenes folder)"},
    {"IncludeCycle",
     {{"S.json", R"({"objects": [{"include": "a.json"}]})"},
      {"a.json", R"({"objects": [{"include": "S.json"}]})"}},
     R"(ROOT/a.json: field "include": include cycle S.json -> a.json -> S.json)"},
    {"ErrorInAnIncludedFileNamesThatFile",
     {{"S.json", R"({"objects": [{"name": "World", "children": [{"include": "parts/p.json"}]}]})"},
      {"parts/p.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"}},
     R"(ROOT/parts/p.json: World/X: field "type": unknown component type "Nope")"},
    {"UnknownTemplate",
     {{"S.json", R"({"objects": [{"template": "Ghost"}]})"}},
     R"(ROOT/S.json: field "template": no template "Ghost")"},
    {"DuplicateTemplate",
     {{"S.json", R"({"templates": {"T": {"name": "T"}}, "objects": [{"include": "a.json"}]})"},
      {"a.json", R"({"templates": {"T": {"name": "T2"}}})"}},
     R"(ROOT/a.json: field "templates": template "T" is also defined in ROOT/S.json)"},
    {"TemplateCycle",
     {{"S.json", R"({"templates": {"T": {"name": "T", "children": [{"template": "T"}]}}})"}},
     R"(ROOT/S.json: <T>: field "template": template cycle T -> T)"},
    {"BrokenUnusedTemplate",
     {{"S.json", R"({"templates": {"T": {"name": "T", "components": [{"type": "Nope"}]}}})"}},
     R"(ROOT/S.json: <T>: field "type": unknown component type "Nope")"},
    {"AbsolutePathInsideTemplate",
     {{"S.json", R"({"templates": {"T": {"name": "T",
        "components": [{"type": "TestFieldHolder", "target": "A"}]}}, "objects": [{"name": "A"}]})"}},
     R"(ROOT/S.json: <T>: field "target": path "A" inside a template: references start with ".", the template root)"},
    {"RelativePathOutsideTemplate",
     {{"S.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}],
        "components": [{"type": "TestFieldHolder", "target": "./B"}]}]})"}},
     R"(ROOT/S.json: A: field "target": relative path "./B" outside a template)"},
    {"RequiredReferenceLeftOut",
     {{"S.json", R"({"objects": [)" + kHud + R"(, {"name": "Robot", "children": [{"name": "Body"},
        {"name": "Form", "components": [{"type": "TestRequiredHolder", "bar": "HUD/Bar"}]}]}]})"}},
     R"(ROOT/S.json: Robot/Form: field "body": required by TestRequiredHolder but not set)"},
    {"RequiredReferenceNull",
     {{"S.json", R"({"objects": [{"name": "Body"}, {"name": "Form", "components":
        [{"type": "TestRequiredHolder", "body": "Body", "bar": null, "extra": null}]}]})"}},
     R"(ROOT/S.json: Form: field "bar": required by TestRequiredHolder but not set)"},
    {"RequiredReferenceInATemplate",
     {{"S.json", R"({"templates": {"T": {"name": "T", "components":
        [{"type": "TestRequiredHolder", "body": "."}]}}})"}},
     R"(ROOT/S.json: <T>: field "bar": required by TestRequiredHolder but not set)"},
    {"TemplateCopyChangingComponents",
     {{"S.json",
       R"({"templates": {"T": {"name": "T"}}, "objects": [{"template": "T", "components": []}]})"}},
     R"(ROOT/S.json: T: field "components": not something a template copy can change (name, tag, active, position, rotation, scale))"},
};

class SceneErrorTest : public ::testing::TestWithParam<ErrorCase> {
protected:
    // Good is only written here and gets loaded in the test body, where ASSERT can stop the test;
    // fatal assertions cannot be used in a constructor.
    SceneErrorTest() {
        scenes.write("Good.json", R"({"objects": [{"name": "Old"}]})");
        engine.setSceneSource(&library);
    }

    // generic_string gives forward slashes on every platform, which the "/S.json" in the expected
    // lines relies on.
    std::string root() const { return scenes.root().generic_string(); }

    // Members are built in this order and destroyed in reverse. The library needs the folder's
    // path at construction, and the engine keeps company with a library it was given by address,
    // so it must be the first to go.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
};

TEST_P(SceneErrorTest, LoadFailsWithOneLineAndTheOldSceneStays) {
    // Without a scene up there would be nothing for the failed load to preserve, so the test stops
    // here if Good does not load.
    ASSERT_TRUE(engine.loadScene("Good"));
    for (const auto& [file, text] : GetParam().files)
        scenes.write(file, text);

    EXPECT_FALSE(engine.loadScene("S"));
    // Has to be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back(), replaceRoot(GetParam().expected, root()));
    // The name and the object are both checked: a load that emptied the active scene but kept its
    // name would pass the first check and fail the second.
    EXPECT_EQ(engine.activeScene().name(), "Good");
    EXPECT_NE(engine.find("Old"), nullptr);
}

// The titles become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SceneErrorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

class SceneFailureTest : public ::testing::Test {
protected:
    SceneFailureTest() { engine.setSceneSource(&library); }

    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
};

// Recorders on active objects laid out before the fault: a partial build would create them.
TEST_F(SceneFailureTest, NothingOfAFailedSceneIsCreated) {
    // Old carries a recorder so that the last check in the loop can ask whether its component is
    // still enabled.
    scenes.write("Good.json", R"({"objects": [{"name": "Old",
        "components": [{"type": "TestCallRecorder"}]}]})");
    const std::string recorder = R"({"name": "R", "components": [{"type": "TestCallRecorder"}]})";
    scenes.write("InField.json", R"({"objects": [)" + recorder + R"(, {"name": "A",
        "components": [{"type": "TestFieldHolder", "target": "Missing"}]}]})");
    // The first file breaks in a plain object, this one inside a template. "./Missing" has the
    // form a template reference needs, starting at the template's root, so the only thing wrong is
    // that no such object exists.
    scenes.write("InTemplate.json", R"({"templates": {"T": {"name": "T",
        "components": [{"type": "TestFieldHolder", "target": "./Missing"}]}},
        "objects": [)" + recorder + R"(, {"template": "T"}]})");
    ASSERT_TRUE(engine.loadScene("Good"));
    // The counter is static and shared with other tests in the run, so it is compared with its
    // value at this point instead of a fixed number. Reading it after Good is up leaves that
    // scene's own recorder out of the comparison.
    const int created = TestCallRecorder::created;
    const std::size_t objects = engine.activeScene().objectCount();

    // Good is not loaded again between rounds, so the second failure also shows that the first one
    // left it usable.
    for (const char* name : {"InField", "InTemplate"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine.loadScene(name));
        EXPECT_EQ(TestCallRecorder::created, created);
        EXPECT_EQ(engine.activeScene().name(), "Good");
        EXPECT_EQ(engine.activeScene().objectCount(), objects);
        // Fatal because the next line follows the pointer. That line asks for more than presence:
        // a scene switched off for the change and never switched back on would pass the checks
        // above.
        ASSERT_NE(engine.find("Old"), nullptr);
        EXPECT_TRUE(engine.find("Old")->getComponent<TestCallRecorder>()->isActiveAndEnabled());
    }
}

TEST_F(SceneFailureTest, InvalidSceneNameIsRefusedWithoutReadingAFile) {
    scenes.write("a.json", R"({"objects": []})");
    std::string error;
    // The dots and the slash are outside the allowed characters, so the name is refused on its
    // spelling. The engine takes no part: the library returns false and hands the reason back
    // through error.
    EXPECT_FALSE(library.prepare("../a", error));
    EXPECT_EQ(error, scenes.root().generic_string() +
                         R"(: invalid scene name "../a" (letters, digits and _ only))");
}

} // namespace
