#pragma once
#include "engine/SceneSource.h"
#include "engine/scene/CompiledTree.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/TreeBuilder.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct CompiledScene;

// Scenes by name from NAME.json files under one folder (content/scenes). Each scene is read
// and compiled once, the first time it is prepared; later loads build from the compiled form
// and never read a file again.
class SceneLibrary : public SceneSource {
public:
    explicit SceneLibrary(std::filesystem::path root);
    ~SceneLibrary() override;

    bool prepare(const std::string& name, std::string& error) override;
    void build(const std::string& name, Scene& scene) override;

    // Objects one load may lay out, the scene's and every template's with each copy counted in
    // full; a scene past it fails to load. Applies to scenes prepared from now on.
    void setObjectLimit(std::size_t limit) { objectLimit_ = limit; }
    // Memory one load may be thought to take (text, parsed files, templates, objects laid out
    // and built, components, names); a scene whose estimate passes it fails to load. Applies
    // to scenes prepared from now on.
    void setMemoryBudget(std::size_t bytes) { memoryBudget_ = bytes; }

    // A template of a prepared scene, for code that builds copies of it; empty when either
    // is unknown.
    TemplateRef findTemplate(const std::string& scene, const std::string& templateName) const;

private:
    std::string fileOf(const std::string& name) const; // as error lines name it

    std::filesystem::path root_;
    std::size_t objectLimit_ = SceneLimits::kDefaultObjectCount;
    std::size_t memoryBudget_ = SceneLimits::kDefaultMemoryBudget;
    std::unordered_map<std::string, std::unique_ptr<const CompiledScene>> scenes_;
    TreeBuilder builder_;
};

} // namespace engine
