#include "SceneFolder.h"
#include "engine/scene/SceneLibrary.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

// A scenes folder holding Keys.json: `templates` templates of one object each, under one
// "templates" object, and when `repeated` the first written again at the end, which only the
// fallback reader takes.
bench::SceneFolder keysFolder(int templates, bool repeated) {
    std::string text = R"({"objects": [{"template": "T0"}], "templates": {)";
    for (int i = 0; i < templates; ++i)
        text += std::string(i ? ", " : "") + R"("T)" + std::to_string(i) +
                R"(": {"name": "N", "position": [1, 2, 3]})";
    if (repeated)
        text += R"(, "T0": {"name": "Again"})";
    text += "}}";
    return {"keys-bench-" + std::to_string(templates) + (repeated ? "-repeated" : ""), "Keys",
            text};
}

} // namespace

// Read, parse and compile a scene whose templates object has N keys; the second argument is
// whether one key is repeated.
static void BM_PrepareManyKeys(benchmark::State& state) {
    const bench::SceneFolder folder =
        keysFolder(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        engine::SceneLibrary library(folder.root());
        std::string error;
        if (!library.prepare("Keys", error))
            throw std::runtime_error(error);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.bytes()));
}
BENCHMARK(BM_PrepareManyKeys)
    ->Args({20'000, 1})
    ->Args({200'000, 1})
    ->Args({20'000, 0})
    ->Args({200'000, 0})
    ->Unit(benchmark::kMillisecond);
