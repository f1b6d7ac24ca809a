/*
 * Both instantiate overloads go through build, which turns a template's compiled tree into live
 * objects; they differ in whether a pose goes along. It picks the scene, has a TreeBuilder make
 * the copy, poses the root and then lifts its suspension. Callers get a reference even when there
 * is nothing to copy or no memory to copy it into.
 */
#include "engine/scene/Instantiate.h"

#include "engine/Engine.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/TreeBuilder.h"

#include <new>
#include <optional>

namespace engine {
namespace {
GameObject& build(Engine& engine, const TemplateRef& source, GameObject* parent,
                  const std::optional<std::pair<glm::vec3, glm::quat>>& pose) {
    if (!source) {
        engine.log().write("instantiate: empty template reference");
        return engine.createObject("(empty template)", parent);
    }
    const TemplateData& data = *source.data;
    // The parent decides the scene, so a copy made under an object of another scene does not land
    // in the active one.
    Scene& scene = parent ? parent->scene() : engine.activeScene();
    TreeBuilder builder;
    GameObject* built = nullptr;
    // Only running out of memory ends in a placeholder; any other exception passes through to the
    // caller.
    try {
        built = builder.build(data.tree, scene, parent, *data.set, source.data);
    } catch (const std::bad_alloc&) {
        // The builder took back what it made; the caller still gets an object, as for an
        // empty template.
        engine.log().write(SceneError("instantiate: template \"" + data.name +
                                      "\": the system ran out of memory while building a copy")
                               .what());
        return engine.createObject("(empty template)", parent);
    }
    GameObject& root = *built;
    if (pose) {
        root.transform().setPosition(pose->first);
        root.transform().setRotation(pose->second);
    }
    // Comes after the pose, so whatever activates here finds the root already in its place.
    root.setSuspended(false);
    return root;
}
} // namespace

GameObject& instantiate(Engine& engine, const TemplateRef& source, GameObject* parent,
                        glm::vec3 position, glm::quat rotation) {
    return build(engine, source, parent, std::make_pair(position, rotation));
}

GameObject& instantiate(Engine& engine, const TemplateRef& source, GameObject* parent) {
    return build(engine, source, parent, std::nullopt);
}

} // namespace engine
