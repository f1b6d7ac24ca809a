/*
 * Checks that scenario handlers with bad or missing fields make the scene load fail with a message
 * that names the field, and that two valid setups load. Each case pastes a component's fields into
 * a small scene next to shared helper objects, writes it to a temporary folder and loads it. The
 * base strings hold a valid set of required fields, apart from kAccident, which leaves slowCar to
 * the case. A case spoils one thing by appending to them.
 */
#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/scene/TempScenes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One component description and the outcome of loading it.
struct BadScenario {
    const char* title;
    std::string component; // fields of the one component on object S
    std::string expected;  // the line after the folder; empty: the scene loads
};

// Objects every scenario may point at: plain ones, a follower with its point, an image and clip
// players.
const std::string kProps = R"(
    {"name": "O"},
    {"name": "P", "components": [{"type": "Waypoint"}]},
    {"name": "Car", "components": [{"type": "WaypointFollower", "waypoints": ["P"]}]},
    {"name": "Black", "components": [{"type": "Image"}]},
    {"name": "Clip", "components": [{"type": "ClipPlayer"}]},)";

// These strings are the inside of a JSON object without its braces, so a case can extend one with
// ", ..." fields. A key given again later replaces the earlier one, which is how the blackImage
// case turns a set reference into null.
const std::string kTrios = R"("type": "TriosLevelHandler", "cutSceneCam": "O",
    "dummyCriminals": "O", "dummyCivilians": "O", "pickingPosition1": "O", "realCivilian": "O",
    "realCriminals": "O", "pickingPosition2": "O", "realCivilian2": "O", "blackImage": "Black")";
const std::string kHeist = R"("type": "HiestHandler", "cutSceneCam": "O", "dummyCriminals": "O",
    "realCriminals": "O", "pickingPosition": "O")";
const std::string kPersonHit = R"("type": "PersonHitHandler", "walkingPerson": "O",
    "pickingSpot": "O", "cutSceneCam": "O", "realInjuredPerson": "O", "trafficCar": "O")";
// Leaves out slowCar, which needs an object with a WaypointFollower: "Car" has one, "O" does not.
const std::string kAccident = R"("type": "AccidentHandler", "fastCar": "O", "hitParticle": "O",
    "dyingPerson": "O", "damagedCar": "O", "cutSceneCam": "O", "dummySpot": "O")";

class ScenarioBadInputTest : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioBadInputTest, LoadFailsNamingTheField) {
    scenetest::TempScenes scenes;
    // The file is written before the load, and the component's fields are closed here with the
    // braces and brackets that the base strings leave open.
    scenes.write("S.json", R"({"objects": [)" + kProps + R"({"name": "S", "components": [{)" +
                               GetParam().component + "}]}]}");
    engine::SceneLibrary library{scenes.root()};
    engine::Engine engine;
    engine.setSceneSource(&library);
    const bool loaded = engine.loadScene("S");
    // An empty expectation marks a valid setup, for which no error line is looked up.
    if (GetParam().expected.empty()) {
        EXPECT_TRUE(loaded);
        return;
    }
    EXPECT_FALSE(loaded);
    // back() on an empty list is undefined, so an empty log has to stop the test here.
    ASSERT_FALSE(engine.log().lines().empty());
    // The folder changes from run to run and is added here; the case holds just the text after the
    // object's name.
    EXPECT_EQ(engine.log().lines().back(),
              scenes.root().generic_string() + "/S.json: S: " + GetParam().expected);
}

// The officers of a heist are required only when isDualLevel is set, so the same base fields load
// for a single heist. List items are counted from 1 in messages: the null after "Clip" is item 2.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ScenarioBadInputTest,
    ::testing::Values(
        BadScenario{"FadeAmountZero", kTrios + R"(, "fadeAmount": 0)",
                    R"(field "fadeAmount": must be above 0, found 0)"},
        BadScenario{"FadeAmountNegative", kTrios + R"(, "fadeAmount": -0.25)",
                    R"(field "fadeAmount": must be above 0, found -0.25)"},
        BadScenario{"TriosWithoutBlackImage", kTrios + R"(, "blackImage": null)",
                    R"(field "blackImage": required by TriosLevelHandler but not set)"},
        BadScenario{"DualHeistWithoutTheOfficerToShoot",
                    kHeist + R"(, "isDualLevel": true, "dummyOfficers": "O", "realOfficers": "O")",
                    R"(field "OfficerToDie": required by a dual HiestHandler but not set)"},
        BadScenario{"DualHeistWithoutStagedOfficers",
                    kHeist +
                        R"(, "isDualLevel": true, "realOfficers": "O", "OfficerToDie": "Clip")",
                    R"(field "dummyOfficers": required by a dual HiestHandler but not set)"},
        BadScenario{"SingleHeistNeedsNoOfficers", kHeist, ""},
        BadScenario{"WheelListWithAHole", kPersonHit + R"(, "wheelAnims": ["Clip", null])",
                    R"(field "wheelAnims": item 2 names no clip player)"},
        BadScenario{"SlowCarWithoutAFollower", kAccident + R"(, "slowCar": "O")",
                    R"(field "slowCar": no WaypointFollower on "O")"},
        BadScenario{"AccidentLoads", kAccident + R"(, "slowCar": "Car")", ""}),
    [](const auto& info) { return std::string(info.param.title); });

} // namespace
