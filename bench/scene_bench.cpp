/*
 * Times two engine operations on a generated scene: reloading it whole and collecting its objects
 * by tag. Each benchmark first builds a LoadedScene, which writes the scene to a temporary folder
 * as JSON and loads it once, so that work stays outside the timed loop.
 */
#include "SyntheticScene.h"
#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

using bench::syntheticScene;

// A scenes folder holding the synthetic scene, and an engine that has loaded it once.
class LoadedScene {
public:
    // The process id keeps two runs at once apart, but every LoadedScene of one process uses the
    // same folder, so only one may exist at a time.
    explicit LoadedScene(int objects)
        : root_(std::filesystem::temp_directory_path() /
                ("ironshift-scene-bench-" + std::to_string(::getpid()))),
          library_((std::filesystem::create_directories(root_), root_)) {
        // The unnamed stream is destroyed at the semicolon, which flushes and closes the file
        // before loadScene needs it.
        std::ofstream(root_ / "Synthetic.json") << syntheticScene(objects).dump();
        engine_.setSceneSource(&library_);
        if (!engine_.loadScene("Synthetic"))
            throw std::runtime_error(engine_.log().lines().back());
    }
    ~LoadedScene() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    engine::Engine& engine() { return engine_; }

private:
    // Order matters: library_ is built from root_, and engine_, which holds a pointer to library_,
    // is destroyed first.
    std::filesystem::path root_;
    engine::SceneLibrary library_;
    engine::Engine engine_;
};

} // namespace

// Synchronous reload of an already compiled scene of 5,000 or 50,000 objects: unload, build,
// activate.
static void BM_ReloadScene(benchmark::State& state) {
    LoadedScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.engine().loadScene("Synthetic"));
    state.counters["objects"] = static_cast<double>(scene.engine().activeScene().objectCount());
}
BENCHMARK(BM_ReloadScene)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every active "Enemy" of the scene: 1,000 of 5,000, or 10,000 of 50,000, read once.
static void BM_FindWithTag(benchmark::State& state) {
    LoadedScene scene(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        auto enemies = scene.engine().findWithTag("Enemy");
        found = enemies.size();
        benchmark::DoNotOptimize(enemies.begin());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindWithTag)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
