#pragma once
#include "engine/scene/JsonReader.h"
#include "engine/scene/JsonTree.h"
#include "engine/scene/LoadBudget.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// The JSON files one scene is made of, each read and parsed once.
class SceneFiles {
public:
    using Json = JsonNode; // keeps fields in file order, the order they are set in

    struct File {
        std::string name;    // relative to the scenes folder, '/'-separated
        std::string display; // as error lines name it
        JsonDocument document;
        Json json() const { return document.root(); }
    };

    // `budget` is the load's: reading a file charges it for the text before reading it.
    explicit SceneFiles(std::filesystem::path root, LoadBudget budget = {})
        : root_(std::move(root)), budget_(budget) {}

    // Parses the file the first time it is asked for; nullptr when there is no such file.
    // `name` comes from normalize. Throws SceneError naming the file, line and column when it
    // is not valid JSON or holds what checkJsonText refuses, and naming the file when reading
    // it would take the load past its memory budget.
    const File* load(const std::string& name);
    std::string display(const std::string& name) const;
    // The file a path relative to the scenes folder names, as a name for load: canonical, with
    // symbolic links followed, so one file has one name. Throws SceneError (without location)
    // when it is no such path or when it, or a folder on the way, leads outside the folder.
    std::string normalize(const std::string& relative) const;
    // What the load has taken so far; the passes after reading charge it too.
    LoadBudget& budget() { return budget_; }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<File>> files_;
    JsonReader reader_;
    LoadBudget budget_;
};

} // namespace engine
