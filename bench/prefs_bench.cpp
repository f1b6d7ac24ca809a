#include "engine/Log.h"
#include "engine/prefs/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store file in a folder of its own, removed afterwards.
struct TempStore {
    fs::path dir;
    engine::Log log;
    std::unique_ptr<engine::SqliteStore> store;

    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "ironshift-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        store = std::make_unique<engine::SqliteStore>((dir / "save.db").string(), log);
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

} // namespace

// One value set and the end-of-frame commit that makes it durable.
static void BM_PrefsSetAndCommit(benchmark::State& state) {
    TempStore temp;
    if (!temp.store->persistent()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    int coins = 0;
    for (auto _ : state) {
        temp.store->setInt("coins", ++coins); // a new value each time, so every commit writes
        temp.store->commit();
    }
    benchmark::DoNotOptimize(temp.store->getInt("coins", 0));
}
BENCHMARK(BM_PrefsSetAndCommit)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
