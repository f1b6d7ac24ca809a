#include "SceneFolder.h"
#include "SyntheticScene.h"
#include "engine/Engine.h"
#include "engine/scene/SceneLibrary.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

using bench::syntheticScene;

// A scenes folder holding Synthetic.json with `objects` objects.
bench::SceneFolder syntheticFolder(int objects) {
    return {"load-bench-" + std::to_string(objects), "Synthetic", syntheticScene(objects).dump()};
}

} // namespace

// A load with nothing cached: read, parse and compile the file, then build and activate it.
static void BM_LoadSceneFresh(benchmark::State& state) {
    const bench::SceneFolder folder = syntheticFolder(static_cast<int>(state.range(0)));
    engine::Engine engine;
    for (auto _ : state) {
        engine::SceneLibrary library(folder.root());
        engine.setSceneSource(&library);
        if (!engine.loadScene("Synthetic"))
            throw std::runtime_error(engine.log().lines().back());
        engine.setSceneSource(nullptr);
    }
    state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.bytes()));
}
BENCHMARK(BM_LoadSceneFresh)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Read, parse and compile only, into a library of its own each time.
static void BM_PrepareScene(benchmark::State& state) {
    const bench::SceneFolder folder = syntheticFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::SceneLibrary library(folder.root());
        std::string error;
        if (!library.prepare("Synthetic", error))
            throw std::runtime_error(error);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.bytes()));
}
BENCHMARK(BM_PrepareScene)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
