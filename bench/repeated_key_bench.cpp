#include "engine/scene/SceneLibrary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// A scenes folder holding Keys.json: `templates` templates of one object each, under one
// "templates" object, and when `repeated` the first written again at the end, which only the
// fallback reader takes.
class KeysFolder {
public:
    KeysFolder(int templates, bool repeated)
        : root_(std::filesystem::temp_directory_path() /
                ("ironshift-keys-bench-" + std::to_string(::getpid()) + "-" +
                 std::to_string(templates) + (repeated ? "-repeated" : ""))) {
        std::filesystem::create_directories(root_);
        std::string text = R"({"objects": [{"template": "T0"}], "templates": {)";
        for (int i = 0; i < templates; ++i)
            text += std::string(i ? ", " : "") + R"("T)" + std::to_string(i) +
                    R"(": {"name": "N", "position": [1, 2, 3]})";
        if (repeated)
            text += R"(, "T0": {"name": "Again"})";
        text += "}}";
        std::ofstream(root_ / "Keys.json") << text;
        bytes_ = text.size();
    }
    ~KeysFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    std::size_t bytes() const { return bytes_; }

private:
    std::filesystem::path root_;
    std::size_t bytes_ = 0;
};

} // namespace

// Read, parse and compile a scene whose templates object has N keys; the second argument is
// whether one key is repeated.
static void BM_PrepareManyKeys(benchmark::State& state) {
    const KeysFolder folder(static_cast<int>(state.range(0)), state.range(1) != 0);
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
