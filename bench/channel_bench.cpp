#include "engine/Channel.h"
#include "engine/Ref.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
struct Listener : engine::Tracked {
    int hits = 0;
    void onEvent(int value) { hits += value; }
};
} // namespace

// A raise of a channel with the 52 handlers the gameplay controller attaches.
static void BM_ChannelRaise52(benchmark::State& state) {
    engine::Channel<int> channel;
    std::vector<Listener> listeners(52);
    for (auto& l : listeners)
        channel.add(&l, &Listener::onEvent);
    for (auto _ : state)
        channel.raise(1);
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_ChannelRaise52)->Repetitions(5)->ReportAggregatesOnly(true);
