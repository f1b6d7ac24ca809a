#include "engine/scene/SceneLibrary.h"

#include "engine/scene/SceneCompiler.h"

#include "engine/Engine.h"
#include "engine/scene/SceneError.h"

#include <new>

namespace engine {
namespace {
constexpr const char* kOutOfMemory = "the system ran out of memory while loading this scene";
} // namespace

// Out of line, where the compiled scene is a complete type: the header keeps the JSON reader out
// of everything that only loads scenes.
SceneLibrary::SceneLibrary(std::filesystem::path root) : root_(std::move(root)) {}
SceneLibrary::~SceneLibrary() = default;

bool SceneLibrary::prepare(const std::string& name, std::string& error) {
    if (scenes_.count(name))
        return true;
    if (!Engine::isValidSceneName(name)) {
        error = SceneError(root_.generic_string() + ": invalid scene name \"" + name +
                           "\" (letters, digits and _ only)")
                    .what();
        return false;
    }
    // Everything a load makes lives in the compiler and the files until the scene is kept, so
    // a load that fails, however far it got, leaves nothing behind.
    try {
        SceneFiles files(root_, LoadBudget(memoryBudget_));
        SceneCompiler compiler(files, objectLimit_);
        auto compiled = std::make_unique<const CompiledScene>(compiler.compile(name + ".json"));
        scenes_.emplace(name, std::move(compiled));
    } catch (const SceneError& e) {
        error = e.what();
        return false;
    } catch (const std::bad_alloc&) {
        error = SceneError(fileOf(name) + ": " + kOutOfMemory).what();
        return false;
    }
    return true;
}

void SceneLibrary::build(const std::string& name, Scene& scene) {
    const auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        scene.engine().log().write("Scene \"" + name + "\" built before it was prepared");
        return;
    }
    const CompiledScene& compiled = *it->second;
    try {
        builder_.build(compiled.tree, scene, nullptr, *compiled.templates, compiled.templates);
    } catch (const std::bad_alloc&) {
        // The builder has taken back what it made, so the scene stays empty.
        scene.engine().log().write(SceneError(fileOf(name) + ": " + kOutOfMemory).what());
    }
}

std::string SceneLibrary::fileOf(const std::string& name) const {
    return (root_ / (name + ".json")).generic_string();
}

TemplateRef SceneLibrary::findTemplate(const std::string& scene,
                                       const std::string& templateName) const {
    const auto it = scenes_.find(scene);
    if (it == scenes_.end())
        return {};
    const auto& templates = it->second->templates;
    const auto found = templates->byName.find(templateName);
    return found == templates->byName.end() ? TemplateRef{}
                                            : templates->ref(templates, found->second);
}

} // namespace engine
