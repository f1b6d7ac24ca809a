// The sandbox scene at play: one frame of game logic in a running battle, and the synchronous
// reload of the whole scene.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "hud/GpUiManager.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/flight/AircraftDamage.h"
#include "platform/flight/EnemyAircraft.h"
#include "platform/flight/FlightController.h"
#include "platform/flight/JetWeapons.h"
#include "platform/npc/NpcAttack.h"
#include "platform/npc/NpcDamage.h"
#include "platform/vehicle/VehicleController.h"
#include "player/HeroControllerExtension.h"
#include "state/GameConstants.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSoldiers = 20;
constexpr int kEnemyRobots = 2;
// Nobody dies, so every frame has the same cast; small enough for a float to count each hit.
constexpr float kUnbreakable = 1e6f;

// The sandbox opened on a level through its router, with the SDK stand-ins and an empty store.
class Sandbox {
public:
    explicit Sandbox(int level) {
        engine.setSceneSource(&library);
        open(level);
    }

    void open(int level) {
        GameConstants::currentLevel = level;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        GameConstants::levelComplete = false;
        GameConstants::levelFailed = false;
        if (!engine.loadScene("Sandbox"))
            throw std::runtime_error(engine.log().lines().back());
    }
    void run(double seconds) {
        for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n)
            engine.step(kFrame);
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* found = engine.find(path);
        if (!found)
            throw std::runtime_error("no object at " + path);
        return *found;
    }
    // A control acted on inside a frame, as a touch would arrive.
    void act(const std::string& path, bool (engine::Button::*action)()) {
        engine::Button* button = at(path).getComponent<engine::Button>();
        const auto hook = engine.addInputHook([&] { (button->*action)(); });
        engine.step(kFrame);
        engine.removeInputHook(hook);
    }

    engine::Engine engine;
    engine::SceneLibrary library{std::string(IRONSHIFT_CONTENT_DIR) + "/scenes"};
    platform::Services services{engine, platform::Settings{}, ":memory:"};
};

// Level 1 of the sandbox turned into a standing battle: the robot, the car and the jet all out
// at once, 20 soldiers and 2 enemy robots around the robot shooting it while both miniguns fire
// back, and level 12's two enemy jets chasing the player's jet, whose guns fire at them.
class Battle : public Sandbox {
public:
    Battle() : Sandbox(1) {
        run(10.2);
        act("HUD/ObjectiveDialogue/Ok", &engine::Button::click);
        run(2.5); // the robot's controls are out at 12 s
        const glm::vec3 centre{0.0f, 0.0f, 70.0f};
        placeForms(centre);
        addEnemies(centre);
        at("LevelHandler/Level12").setActive(true); // its spawner sends the two enemy jets
        makeUnbreakable();
        act("HUD/RobotCanvas/Fire", &engine::Button::press);
        at("Character/Form0/Jet").getComponent<JetWeapons>()->FireDown();
        run(3.0); // the enemies close in and the guns find them
    }

    // Figures of the cast, to show the frame ran what it claims.
    int count(const char* tag) { return static_cast<int>(engine.findWithTag(tag).size()); }

private:
    void placeForms(const glm::vec3& centre) {
        auto& robot = at("Character/Form4");
        robot.transform().setPosition(centre);
        robot.getComponent<ThirdPersonController>()->readInputAxes = false;
        at("Character/Form1").setActive(true);
        auto& car = at("Character/Form1/GroundCar");
        car.transform().setPosition(centre + glm::vec3(8.0f, 0.5f, 0.0f));
        car.getComponent<VehicleController>()->readInputAxes = false;
        at("Character/Form0").setActive(true);
        at("Character/Form0/JetCam").setActive(true);
        auto& jet = at("Character/Form0/Jet");
        jet.transform().setPosition(centre + glm::vec3(0.0f, 25.0f, 0.0f));
        jet.setActive(true);
        auto* flight = jet.getComponent<FlightController>();
        flight->readInputAxes = false;
        flight->h = 1.0f; // a tight circle over the battle
    }

    void addEnemies(const glm::vec3& centre) {
        engine::GameObject& enemies = at("LevelHandler/Level1/Enemies");
        const auto soldier = library.findTemplate("Sandbox", "Soldier");
        const auto robot = library.findTemplate("Sandbox", "EnemyRobot");
        const int authoredSoldiers = 3;
        const int authoredRobots = 1;
        for (int i = authoredSoldiers; i < kSoldiers; ++i)
            engine::instantiate(engine, soldier, &enemies, ring(centre, 25.0f, i, kSoldiers),
                                glm::quat(1, 0, 0, 0));
        for (int i = authoredRobots; i < kEnemyRobots; ++i)
            engine::instantiate(engine, robot, &enemies, ring(centre, 30.0f, i, kEnemyRobots),
                                glm::quat(1, 0, 0, 0));
    }

    static glm::vec3 ring(const glm::vec3& centre, float radius, int i, int of) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(of);
        return centre + glm::vec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
    }

    void makeUnbreakable() {
        for (engine::GameObject* enemy : engine.findWithTag("Enemy")) {
            if (auto* npc = enemy->getComponent<NpcDamage>())
                npc->hitPoints = kUnbreakable;
            if (auto* record = enemy->getComponent<AircraftDamage>())
                record->hitPoints = kUnbreakable;
        }
        at("Character/Form0/Jet").getComponent<AircraftDamage>()->hitPoints = kUnbreakable;
        auto* health = at("Character/Form4").getComponent<HeroControllerExtension>();
        health->totalHealth = kUnbreakable;
        health->healthLeft = kUnbreakable;
        // A simple level's timer would end the battle after 100 s of benchmark frames.
        if (GpUiManager* hud = GpUiManager::instance)
            hud->timeDecreaseAmount = 0.0f;
    }
};

// Shots fired so far by the enemies on foot, the enemy jets and the player's jet.
struct Shots {
    int npc = 0;
    int enemyJets = 0;
    int playerJet = 0;
};
Shots shotsSoFar(Battle& battle) {
    Shots shots;
    for (engine::GameObject* enemy : battle.engine.findWithTag("Enemy")) {
        if (auto* attack = enemy->getComponent<NpcAttack>())
            shots.npc += attack->shotsFired();
        if (auto* pilot = enemy->getComponent<EnemyAircraft>())
            shots.enemyJets += pilot->shotsFired();
    }
    shots.playerJet = battle.at("Character/Form0/Jet").getComponent<JetWeapons>()->shotsFired();
    return shots;
}

int enemyJets(engine::Engine& engine) {
    int found = 0;
    for (engine::GameObject* enemy : engine.findWithTag("Enemy"))
        if (enemy->getComponent<EnemyAircraft>())
            ++found;
    return found;
}

} // namespace

// One frame of the whole game: controllers, enemies, weapons, HUD, routines and physics.
static void BM_SandboxBattleFrame(benchmark::State& state) {
    Battle battle;
    const Shots before = shotsSoFar(battle);
    const float healthBefore =
        battle.at("Character/Form4").getComponent<HeroControllerExtension>()->healthLeft;
    for (auto _ : state)
        battle.engine.step(kFrame);
    const Shots after = shotsSoFar(battle);
    const double frames = static_cast<double>(state.iterations());
    state.counters["npc_shots_per_s"] = (after.npc - before.npc) / frames * 60.0;
    state.counters["enemy_jet_shots_per_s"] = (after.enemyJets - before.enemyJets) / frames * 60.0;
    state.counters["jet_shots_per_s"] = (after.playerJet - before.playerJet) / frames * 60.0;
    state.counters["robot_damage_per_s"] =
        (healthBefore -
         battle.at("Character/Form4").getComponent<HeroControllerExtension>()->healthLeft) /
        frames * 60.0;
    state.counters["soldiers_and_robots"] = static_cast<double>(
        battle.count("Enemy") - enemyJets(battle.engine) - 1); // less the sky target
    state.counters["enemy_jets"] = enemyJets(battle.engine);
    state.counters["players"] = battle.count("Player");
    state.counters["objects"] = static_cast<double>(battle.engine.activeScene().objectCount());
}
BENCHMARK(BM_SandboxBattleFrame)->Unit(benchmark::kMicrosecond);

// The physics step alone in the same battle, for its share of the frame (the line tests the
// components make are inside the frame figure, not this one).
static void BM_SandboxBattlePhysicsStep(benchmark::State& state) {
    Battle battle;
    for (auto _ : state)
        battle.engine.physics().step(kFrame);
}
BENCHMARK(BM_SandboxBattlePhysicsStep)->Unit(benchmark::kMicrosecond);

// Synchronous reload of the sandbox into a level, as Restart does: unload, build, activate,
// route. The scene file is parsed once, on the first load. A frame runs between reloads, untimed,
// as in play: it is where the routines a reload stopped are swept away.
static void BM_SandboxReload(benchmark::State& state) {
    Sandbox sandbox(1);
    for (auto _ : state) {
        sandbox.open(1);
        state.PauseTiming();
        sandbox.engine.step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(sandbox.engine.activeScene().objectCount());
}
BENCHMARK(BM_SandboxReload)->Unit(benchmark::kMicrosecond);

// Synchronous reload of the gameplay scene as the front end opens it (the main menu, no level
// asked for): unload, build, activate. A frame runs between reloads, untimed, as in play.
static void BM_GamePlayReload(benchmark::State& state) {
    Sandbox sandbox(1);
    auto openMenu = [&] {
        GameConstants::PlayLevel = false;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        if (!sandbox.engine.loadScene("GamePlay"))
            throw std::runtime_error(sandbox.engine.log().lines().back());
    };
    openMenu();
    sandbox.engine.step(kFrame);
    if (!sandbox.engine.find("MainMenu") || !sandbox.engine.find("MainMenu")->activeInHierarchy())
        throw std::runtime_error("the gameplay scene did not open on its main menu");
    for (auto _ : state) {
        openMenu();
        state.PauseTiming();
        sandbox.engine.step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(sandbox.engine.activeScene().objectCount());
}
BENCHMARK(BM_GamePlayReload)->Unit(benchmark::kMicrosecond);
