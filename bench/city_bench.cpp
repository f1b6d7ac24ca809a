// The real game's city at play: a frame of a level with the traffic and the pedestrians
// running, line tests the forms make in it, and the reload of the whole scene into a level.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "state/GameConstants.h"

#include <benchmark/benchmark.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class CityLevel {
public:
    explicit CityLevel(int level) : level_(level) {
        engine.setSceneSource(&library);
        open();
    }
    void open() {
        GameConstants::currentLevel = level_;
        GameConstants::PlayLevel = true;
        GameConstants::TakeToSs = false;
        GameConstants::takeToMm = false;
        GameConstants::levelComplete = false;
        GameConstants::levelFailed = false;
        if (!engine.loadScene("GamePlay"))
            throw std::runtime_error(engine.log().lines().back());
    }
    void run(double seconds) {
        for (int n = static_cast<int>(seconds / kFrame + 0.5); n > 0; --n)
            engine.step(kFrame);
    }
    // Past the objective dialog, which holds the game's time while it is up.
    void play() {
        engine::GameObject* ok = engine.find("HUD/ObjectiveDialogue/Ok");
        engine::Button* button = ok ? ok->getComponent<engine::Button>() : nullptr;
        for (int n = 0; n < 20 * 60 && button && !ok->activeInHierarchy(); ++n)
            engine.step(kFrame);
        if (!button || !ok->activeInHierarchy())
            throw std::runtime_error("no objective dialog to close");
        const auto hook = engine.addInputHook([&] { button->click(); });
        engine.step(kFrame);
        engine.removeInputHook(hook);
        run(9.0);
    }

    engine::Engine engine;
    engine::SceneLibrary library{std::string(IRONSHIFT_CONTENT_DIR) + "/scenes"};
    platform::Services services{engine, platform::Settings{}, ":memory:"};

private:
    int level_;
};

// A level in play, past its objective: the level's objects are up, its enemies stand guard or
// fight, traffic drives its loops and people walk. 3: the market's soldiers; 5 and 10: robot
// battles; 17: the endless contract's waves.
void BM_CityLevelFrame(benchmark::State& state) {
    CityLevel city(static_cast<int>(state.range(0)));
    city.play();
    for (auto _ : state)
        city.engine.step(kFrame);
    state.counters["objects"] = static_cast<double>(city.engine.activeScene().objectCount());
}
BENCHMARK(BM_CityLevelFrame)->Arg(3)->Arg(5)->Arg(10)->Arg(17)->Unit(benchmark::kMicrosecond);

// Line tests as the forms make them: along the streets at bumper height and down from above
// onto roofs and roads, from random points of the city.
void BM_CityRaycast(benchmark::State& state) {
    CityLevel city(3);
    city.run(6.0);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-500.0f, 500.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    struct Ray {
        glm::vec3 origin, direction;
        float reach;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 512; ++i) {
        const bool down = i % 2 == 0;
        const glm::vec3 at{across(random), down ? 300.0f : 1.0f, across(random)};
        rays.push_back(
            down ? Ray{at, {0, -1, 0}, 320.0f}
                 : Ray{at, glm::normalize(glm::vec3(turn(random), 0, turn(random))), 100.0f});
    }
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        const auto hit = city.engine.physics().raycast(r.origin, r.direction, r.reach);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityRaycast)->Unit(benchmark::kNanosecond);

// Restart in a level: the whole scene, city included, unloaded, built, activated and routed.
void BM_CityLevelReload(benchmark::State& state) {
    CityLevel city(3);
    city.engine.step(kFrame);
    for (auto _ : state) {
        city.open();
        state.PauseTiming();
        city.engine.step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(city.engine.activeScene().objectCount());
}
BENCHMARK(BM_CityLevelReload)->Unit(benchmark::kMicrosecond);

} // namespace
