/*
 * Times the frame step of an engine filled with objects that each carry one component adding to an
 * angle.
 */
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {
class Spinner : public engine::Component {
public:
    float angle = 0;
    void onFrame() override { angle += 90.0f * time().deltaTime(); }
};
} // namespace

// One frame with 2,000, 5,000 or 50,000 active components doing trivial per-frame work.
static void BM_FrameWithComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.createObject("S" + std::to_string(i)).addComponent<Spinner>();
    // A step outside the timed loop keeps one-time work of the first frame out of the result.
    engine.step();
    for (auto _ : state)
        engine.step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithComponents)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(50000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
