#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench {

// A scenes folder of its own in the temporary directory holding one scene file, removed when it
// goes. `tag` keeps folders of different benchmarks and arguments apart.
class SceneFolder {
public:
    SceneFolder(const std::string& tag, const std::string& scene, const std::string& text)
        : root_(std::filesystem::temp_directory_path() /
                ("ironshift-" + tag + "-" + std::to_string(::getpid()))),
          bytes_(text.size()) {
        std::filesystem::create_directories(root_);
        std::ofstream(root_ / (scene + ".json")) << text;
    }
    ~SceneFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::size_t bytes() const { return bytes_; } // of the scene file

private:
    std::filesystem::path root_;
    std::size_t bytes_;
};

} // namespace bench
