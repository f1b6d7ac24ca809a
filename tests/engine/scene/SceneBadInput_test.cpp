/*
 * Loads broken, oversized and oddly linked scenes through SceneLibrary and Engine and checks that
 * a refused load writes one log line and leaves the old scene up. Small generators build the texts
 * that are too deep or too many to write out, and a table pairs files and limits with the line
 * they must give. The fixture writes the files to a temporary folder and loads Good before the
 * scene under test. Running out of memory while building is different: the old scene is already
 * gone or a copy is half made, so the tests expect an empty scene or an empty object instead.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/BlockPool.h"
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/TempScenes.h"
#include "engine/scene/TestComponents.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// `levels` objects each the only child of the one before, all named A.
std::string nestedObjects(int levels) {
    // An object takes two levels of JSON, its braces and its children list, and two more surround
    // them all. 257 objects so make 516 levels, under the 580 of the text check, and the limit of
    // 256 objects is the one that answers; 20000 objects meet the text check first.
    return R"({"objects": [)" + repeat(R"({"name": "A", "children": [)", levels) +
           repeat("]}", levels) + "]}";
}

// The path of the object at `levels` in nestedObjects.
std::string pathOfLevel(int levels) {
    std::string path = "A";
    for (int i = 1; i < levels; ++i)
        path += "/A";
    return path;
}

// The value goes in as raw JSON, five levels down. 65 lists so make 70 levels in the file, far
// from 580, and the limit of 64 levels in one value answers.
std::string withCounts(const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"type": "TestFieldHolder", "counts": )" +
           value + "}]}]}";
}

// Files f1.json ... fN.json, each including the next; S.json includes f1.json.
std::vector<std::pair<std::string, std::string>> includeChain(int files) {
    // The include in S.json stands at level 1 and the one in f1.json at level 2, so among 300
    // files f256.json holds the first at level 257 and is the file named.
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("S.json", R"({"objects": [{"include": "f1.json"}]})");
    for (int i = 1; i < files; ++i)
        out.emplace_back("f" + std::to_string(i) + ".json",
                         R"({"objects": [{"include": "f)" + std::to_string(i + 1) + R"(.json"}]})");
    out.emplace_back("f" + std::to_string(files) + ".json", R"({"objects": [{"name": "End"}]})");
    return out;
}

// Templates T0 ... T(N-1), each nothing but a copy of the next.
std::string copyChain(int templates) {
    // copyChain(3) has T0 copying T1, T1 copying T2, and T2 a plain object. There is no objects
    // list, so a refusal shows that templates are checked even when nothing uses them.
    std::string text = R"({"templates": {)";
    for (int i = 0; i + 1 < templates; ++i)
        text += R"("T)" + std::to_string(i) + R"(": {"template": "T)" + std::to_string(i + 1) +
                R"("}, )";
    return text + R"("T)" + std::to_string(templates - 1) + R"(": {"name": "End"}}})";
}

// Template Tk holds ten copies of T(k-1): a copy of T7 would be ten million objects.
std::string copiesOfCopies() {
    // T1 is 1 + 10 = 11 objects, T2 is 1 + 110 = 111, and T6 is already 1,111,111, past the
    // default limit, though the text holds just 71 template references.
    std::string text = R"({"templates": {"T0": {"name": "L"})";
    for (int k = 1; k <= 7; ++k) {
        text += R"(, "T)" + std::to_string(k) + R"(": {"name": "N", "children": [)";
        for (int c = 0; c < 10; ++c)
            text +=
                std::string(c ? ", " : "") + R"({"template": "T)" + std::to_string(k - 1) + R"("})";
        text += "]}";
    }
    return text + R"(}, "objects": [{"template": "T7"}]})";
}

// Templates T0 ... T(N-1) of one object each, then `more` written after them.
std::string manyTemplates(int templates, const std::string& more = "") {
    // The text in more follows the last template directly, so it brings its own comma. 3000
    // templates make about 71,000 bytes: over a budget of 64 KiB, where the refusal names no
    // template, but far below 1 MiB, where the load gets as far as some template.
    std::string text = R"({"objects": [], "templates": {)";
    for (int i = 0; i < templates; ++i)
        text += std::string(i ? ", " : "") + R"("T)" + std::to_string(i) + R"(": {"name": "N"})";
    return text + more + "}}";
}

// What the library is told before the load, and whether the system runs out of memory in it.
struct LoadSetup {
    // The test compares against these same defaults to tell whether a row changed a limit.
    std::size_t objectLimit = engine::SceneLimits::kDefaultObjectCount;
    std::size_t memoryBudget = engine::SceneLimits::kDefaultMemoryBudget;
    bool outOfMemory = false;
};

struct BadInput {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files; // the scene is S.json
    std::string expected;                                   // ROOT stands for the folder
    // The start and ending are used where the exact place of the refusal, such as a column or a
    // template's number, is left open.
    bool wholeLine = true; // false: `expected` is the start of the line
    LoadSetup setup = {};
    std::string ending = ""; // with wholeLine false: how the line ends
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.title;
}

// 77 characters and three dots make 80. The other cut values keep the same count: a minus and 76
// nines, or 63 opening and 14 closing brackets. It stands before the table because globals in one
// file are initialised in order and the table reads it.
const std::string kShown77(77, 'A'); // what is left of a long value before "..."

const std::vector<BadInput> kBadInputs = {
    {"NumberTooLargeForADouble",
     {{"S.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})"}},
     "ROOT/S.json: malformed JSON: number 1e400 is too large at line 1, column 44"},
    {"NumberTooLargeWhereNothingReadsIt",
     {{"S.json", "{\"objects\": [],\n \"templates\": {\"T\": {\"name\": \"T\", \"x\": -" +
                     std::string(400, '9') + "}}}"}},
     "ROOT/S.json: malformed JSON: number -" + std::string(76, '9') +
         "... is too large at line 2, column 40"},
    {"NumberTooLargeForAFloatField",
     {{"S.json",
       R"({"objects": [{"name": "A", "components": [{"type": "TestFieldHolder", "speed": 1e300}]}]})"}},
     R"(ROOT/S.json: A: field "speed": expected a number that fits a float, found 1e+300)"},
    {"NumberTooLargeForAFloatPosition",
     {{"S.json", R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})"}},
     R"(ROOT/S.json: A: field "position": expected a number that fits a float, found -1e+39)"},
    {"ObjectsOneLevelTooDeep",
     {{"S.json", nestedObjects(257)}},
     "ROOT/S.json: " + pathOfLevel(256) +
         ": objects nested deeper than 256 levels (an include or a template copy counts as one)"},
    {"ObjectsTwentyThousandDeep",
     {{"S.json", nestedObjects(20000)}},
     "ROOT/S.json: malformed JSON: lists and objects nested deeper than 580 levels at line 1,",
     false},
    {"ValueHundredThousandDeep",
     {{"S.json", withCounts(std::string(100000, '[') + std::string(100000, ']'))}},
     "ROOT/S.json: malformed JSON: lists and objects nested deeper than 580 levels at line 1,",
     false},
    {"ValueOneLevelTooDeep",
     {{"S.json", withCounts(std::string(65, '[') + std::string(65, ']'))}},
     R"(ROOT/S.json: A: field "counts": lists and objects nested deeper than 64 levels in one value)"},
    {"DeepestValueIsQuotedShort", // its first item is 63 deep
     {{"S.json", withCounts(std::string(64, '[') + std::string(64, ']'))}},
     R"(ROOT/S.json: A: field "counts": item 1: expected a whole number, found )" +
         std::string(63, '[') + std::string(14, ']') + "..."},
    {"LongReferenceIsQuotedShort",
     {{"S.json",
       R"({"objects": [{"name": "A", "components": [{"type": "TestFieldHolder", "target": ")" +
           std::string(500, 'A') + R"("}]}]})"}},
     R"(ROOT/S.json: A: field "target": no object at ")" + kShown77 + R"(...")"},
    {"IncludesTooDeep", includeChain(300),
     "ROOT/f256.json: objects nested deeper than 256 levels (an include or a template copy "
     "counts as one)"},
    {"TemplateCopiesTooDeep",
     {{"S.json", copyChain(300)}},
     "ROOT/S.json: <T0>: objects nested deeper than 256 levels (an include or a template copy "
     "counts as one)"},
    {"CopiesOfCopiesPastTheDefaultLimit",
     {{"S.json", copiesOfCopies()}},
     R"(ROOT/S.json: <T6>: field "template": a copy of "T6" here would take this load past 1000000 objects)"},
    {"NulByteAfterTheText",
     {{"S.json", std::string("{\"objects\": [{\"name\": \"A\"}]}\0junk", 33)}},
     "ROOT/S.json: malformed JSON: a NUL byte at line 1, column 29"},
    {"NulInAnIncludePath",
     {{"S.json", R"({"objects": [{"include": "a.json\u0000.txt"}]})"}, {"a.json", R"({})"}},
     R"(ROOT/S.json: field "include": an include path holds a NUL character)"},
    {"LineBreakInAnObjectName",
     {{"S.json", R"({"objects": [{"name": "A\nB", "components": [{"type": "Nope"}]}]})"}},
     R"(ROOT/S.json: A\nB: field "type": unknown component type "Nope")"},
    {"ControlCharactersInATypeName",
     {{"S.json", R"({"objects": [{"name": "A", "components": [{"type": "Im\tage\r\u0001"}]}]})"}},
     R"(ROOT/S.json: A: field "type": unknown component type "Im\tage\r\x01")"},
    {"LineBreakInATemplateName",
     {{"S.json", R"({"objects": [{"template": "G\nhost"}]})"}},
     R"(ROOT/S.json: field "template": no template "G\nhost")"},
    {"OutOfMemoryWhileCompiling",
     {{"S.json", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
        {"type": "TestOutOfMemory"}]}]}]})"}},
     "ROOT/S.json: the system ran out of memory while loading this scene",
     true,
     {.outOfMemory = true}},
    {"ManyTemplatesPastTheMemoryBudget",
     {{"S.json", manyTemplates(3000)}},
     "ROOT/S.json: <T",
     false,
     {.memoryBudget = 1024 * 1024},
     ">: this load would take more memory than its budget of 1 MiB"},
    {"TextPastTheMemoryBudget",
     {{"S.json", manyTemplates(3000)}},
     "ROOT/S.json: this load would take more memory than its budget of 65536 bytes",
     true,
     {.memoryBudget = 64 * 1024}},
    {"MoreTemplatesThanTheObjectLimit",
     {{"S.json", manyTemplates(150)}},
     "ROOT/S.json: <T100>: this load would lay out more than 100 objects (each template is one "
     "at least)",
     true,
     {.objectLimit = 100}},
    // The fallback reader merges the key: the later body counts, and is refused.
    {"RepeatedKeyAmongManyTemplates",
     {{"S.json", manyTemplates(5000, R"(, "T0": {"name": "N", "oops": 1})")}},
     R"(ROOT/S.json: <T0>: field "oops": unknown key)"},
};

// The temporary folder is known only once a fixture exists, long after the table is built, so the
// rows write ROOT and the test fills it in.
std::string replaceRoot(std::string text, const std::string& root) {
    for (auto at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT", at))
        text.replace(at, 4, root);
    return text;
}

// Not derived from a GoogleTest class, so that the parameterised and the plain tests can each add
// their own base without ending up with two.
class SceneLoadFixture {
protected:
    SceneLoadFixture() {
        scenes.write("Good.json", R"({"objects": [{"name": "Old"}]})");
        engine.setSceneSource(&library);
    }

    std::string root() const { return scenes.root().generic_string(); }

    // Loads S, which must fail with one line, leaving Good up; returns that line.
    std::string failedLoadLine() {
        EXPECT_TRUE(engine.loadScene("Good"));
        // Taken after Good has loaded, so that lines from that load do not count against the one
        // under test.
        const std::size_t before = engine.log().lines().size();
        EXPECT_FALSE(engine.loadScene("S"));
        EXPECT_EQ(engine.activeScene().name(), "Good");
        EXPECT_NE(engine.find("Old"), nullptr);
        const auto& lines = engine.log().lines();
        // Leaves early because back() needs at least one line, and with several lines the last one
        // alone would hide the others.
        if (lines.size() != before + 1) {
            ADD_FAILURE() << "the failed load wrote " << lines.size() - before << " lines";
            return {};
        }
        EXPECT_EQ(lines.back().find('\n'), std::string::npos);
        return lines.back();
    }

    // The order matters: library is built from the folder of scenes, and engine is given a pointer
    // to library. Members are destroyed in reverse, so the engine goes first.
    scenetest::TempScenes scenes;
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
};

class SceneBadInputTest : public SceneLoadFixture, public ::testing::TestWithParam<BadInput> {};

TEST_P(SceneBadInputTest, LoadFailsWithOneLineAndTheOldSceneStays) {
    const BadInput& c = GetParam();
    for (const auto& [file, text] : c.files)
        scenes.write(file, text);
    // The limits also hold for Good, which failedLoadLine loads first, so a row's limits must
    // leave room for its one object.
    library.setObjectLimit(c.setup.objectLimit);
    library.setMemoryBudget(c.setup.memoryBudget);
    // Optional, so that the scope begins only for rows that ask for it and can end before the
    // second load. Good has to load inside it too; the scene meant to fail holds a TestOutOfMemory
    // component.
    std::optional<scenetest::OutOfMemoryScope> outOfMemory;
    if (c.setup.outOfMemory)
        outOfMemory.emplace();
    const std::string line = failedLoadLine();
    const std::string expected = replaceRoot(c.expected, root());
    if (c.wholeLine) {
        EXPECT_EQ(line, expected);
    } else {
        EXPECT_EQ(line.substr(0, expected.size()), expected);
        // Makes sure the start and the ending do not share characters. The min below keeps a line
        // shorter than the ending from wrapping the unsigned subtraction; an empty ending compares
        // two empty strings.
        EXPECT_GE(line.size(), expected.size() + c.ending.size()) << line;
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), c.ending.size())), c.ending);
    }
    // Nothing of the failed load was kept: once the cause is gone the same file loads.
    outOfMemory.reset();
    library.setObjectLimit(engine::SceneLimits::kDefaultObjectCount);
    library.setMemoryBudget(engine::SceneLimits::kDefaultMemoryBudget);
    // Only rows whose cause lay in the setup are loaded again. In the others the files themselves
    // are at fault and would fail under the default limits too.
    if (c.setup.outOfMemory || c.setup.objectLimit != engine::SceneLimits::kDefaultObjectCount ||
        c.setup.memoryBudget != engine::SceneLimits::kDefaultMemoryBudget) {
        EXPECT_TRUE(engine.loadScene("S")) << engine.log().lines().back();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.title); });

class SceneLimitsTest : public SceneLoadFixture, public ::testing::Test {};

TEST_F(SceneLimitsTest, DeepestAllowedObjectsLoad) {
    scenes.write("Deep.json", nestedObjects(256));
    ASSERT_TRUE(engine.loadScene("Deep"));
    EXPECT_NE(engine.find(pathOfLevel(256)), nullptr);
}

TEST_F(SceneLimitsTest, ObjectLimitCountsEveryCopyBeforeLayingItOut) {
    library.setObjectLimit(10);
    // Compiling T lays out its three objects once; each copy three more.
    const std::string templates =
        R"("templates": {"T": {"name": "T", "children": [{"name": "C1"}, {"name": "C2"}]}})";
    scenes.write("TwoCopies.json", "{" + templates +
                                       R"(, "objects": [{"template": "T", "name": "A"},
                                       {"template": "T", "name": "B"}, {"name": "Z"}]})");
    // 3 for the template, 3 for each of two copies and 1 for Z make exactly 10, so reaching the
    // limit is still allowed.
    ASSERT_TRUE(engine.loadScene("TwoCopies"));
    EXPECT_NE(engine.find("B/C2"), nullptr);

    // The template, Root and the copies A and B already make 3 + 1 + 3 + 3 = 10. The copy C is
    // refused whole, at Root, before any of its objects is counted singly.
    scenes.write("S.json", "{" + templates + R"(, "objects": [{"name": "Root", "children": [
        {"template": "T", "name": "A"}, {"template": "T", "name": "B"},
        {"template": "T", "name": "C"}]}]})");
    EXPECT_EQ(failedLoadLine(),
              root() + R"(/S.json: Root: field "template": a copy of "T" here would take this )"
                       "load past 10 objects");
}

TEST_F(SceneLimitsTest, ObjectLimitCountsPlainObjects) {
    library.setObjectLimit(3);
    scenes.write("Three.json", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    ASSERT_TRUE(engine.loadScene("Three"));
    // A, B and C fill the limit of 3, so D is the first object too many and the one whose path is
    // named.
    scenes.write("S.json", R"({"objects": [{"name": "A"}, {"name": "B", "children": [
        {"name": "C"}, {"name": "D"}]}]})");
    EXPECT_EQ(failedLoadLine(),
              root() + "/S.json: B/D: this load would lay out more than 3 objects");
}

// The engine has let the old scene go before a prepared scene is built, so running out of
// memory while building leaves an empty scene, with nothing half-built in it.
TEST_F(SceneLimitsTest, OutOfMemoryWhileBuildingLeavesTheSceneEmpty) {
    scenes.write("S.json", R"({"objects": [{"name": "A", "tag": "Marked", "children": [
        {"name": "B"}, {"name": "C", "components": [{"type": "TestOutOfMemory"}]}]},
        {"name": "Z"}]})");
    std::string error;
    // Prepared while memory is still there, so that the scope below meets only the building.
    // Without this the load would fail while compiling, as in the table, and the old scene would
    // stay.
    ASSERT_TRUE(library.prepare("S", error)) << error;
    const std::int64_t blocksBefore = engine::pool::stats().liveBlocks;
    const std::size_t linesBefore = engine.log().lines().size();
    {
        scenetest::OutOfMemoryScope outOfMemory;
        // True although the building fails: S has become the active scene, only without objects.
        EXPECT_TRUE(engine.loadScene("S"));
    }
    ASSERT_EQ(engine.log().lines().size(), linesBefore + 1);
    EXPECT_EQ(engine.log().lines().back(),
              root() + "/S.json: the system ran out of memory while loading this scene");
    EXPECT_EQ(engine.activeScene().name(), "S");
    EXPECT_TRUE(engine.activeScene().roots().empty());
    EXPECT_EQ(engine.activeScene().objectCount(), 0u);
    EXPECT_TRUE(engine.activeScene().activeWithTag("Marked").empty());
    // At most, not equal: things let go on the way may lower the count, while a higher one would
    // mean that blocks of half-built objects are still held.
    EXPECT_LE(engine::pool::stats().liveBlocks, blocksBefore);

    ASSERT_TRUE(engine.loadScene("S"));
    EXPECT_NE(engine.find("A/C"), nullptr);
    EXPECT_EQ(engine.activeScene().objectCount(), 4u);
}

TEST_F(SceneLimitsTest, OutOfMemoryWhileCopyingATemplateLeavesOnlyAnEmptyObject) {
    scenes.write("S.json", R"({"objects": [{"name": "Holder"}], "templates": {"T": {"name": "T",
        "children": [{"name": "A"}, {"name": "B", "components": [{"type": "TestOutOfMemory"}]}]}}})");
    ASSERT_TRUE(engine.loadScene("S"));
    const engine::TemplateRef copyOf = library.findTemplate("S", "T");
    ASSERT_TRUE(copyOf);
    engine::GameObject* holder = engine.find("Holder");
    const std::size_t objectsBefore = engine.activeScene().objectCount();
    {
        scenetest::OutOfMemoryScope outOfMemory;
        // instantiate returns a reference, so there has to be an object even when the copy fails.
        // It gets an empty one under holder, and the count below shows that nothing of A or B
        // stayed beside it.
        engine::GameObject& made = engine::instantiate(engine, copyOf, holder);
        EXPECT_EQ(made.name(), "(empty template)");
        EXPECT_EQ(made.childCount(), 0u);
    }
    EXPECT_EQ(holder->childCount(), 1u);
    EXPECT_EQ(engine.activeScene().objectCount(), objectsBefore + 1);
    EXPECT_EQ(engine.log().lines().back(),
              R"(instantiate: template "T": the system ran out of memory while building a copy)");

    // The same reference works again after the scope, so the failure did not harm the compiled
    // template.
    engine::GameObject& copy = engine::instantiate(engine, copyOf, holder);
    EXPECT_EQ(copy.childCount(), 2u);
}

TEST_F(SceneLimitsTest, InvalidSceneNameStaysOneLine) {
    std::string error;
    EXPECT_FALSE(library.prepare("a\nb", error));
    // The name passed in holds a real line break, while this raw string holds a backslash and an
    // n. The line starts with the folder, as no file belongs to such a name.
    EXPECT_EQ(error, root() + R"(: invalid scene name "a\nb" (letters, digits and _ only))");
}

// Links are followed before an include is judged: the file a path reaches must be inside.
class SceneLinkTest : public ::testing::Test {
protected:
    // The outside folder lies beside the scenes folder, within the same temporary one. secret.json
    // is a valid scene, so if a link to it were followed, an object named Secret would appear.
    SceneLinkTest() {
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(outside);
        scenes.write("outside/secret.json", R"({"objects": [{"name": "Secret"}]})");
        scenes.write("scenes/Good.json", R"({"objects": [{"name": "Old"}]})");
        scenes.write("scenes/parts/Part.json", R"({"objects": [{"name": "Part"}]})");
        engine.setSceneSource(&library);
        EXPECT_TRUE(engine.loadScene("Good"));
    }

    // The target is stored as given, so a relative one counts from the folder the link is in:
    // ../outside leads from scenes to its neighbour. Creating a link under a name already taken
    // throws, so cases sharing a test need different names.
    void link(const std::filesystem::path& target, const std::string& name) const {
        std::filesystem::create_symlink(target, folder / name);
    }
    void writeScene(const std::string& include) const {
        scenes.write("scenes/S.json", R"({"objects": [{"include": ")" + include + R"("}]})");
    }
    std::string lastLine() { return engine.log().lines().back(); }

    scenetest::TempScenes scenes;
    std::filesystem::path folder = scenes.root() / "scenes";
    std::filesystem::path outside = scenes.root() / "outside";
    engine::SceneLibrary library{folder};
    engine::Engine engine;
};

TEST_F(SceneLinkTest, IncludeThroughALinkLeadingOutsideFails) {
    // The message names the real path, so the expected one is resolved too: the temporary folder
    // may itself lie behind a link, as /tmp does on macOS.
    const std::string real =
        std::filesystem::weakly_canonical(outside / "secret.json").generic_string();
    struct Case {
        const char* title;
        std::filesystem::path target;
        const char* linkName;
        const char* include;
    };
    // The link is the file itself, then a folder on the way to it, then a file link with a
    // relative target. The include paths hold no "..", so their text alone gives nothing away.
    const Case cases[] = {
        {"linked file", outside / "secret.json", "secret.json", "secret.json"},
        {"file in a linked folder", outside, "linked", "linked/secret.json"},
        {"relative link", "../outside/secret.json", "relative.json", "relative.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        link(c.target, c.linkName);
        writeScene(c.include);
        EXPECT_FALSE(engine.loadScene("S"));
        EXPECT_EQ(lastLine(), folder.generic_string() + R"(/S.json: field "include": ")" +
                                  c.include + R"(" leads outside the scenes folder, to ")" + real +
                                  R"(")");
        EXPECT_EQ(engine.activeScene().name(), "Good");
        EXPECT_EQ(engine.find("Secret"), nullptr);
    }
}

TEST_F(SceneLinkTest, LinkedSceneFileLeadingOutsideFails) {
    // Here the scene file itself is the link and no include is involved, so the line quotes the
    // file's name instead of a field.
    link(outside / "secret.json", "S.json");
    EXPECT_FALSE(engine.loadScene("S"));
    EXPECT_EQ(
        lastLine(),
        folder.generic_string() + R"(/S.json: "S.json" leads outside the scenes folder, to ")" +
            std::filesystem::weakly_canonical(outside / "secret.json").generic_string() + R"(")");
    EXPECT_EQ(engine.activeScene().name(), "Good");
    EXPECT_EQ(engine.find("Secret"), nullptr);
}

TEST_F(SceneLinkTest, LinksThatStayInsideWork) {
    // The real path is scenes/parts/Part.json, inside the folder, so a link as such is no reason
    // to refuse.
    link(folder / "parts", "alias");
    writeScene("alias/Part.json");
    ASSERT_TRUE(engine.loadScene("S"));
    EXPECT_NE(engine.find("Part"), nullptr);
}

// A folder linking to its own parent gives endless names for one file; the real path names it
// once, so including yourself that way is a cycle, not an endless chain.
TEST_F(SceneLinkTest, IncludeCycleThroughALinkIsFound) {
    // loop leads back to the scenes folder, so loop/loop/S.json is S.json itself. The message
    // shows the real name on both sides of the arrow, not the path through the links.
    link(folder, "loop");
    writeScene("loop/loop/S.json");
    EXPECT_FALSE(engine.loadScene("S"));
    EXPECT_EQ(lastLine(), folder.generic_string() +
                              R"(/S.json: field "include": include cycle S.json -> S.json)");
}

} // namespace
